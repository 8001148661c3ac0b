// Four-component float vector, mostly for shader parameters. Equality is approximate (closer than 1e-5).
#pragma once

#include <iosfwd>

#include "engine/math/Vector3.h"

namespace engine {

// Four floats with inline constexpr arithmetic that treats w as an ordinary component, in sums and
// scaling as well as in Dot and SqrMagnitude. Equality goes through subtraction and SqrMagnitude,
// so a difference in w alone can make two vectors unequal. Conversions to and from Vector3 are
// explicit, and what needs a square root or a clamp is only declared here.
struct Vector4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    static const Vector4 zero;
    static const Vector4 one;

    constexpr Vector4() = default;
    // w may be left out and is then 0, so Vector4(1, 2, 3) is (1, 2, 3, 0).
    constexpr Vector4(float x_, float y_, float z_, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    explicit constexpr Vector4(const Vector3& v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    // Drops w without dividing by it: (2, 4, 6, 2) becomes (2, 4, 6).
    explicit constexpr operator Vector3() const { return {x, y, z}; }

    constexpr float SqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    float Magnitude() const;
    // The unit vector along this one; vectors shorter than 1e-5 give zero.
    Vector4 Normalized() const;

    static constexpr float Dot(const Vector4& a, const Vector4& b) {
        return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    }
    static float Distance(const Vector4& a, const Vector4& b);
    static constexpr Vector4 Scale(const Vector4& a, const Vector4& b) {
        return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w};
    }
    static Vector4 Lerp(const Vector4& a, const Vector4& b, float t);
    // Without a clamp, t = 2 goes as far again past b; Lerp is the form that stops at the ends.
    static constexpr Vector4 LerpUnclamped(const Vector4& a, const Vector4& b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vector4 MoveTowards(const Vector4& current, const Vector4& target, float maxDistanceDelta);
};

inline constexpr Vector4 Vector4::zero{0.0f, 0.0f, 0.0f, 0.0f};
inline constexpr Vector4 Vector4::one{1.0f, 1.0f, 1.0f, 1.0f};

constexpr Vector4 operator+(const Vector4& a, const Vector4& b) {
    return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w};
}
constexpr Vector4 operator-(const Vector4& a, const Vector4& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w};
}
constexpr Vector4 operator-(const Vector4& a) { return {-a.x, -a.y, -a.z, -a.w}; }
constexpr Vector4 operator*(const Vector4& a, float s) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
constexpr Vector4 operator*(float s, const Vector4& a) { return {a.x * s, a.y * s, a.z * s, a.w * s}; }
// The divisor must not be zero if the result is to be finite; Normalized tests the length before
// it divides.
constexpr Vector4 operator/(const Vector4& a, float s) { return {a.x / s, a.y / s, a.z / s, a.w / s}; }
constexpr bool operator==(const Vector4& a, const Vector4& b) {
    // The limit is squared to match SqrMagnitude, so no root is needed. Any NaN component makes
    // the comparison false, so such a vector does not even equal itself.
    return (a - b).SqrMagnitude() < 1e-5f * 1e-5f;
}
constexpr bool operator!=(const Vector4& a, const Vector4& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Vector4& v);

}  // namespace engine
