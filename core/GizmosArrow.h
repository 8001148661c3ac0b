// Developer arrows in the world, in a style: drawn as lines by the window in developer mode, nothing
// otherwise. Nothing of the game draws one.
#pragma once

#include <optional>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Game::Scripts::Utils {

enum class ArrowType { Default, Thin, Double, Triple, Solid, Fat, ThreeD };

class GizmosArrow {
public:
    enum class DrawType { Gizmos, Handles };

    struct ArrowGizmosStyle {
        engine::Color Color = engine::Color::white;
        GizmosArrow::DrawType DrawType = GizmosArrow::DrawType::Gizmos;
        bool Doubled = false;
        float ArrowHeadLength = 0.25f;
        float ArrowHeadAngle = 20.0f;

        ArrowGizmosStyle(std::optional<engine::Color> color = std::nullopt,
                         GizmosArrow::DrawType drawType = GizmosArrow::DrawType::Gizmos, bool doubled = false,
                         float arrowHeadLength = 0.25f, float arrowHeadAngle = 20.0f)
            : Color(color.value_or(engine::Color::white)),
              DrawType(drawType),
              Doubled(doubled),
              ArrowHeadLength(arrowHeadLength),
              ArrowHeadAngle(arrowHeadAngle) {}
    };

    GizmosArrow() = delete;

    // A shaft from pos along direction with a head at its end (and one at its start when doubled).
    static void Draw(const engine::Vector3& pos, const engine::Vector3& direction, const ArrowGizmosStyle& style);
};

}  // namespace Game::Scripts::Utils
