/*
 * Draws an arrow as plain lines while gizmos are enabled: the shaft, then a head at its tip, and
 * for a doubled arrow a second head at the start, made by the same helper with the direction
 * reversed.
 */
#include "core/GizmosArrow.h"

#include <cmath>

#include "engine/math/Quaternion.h"
#include "engine/render/Gizmos.h"

namespace Game::Scripts::Utils {

namespace {

using engine::Vector3;

// Two barbs back from the tip, in the plane of the shaft and a side axis.
void Head(const Vector3& tip, const Vector3& along, float length, float angle) {
    const float size = along.Magnitude();
    // A zero direction has no heading, and the division below needs a non-zero length.
    if (size <= 0) return;
    const Vector3 back = along * (-1.0f / size);
    Vector3 side = Vector3::Cross(back, Vector3::up);
    // A vertical shaft is parallel to up and its cross product vanishes, so right stands in.
    if (side.Magnitude() < 1e-4f) side = Vector3::Cross(back, Vector3::right);
    side = side.Normalized();
    for (float sign : {1.0f, -1.0f}) {
        const Vector3 barb = engine::Quaternion::AngleAxis(sign * angle, side) * back;
        engine::Gizmos::DrawLine(tip, tip + barb * length);
    }
}

}  // namespace

void GizmosArrow::Draw(const Vector3& pos, const Vector3& direction, const ArrowGizmosStyle& style) {
    if (!engine::Gizmos::enabled()) return;
    engine::Gizmos::SetColor(style.Color);
    engine::Gizmos::ResetMatrix();
    engine::Gizmos::DrawLine(pos, pos + direction);
    Head(pos + direction, direction, style.ArrowHeadLength, style.ArrowHeadAngle);
    if (style.Doubled) Head(pos, direction * -1.0f, style.ArrowHeadLength, style.ArrowHeadAngle);
}

}  // namespace Game::Scripts::Utils
