// Rotations of the left-handed, y-up world. Euler angles are degrees applied z first, then x, then y, so a
// positive y turns forward toward right and a positive x pitches forward down.
#pragma once

#include <iosfwd>

#include "engine/math/Vector3.h"

namespace engine {

struct Quaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    static const Quaternion identity;

    constexpr Quaternion() = default;
    constexpr Quaternion(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    // Degrees; q = qy * qx * qz.
    static Quaternion Euler(float xDeg, float yDeg, float zDeg);
    static Quaternion Euler(const Vector3& degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
    // The Euler angles of this rotation, each in [0, 360). At straight up or down pitch z is given as 0.
    Vector3 EulerAngles() const;

    // A zero axis gives identity.
    static Quaternion AngleAxis(float degrees, const Vector3& axis);
    // The rotation whose forward is `forward` and whose up is as close to `up` as possible. A zero forward
    // gives identity. When forward is parallel to up (or up is zero) world up is used instead, and for a
    // vertical forward the result is the straight pitch up or down from world forward.
    static Quaternion LookRotation(const Vector3& forward, const Vector3& up = Vector3::up);

    static constexpr float Dot(const Quaternion& a, const Quaternion& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static Quaternion Inverse(const Quaternion& q);
    // The angle in degrees between two rotations; 0 when they are nearly the same.
    static float Angle(const Quaternion& a, const Quaternion& b);
    // Spherical interpolation along the shorter arc; Slerp clamps t to 0..1.
    static Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion SlerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Normalised linear interpolation along the shorter arc; cheaper than Slerp, t clamped to 0..1.
    static Quaternion Lerp(const Quaternion& a, const Quaternion& b, float t);
    static Quaternion LerpUnclamped(const Quaternion& a, const Quaternion& b, float t);
    // Turns from toward to by at most maxDegrees.
    static Quaternion RotateTowards(const Quaternion& from, const Quaternion& to, float maxDegrees);
    // Unit length; a (near) zero quaternion gives identity.
    static Quaternion Normalize(const Quaternion& q);
    Quaternion Normalized() const { return Normalize(*this); }
};

inline constexpr Quaternion Quaternion::identity{0.0f, 0.0f, 0.0f, 1.0f};

// Applies b first, then a.
constexpr Quaternion operator*(const Quaternion& a, const Quaternion& b) {
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}
// Rotates the point by the (unit) rotation.
Vector3 operator*(const Quaternion& rotation, const Vector3& point);
// Same rotation, allowing for float error; q and -q compare unequal, as Dot is taken without its sign.
constexpr bool operator==(const Quaternion& a, const Quaternion& b) {
    return Quaternion::Dot(a, b) > 0.999999f;
}
constexpr bool operator!=(const Quaternion& a, const Quaternion& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Quaternion& q);

}  // namespace engine
