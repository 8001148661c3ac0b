// Two-component float vector: the parts that need the maths library.
#include "engine/math/Vector2.h"

#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

// Lengths, clamped interpolation, stepping and printing for the 2D vector, built on the inline
// arithmetic and SqrMagnitude of the header.
float Vector2::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector2 Vector2::Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? *this / m : zero;
}

float Vector2::Distance(Vector2 a, Vector2 b) { return (a - b).Magnitude(); }

Vector2 Vector2::Lerp(Vector2 a, Vector2 b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }

Vector2 Vector2::MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta) {
    const Vector2 to = target - current;
    const float sqrDist = to.SqrMagnitude();
    // Zero distance returns here, before the division below. The sign test keeps a negative delta,
    // whose square is positive, from snapping to the target; it steps away from it instead.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + to / std::sqrt(sqrDist) * maxDistanceDelta;
}

std::ostream& operator<<(std::ostream& out, Vector2 v) { return out << '(' << v.x << ", " << v.y << ')'; }

}  // namespace engine
