// Three-component float vector: the parts that need the maths library.
#include "engine/math/Vector3.h"

#include <cmath>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

// Lengths, interpolation, plane projection and smoothed motion for the 3D vector, on top of the
// header's inline operators. The functions keep no state; SmoothDamp carries its speed between
// calls in the caller's velocity.
float Vector3::Magnitude() const { return std::sqrt(SqrMagnitude()); }

Vector3 Vector3::Normalized() const {
    const float m = Magnitude();
    return m > 1e-5f ? *this / m : zero;
}

float Vector3::Distance(const Vector3& a, const Vector3& b) { return (a - b).Magnitude(); }

Vector3 Vector3::Lerp(const Vector3& a, const Vector3& b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Vector3 Vector3::MoveTowards(const Vector3& current, const Vector3& target, float maxDistanceDelta) {
    const Vector3 to = target - current;
    const float sqrDist = to.SqrMagnitude();
    // Also covers zero distance, which the division below could not take; a negative delta moves
    // away from the target.
    if (sqrDist == 0.0f || (maxDistanceDelta >= 0.0f && sqrDist <= maxDistanceDelta * maxDistanceDelta)) {
        return target;
    }
    return current + to / std::sqrt(sqrDist) * maxDistanceDelta;
}

Vector3 Vector3::ProjectOnPlane(const Vector3& vector, const Vector3& planeNormal) {
    const float sqrMag = Dot(planeNormal, planeNormal);
    if (sqrMag < Mathf::Epsilon) return vector;
    // Dividing by the squared length lets the normal have any length: (3, 4, 0) on normal (0, 2,
    // 0) loses (0, 2, 0) * 8 / 4 and leaves (3, 0, 0).
    return vector - planeNormal * (Dot(vector, planeNormal) / sqrMag);
}

Vector3 Vector3::SmoothDamp(const Vector3& current, const Vector3& target, Vector3& velocity,
                            float smoothTime, float maxSpeed, float deltaTime) {
    // The same critically damped step as Mathf::SmoothDamp, on all three axes at once.
    smoothTime = Mathf::Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    // Approximates exp(-x) without calling it: x = 1 gives 1 / 2.715, about 0.368. A zero
    // deltaTime gives 1, which leaves the position at current.
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    Vector3 change = current - target;
    const Vector3 originalTarget = target;
    if (!std::isinf(maxSpeed)) {
        const float maxChange = maxSpeed * smoothTime;
        const float sqrLen = change.SqrMagnitude();
        // Shortens the gap but keeps its direction: maxSpeed 2 and smoothTime 0.5 allow a length
        // of 1.
        if (sqrLen > maxChange * maxChange) change = change / std::sqrt(sqrLen) * maxChange;
    }
    const Vector3 clampedTarget = current - change;

    const Vector3 temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    Vector3 result = clampedTarget + (change + temp) * e;

    // Positive once the result lies beyond the real target, not the clamped one: going from 0 to
    // 10 and reaching 11 gives 10 * 1.
    if (Dot(originalTarget - current, result - originalTarget) > 0.0f) {
        result = originalTarget;
        velocity = zero;
    }
    return result;
}

std::ostream& operator<<(std::ostream& out, const Vector3& v) {
    return out << '(' << v.x << ", " << v.y << ", " << v.z << ')';
}

}  // namespace engine
