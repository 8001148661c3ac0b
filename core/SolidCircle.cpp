/*
 * Draws a circle sector as straight segments: the start direction is flattened into the normal's
 * plane, scaled to the radius and turned about the normal step by step, with a spoke at each end.
 */
#include "core/SolidCircle.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/Gizmos.h"

namespace Game::Scripts::Utils {

void SolidCircle::Draw(const engine::Vector3& center, const engine::Vector3& normal, const engine::Vector3& drawFrom,
                       bool isDrawFromCenter, float angle, float radius, std::optional<engine::Color> color) {
    using engine::Vector3;
    if (!engine::Gizmos::enabled() || normal.Magnitude() <= 0) return;
    Vector3 from = isDrawFromCenter ? drawFrom : drawFrom - center;
    // Keep the start in the circle's plane.
    const Vector3 axis = normal.Normalized();
    from = from - axis * Vector3::Dot(from, axis);
    if (from.Magnitude() <= 0) return;
    from = from.Normalized() * radius;

    engine::Gizmos::SetColor(color.value_or(engine::Color::white));
    engine::Gizmos::ResetMatrix();
    // One segment per started ten degrees: 90 gives 10 segments of 9 degrees, 360 would give 37
    // and is held at 36. The sign of the angle still sets the turning direction.
    const int steps = std::clamp(static_cast<int>(std::fabs(angle) / 10.0f) + 1, 1, 36);
    Vector3 previous = center + from;
    engine::Gizmos::DrawLine(center, previous);
    for (int i = 1; i <= steps; ++i) {
        const Vector3 point = center + engine::Quaternion::AngleAxis(angle * i / steps, axis) * from;
        engine::Gizmos::DrawLine(previous, point);
        previous = point;
    }
    engine::Gizmos::DrawLine(center, previous);
}

}  // namespace Game::Scripts::Utils
