// Marks its object's area for the navigation mesh; a surface's rebuild counts it only while it is active.
#pragma once

#include "engine/core/Behaviour.h"

namespace engine {

class NavMeshModifier final : public Behaviour {
public:
    // The navigation area the marked object gives the mesh (0: walkable).
    int area = 0;
};

}  // namespace engine
