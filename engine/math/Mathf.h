// Float helpers shared by game code: clamping, interpolation, angles, smooth-damp and the rounding rules that
// turn money and progress into integers (half to even, saturating conversion to int).
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

namespace engine {

class Mathf {
public:
    Mathf() = delete;

    static constexpr float PI = 3.14159265358979f;
    static constexpr float Deg2Rad = PI * 2.0f / 360.0f;
    static constexpr float Rad2Deg = 1.0f / Deg2Rad;
    // The smallest positive float (a denormal): the tolerance floor of Approximately.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static constexpr float Abs(float f) { return f < 0.0f ? -f : f; }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float f) { return std::sqrt(f); }
    static float Pow(float f, float p) { return std::pow(f, p); }
    static float Sin(float f) { return std::sin(f); }
    static float Cos(float f) { return std::cos(f); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float f) { return std::floor(f); }
    static float Ceil(float f) { return std::ceil(f); }

    // Not std::clamp: a range given backwards must stay defined (below min gives min, else above max gives
    // max).
    static constexpr float Clamp(float value, float min, float max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr int Clamp(int value, int min, int max) {
        return value < min ? min : (value > max ? max : value);
    }
    static constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    // Where value lies between a and b as 0..1; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float value) {
        return a != b ? Clamp01((value - a) / (b - a)) : 0.0f;
    }
    static float MoveTowards(float current, float target, float maxDelta);
    // Like float comparison with a tolerance relative to the larger magnitude (1e-6), floored at 8 * Epsilon.
    static bool Approximately(float a, float b);
    // 1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }

    // t wrapped into 0..length.
    static float Repeat(float t, float length);
    // t bounced back and forth between 0 and length.
    static float PingPong(float t, float length);
    // The shortest signed turn from current to target in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    static float SmoothStep(float from, float to, float t);

    // Critically damped smoothing of current toward target; velocity carries over between calls. maxSpeed
    // has no default because deltaTime comes after it and the maths has no clock: pass Mathf::Infinity for no
    // limit.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);

    // Half-way cases go to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2); others to the nearest.
    static double RoundHalfEven(double d);
    // Saturating double-to-int: NaN -> 0, both infinities -> INT_MIN (as the original platform did), finite
    // values beyond the range -> the nearest bound, otherwise truncation. Never undefined behaviour.
    static int32_t ToInt(double d);
    static int32_t RoundToInt(float f) { return ToInt(RoundHalfEven(static_cast<double>(f))); }
    static float Round(float f) { return static_cast<float>(RoundHalfEven(static_cast<double>(f))); }
    static int32_t FloorToInt(float f) { return ToInt(std::floor(static_cast<double>(f))); }
    static int32_t CeilToInt(float f) { return ToInt(std::ceil(static_cast<double>(f))); }
};

}  // namespace engine
