/*
 * Builds a sector from straight gizmo lines: the start direction is flattened into the circle's
 * plane, scaled to the radius and rotated about the normal in even steps, with a spoke closing
 * each end.
 */
#include "core/SolidCircle.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Gizmos.h"

namespace Game::Scripts::Utils {

void SolidCircle::Draw(const engine::Vector3& center, const engine::Vector3& normal, const engine::Vector3& drawFrom,
                       bool isDrawFromCenter, float angle, float radius, std::optional<engine::Color> color) {
    using engine::Vector3;
    if (!engine::Gizmos::enabled() || normal.Magnitude() <= 0) return;
    if (!std::isfinite(angle)) {
        engine::Log::Error("SolidCircle: the angle {} is not a number of degrees; nothing is drawn", angle);
        return;
    }
    Vector3 from = isDrawFromCenter ? drawFrom : drawFrom - center;
    // Keep the start in the circle's plane.
    const Vector3 axis = normal.Normalized();
    from = from - axis * Vector3::Dot(from, axis);
    // A start at the centre or along the normal leaves no direction in the plane to scale to the
    // radius.
    if (from.Magnitude() <= 0) return;
    from = from.Normalized() * radius;

    engine::Gizmos::SetColor(color.value_or(engine::Color::white));
    engine::Gizmos::ResetMatrix();
    // Capped before the cast: a float past the int range has no defined conversion.
    const int steps = static_cast<int>(std::min(std::fabs(angle) / 10.0f, 35.0f)) + 1;
    Vector3 previous = center + from;
    engine::Gizmos::DrawLine(center, previous);
    // 90 degrees gives 10 chords of 9 degrees, 360 gives 36 of 10; beyond that the count stays 36
    // and the chords widen.
    for (int i = 1; i <= steps; ++i) {
        // Rotating the original start each time keeps rounding from accumulating; a negative angle
        // sweeps the other way.
        const Vector3 point = center + engine::Quaternion::AngleAxis(angle * i / steps, axis) * from;
        engine::Gizmos::DrawLine(previous, point);
        previous = point;
    }
    engine::Gizmos::DrawLine(center, previous);
}

}  // namespace Game::Scripts::Utils
