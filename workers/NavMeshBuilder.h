// Rebuilds the game scene's navigation-mesh surfaces when the walkable area changes (a work zone opens or
// is left), at most once a frame: requests made while a rebuild is pending are covered by it.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/time/Routine.h"

namespace Game::Scripts::Runtime::CustomNavMesh {

class NavMeshBuilder : public engine::Behaviour {
public:
    // Set in content: the surfaces to rebuild, in this order.
    std::vector<engine::NavMeshSurface*> _surfaces;

    // The builder of the loaded game scene, or none once it is destroyed.
    static NavMeshBuilder* Instance() { return _instance; }

    void SendRequestForBake();
    bool IsInProgress() const { return _isInProgress; }

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    engine::Routine Bake();

    bool _isInProgress = false;
    static inline NavMeshBuilder* _instance = nullptr;
};

}  // namespace Game::Scripts::Runtime::CustomNavMesh
