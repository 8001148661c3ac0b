// Two-component float vector for screen, UI and ground-plane positions.
// Equality is approximate (closer than 1e-5), so values that went through a little arithmetic still compare
// equal.
#pragma once

#include <iosfwd>

namespace engine {

// A plain value type: two floats, passed by copy in the operators, with the simple arithmetic
// inline and constexpr so that vectors can be combined at compile time. What needs a square root
// or a clamp is only declared here. Length and equality both rest on SqrMagnitude, and the
// compound operators change the vector in place and return it for chaining.
struct Vector2 {
    float x = 0.0f;
    float y = 0.0f;

    // Only declared here and defined as inline constexpr after the struct, because the type is
    // still incomplete at this point.
    static const Vector2 zero;
    static const Vector2 one;
    static const Vector2 up;
    static const Vector2 down;
    static const Vector2 left;
    static const Vector2 right;

    constexpr Vector2() = default;
    constexpr Vector2(float x_, float y_) : x(x_), y(y_) {}

    constexpr float SqrMagnitude() const { return x * x + y * y; }
    float Magnitude() const;
    // The unit vector along this one; vectors shorter than 1e-5 give zero.
    Vector2 Normalized() const;
    void Normalize() { *this = Normalized(); }

    static constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
    static float Distance(Vector2 a, Vector2 b);
    static constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vector2 Lerp(Vector2 a, Vector2 b, float t);
    // t is not clamped, so values outside 0..1 extrapolate: from (0, 0) to (10, 20), t = 1.5 gives
    // (15, 30).
    static constexpr Vector2 LerpUnclamped(Vector2 a, Vector2 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
    }
    static Vector2 MoveTowards(Vector2 current, Vector2 target, float maxDistanceDelta);

    constexpr Vector2& operator+=(Vector2 o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    constexpr Vector2& operator-=(Vector2 o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    constexpr Vector2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    // The divisor is not checked; a caller that may have zero must test first, as Normalized does
    // with the length.
    constexpr Vector2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }
};

inline constexpr Vector2 Vector2::zero{0.0f, 0.0f};
inline constexpr Vector2 Vector2::one{1.0f, 1.0f};
inline constexpr Vector2 Vector2::up{0.0f, 1.0f};
inline constexpr Vector2 Vector2::down{0.0f, -1.0f};
inline constexpr Vector2 Vector2::left{-1.0f, 0.0f};
inline constexpr Vector2 Vector2::right{1.0f, 0.0f};

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector2 operator-(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vector2 operator-(Vector2 a) { return {-a.x, -a.y}; }
// Component-wise, as 2D code in content expects; Vector3 has only Scale.
constexpr Vector2 operator*(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector2 operator/(Vector2 a, Vector2 b) { return {a.x / b.x, a.y / b.y}; }
constexpr Vector2 operator*(Vector2 a, float s) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator*(float s, Vector2 a) { return {a.x * s, a.y * s}; }
constexpr Vector2 operator/(Vector2 a, float s) { return {a.x / s, a.y / s}; }
// Comparing squares spares the root: a gap of 0.000005 squares to 2.5e-11, below 1e-10, so it
// counts as equal. Closeness does not chain: a == b and b == c do not imply a == c.
constexpr bool operator==(Vector2 a, Vector2 b) { return (a - b).SqrMagnitude() < 1e-5f * 1e-5f; }
constexpr bool operator!=(Vector2 a, Vector2 b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, Vector2 v);

}  // namespace engine
