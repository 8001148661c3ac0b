// Marks a box of its object for the navigation mesh: walkable ground to stand on, or an obstacle carved out
// of it. A surface's rebuild counts it only while it is active and enabled.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"

namespace engine {

class NavMeshModifier final : public Behaviour {
public:
    static constexpr int kWalkable = 0;
    static constexpr int kNotWalkable = 1;

    NavMeshModifier() {
        SkipFrameCallbacks();
        all_.push_back(this);
    }
    ~NavMeshModifier() override { std::erase(all_, this); }
    // Every modifier alive, so a rebuild finds them without a type test of every component of the scene.
    static const std::vector<NavMeshModifier*>& All() { return all_; }

    // The navigation area the marked box gives the mesh.
    int area = kWalkable;
    // The box in the object's own space: walkable boxes give their top face, obstacles their footprint.
    Vector3 center = Vector3::zero;
    Vector3 size = {1.0f, 0.0f, 1.0f};

private:
    static inline std::vector<NavMeshModifier*> all_;
};

}  // namespace engine
