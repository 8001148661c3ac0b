// The game scene's registry of work zones, in a fixed order: opens zones 0 to the number of bought spots,
// answers which zone is free, hides and shows their markers for the level's events, and as a play-test
// hook puts a free worker to work.
#pragma once

#include <string>
#include <vector>

#include "construction/WorkZone.h"
#include "core/IGameTestable.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace Game::Scripts::Runtime::WorkZones {

class WorkZonesController : public engine::Behaviour, public GameTest::IGameTestable {
public:
    // Set in content: the zones in index order (when empty, the zones found below the controller).
    std::vector<WorkZone*> _workZones;
    engine::Color _punchColor{0.0f, 1.0f, 0.0f, 1.0f};
    // Marker spin, degrees per second.
    float IconRotationSpeed = 0;

    // The controller of the loaded game scene; none once it is destroyed.
    static WorkZonesController* Instance() { return _instance; }

    engine::Color PunchColor() const { return _punchColor; }
    int TestingOrder() const override { return 100; }
    bool IsAllOpened() const;

    void ShowZones();
    void HideAfterSelection();
    void HideZones();
    void DeactAfterEnd();
    void DeactivateAll();
    void ActivateAll();
    // The first open zone without a worker.
    bool TryGetFreeZone(WorkZone*& zone) const;

    void TryDoGameTest() override;
    std::string GetGameTestResult() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    static inline WorkZonesController* _instance = nullptr;
};

}  // namespace Game::Scripts::Runtime::WorkZones
