// Float helpers: the ones with branches worth keeping out of the header.
#include "engine/math/Mathf.h"

namespace engine {

// Moves, wraps, smooths and rounds single floats, with the larger helpers resting on the smaller:
// PingPong and DeltaAngle on Repeat, MoveTowardsAngle on DeltaAngle and MoveTowards. MoveTowards
// returns the target itself once it is within maxDelta, so repeated steps settle exactly.
float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

bool Mathf::Approximately(float a, float b) {
    return Abs(b - a) < Max(0.000001f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::Repeat(float t, float length) {
    // floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp catches
    // rounding that lands just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2, already on the way back.
    return length - Abs(t - length);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    // From 10 to 350 the wrapped difference is 340, which becomes -20.
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Steps in current's own numbering, without wrapping: 350 towards 10 by at most 5 gives 355.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

    float change = current - target;
    const float originalTarget = target;
    if (!std::isinf(maxSpeed)) {
        const float maxChange = maxSpeed * smoothTime;
        change = Clamp(change, -maxChange, maxChange);
    }
    target = current - change;

    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * e;
    float result = target + (change + temp) * e;

    // True when the step passed the real target; velocity is cleared so the next call does not
    // carry on beyond it.
    if ((originalTarget - current > 0.0f) == (result > originalTarget)) {
        result = originalTarget;
        velocity = 0.0f;
    }
    return result;
}

// Halves are rounded at half size and doubled, which always gives an even number: 7.5 becomes
// 3.75, then 4, then 8.
double Mathf::RoundHalfEven(double d) {
    // d - trunc(d) is exact, so the half-way test sees the true fraction; halving is exact too.
    if (std::fabs(d - std::trunc(d)) == 0.5) return 2.0 * std::round(d / 2.0);
    return std::round(d);
}

int32_t Mathf::ToInt(double d) {
    if (std::isnan(d)) return 0;
    if (std::isinf(d)) return std::numeric_limits<int32_t>::min();
    if (d >= 2147483648.0) return std::numeric_limits<int32_t>::max();
    // The bound is one below the minimum because -2147483648.5 still truncates to a valid int.
    if (d <= -2147483649.0) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(d);
}

}  // namespace engine
