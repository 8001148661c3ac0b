// A developer's circle sector in the world, from a start direction through an angle: drawn as its outline
// and spokes by the window in developer mode, nothing otherwise. Nothing of the game draws one.
#pragma once

#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Game::Scripts::Utils {

class SolidCircle {
public:
    SolidCircle() = delete;

    // drawFrom: the sector's first edge, a point (or, with isDrawFromCenter, a direction from the centre).
    static void Draw(const engine::Vector3& center, const engine::Vector3& normal, const engine::Vector3& drawFrom,
                     bool isDrawFromCenter, float angle, float radius,
                     std::optional<engine::Color> color = std::nullopt);
};

}  // namespace Game::Scripts::Utils
