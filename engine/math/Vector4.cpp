// Four-component float vector: the parts that need the maths library.
#include "engine/math/Vector4.h"

#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

// Lengths, clamped interpolation, stepping and printing for the 4D vector; w counts like the other
// three components throughout, so it also adds to lengths and distances.
float Vector4::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector4 Vector4::Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? *this / m : zero;
}

float Vector4::Distance(const Vector4& a, const Vector4& b) { return (a - b).Magnitude(); }

Vector4 Vector4::Lerp(const Vector4& a, const Vector4& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector4 Vector4::MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta) {
    const Vector4 to = target - current;
    const float sqrDist = to.SqrMagnitude();
    // The zero test guards the division below. A delta of exactly the distance lands on the
    // target, while a negative one fails the sign test and steps away.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + to / std::sqrt(sqrDist) * maxDistanceDelta;
}

std::ostream& operator<<(std::ostream& out, const Vector4& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ", " << v.w << ')';
}

}  // namespace engine
