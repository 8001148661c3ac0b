// Outlines its object's mesh in a colour, for developers: drawn by the window in developer mode only.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"
#include "engine/render/Gizmos.h"

namespace engine {
class MeshFilter;
}

namespace Game::Scripts::Utils {

class MeshGizmoDrawer : public engine::Behaviour {
public:
    // Set in content.
    engine::Color _color = engine::Color::white;

    void OnDrawGizmos();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::MeshFilter* _meshFilter = nullptr;
    engine::Gizmos::Token _drawer = 0;
};

}  // namespace Game::Scripts::Utils
