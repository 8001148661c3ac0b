// A navigation-mesh surface: the walkable area of its object and its children, rebuilt on request. For now
// the rebuild only records which area markers it counted, and counts itself; the mesh itself and walking on
// it come later.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace engine {

class NavMeshModifier;

class NavMeshSurface final : public Behaviour {
public:
    // One complete, synchronous rebuild from the modifiers that are active now.
    void BuildNavMesh();

    // Rebuilds so far.
    int buildCount() const { return buildCount_; }
    // The modifiers the last rebuild counted, in creation order.
    const std::vector<const NavMeshModifier*>& builtModifiers() const { return builtModifiers_; }

private:
    int buildCount_ = 0;
    std::vector<const NavMeshModifier*> builtModifiers_;
};

}  // namespace engine
