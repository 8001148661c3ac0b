// The rounding rules money and progress depend on, the frame-based smooth-damp of the tap boost, and the
// wrapping helpers behind angles and house cycling.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/math/Mathf.h"

namespace engine {
namespace {

// Checks Mathf mostly through tables of inputs and expected results, from rounding and integer
// conversion to smooth-damping, wrapping and interpolation. The rounding table sends each input
// down a double path and a float path, because narrowing can change the answer. The smooth-damp
// tests hand the function a velocity that it updates in place, so a caller has to keep that
// variable from one frame to the next. The limits below supply the edge rows of the rounding
// table.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

TEST(MathfTest, RoundingTable) {
    struct Case {
        double in;
        double halfEven;     // RoundHalfEven(in)
        int32_t toInt;       // ToInt(RoundHalfEven(in))
        int32_t roundToInt;  // RoundToInt((float)in): the float is widened, not the original double
        int32_t floorToInt;  // FloorToInt((float)in)
        int32_t ceilToInt;   // CeilToInt((float)in)
    };
    // Ties go to the even neighbour, so 2.5 and -2.5 give 2 and -2 while 3.5 gives 4. The value
    // just below one half guards against rounding by adding 0.5 and flooring: that sum rounds up
    // to 1.0 in double arithmetic and would give 1. Out-of-range values saturate instead of
    // reaching a plain cast, which is undefined in C++.
    const Case cases[] = {
        {2.5, 2.0, 2, 2, 2, 3},
        {3.5, 4.0, 4, 4, 3, 4},
        {-2.5, -2.0, -2, -2, -3, -2},
        {-1.5, -2.0, -2, -2, -2, -1},
        {0.5, 0.0, 0, 0, 0, 1},
        {-0.5, -0.0, 0, 0, -1, 0},
        {1.4999, 1.0, 1, 1, 1, 2},
        {2.5001, 3.0, 3, 3, 2, 3},
        {-7.0, -7.0, -7, -7, -7, -7},
        {0.49999999999999994, 0.0, 0, 0, 0, 1},  // largest double below one half; as a float it is 0.5
        {2147483646.5, 2147483646.0, 2147483646, kMax, kMax, kMax},  // the float is 2^31
        {2147483647.0, 2147483647.0, kMax, kMax, kMax, kMax},
        {2147483648.0, 2147483648.0, kMax, kMax, kMax, kMax},
        {-2147483648.5, -2147483648.0, kMin, kMin, kMin, kMin},
        {-2147483649.0, -2147483649.0, kMin, kMin, kMin, kMin},
        {static_cast<double>(1e20f), static_cast<double>(1e20f), kMax, kMax, kMax, kMax},
        {-1e20, -1e20, kMin, kMin, kMin, kMin},
        {kInf, kInf, kMin, kMin, kMin, kMin},  // positive infinity saturates to the minimum, deliberately
        {-kInf, -kInf, kMin, kMin, kMin, kMin},
        {kNaN, kNaN, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "in = " << c.in);
        const double rounded = Mathf::RoundHalfEven(c.in);
        // NaN compares unequal even to itself, so an equality check would fail on a correct
        // result.
        if (std::isnan(c.halfEven)) {
            EXPECT_TRUE(std::isnan(rounded));
        } else {
            // Negative zero equals zero in this comparison, so the -0.0 row does not pin the sign.
            EXPECT_EQ(rounded, c.halfEven);
        }
        EXPECT_EQ(Mathf::ToInt(rounded), c.toInt);
        const auto f = static_cast<float>(c.in);
        EXPECT_EQ(Mathf::RoundToInt(f), c.roundToInt);
        EXPECT_EQ(Mathf::FloorToInt(f), c.floorToInt);
        EXPECT_EQ(Mathf::CeilToInt(f), c.ceilToInt);
    }
    EXPECT_EQ(Mathf::Round(2.5f), 2.0f);
    EXPECT_EQ(Mathf::Round(-3.5f), -4.0f);
    EXPECT_EQ(Mathf::Round(12.5f), 12.0f);
    // ToInt drops the fraction towards zero, so -2.9 gives -2 where a floor would give -3. Code
    // that wants rounding has to round before calling it.
    EXPECT_EQ(Mathf::ToInt(2.9), 2);
    EXPECT_EQ(Mathf::ToInt(-2.9), -2);
}

// Starting at rest, follows a unit step for `frames` frames with the smoothing time given in frame times.
float FollowStep(float dt, float smoothFrames, int frames) {
    // Both variables live outside the loop because each step continues from the value and velocity
    // the previous one left.
    float value = 0.0f;
    float velocity = 0.0f;
    for (int i = 0; i < frames; ++i) {
        // The smoothing time scales with dt, so dt divided by it is always 1 / smoothFrames and
        // the frame rate cancels out.
        value = Mathf::SmoothDamp(value, 1.0f, velocity, smoothFrames * dt, Mathf::Infinity, dt);
    }
    return value;
}

TEST(MathfTest, SmoothDampRunsInFramesWhateverTheFrameRate) {
    struct Case {
        float smoothFrames;
        int frames;
        float expected;
    };
    // The rows sample one, two and three smoothing times. The step count still matters: one
    // smoothing time taken in 8 steps reaches 0.593, but in a single step 0.559.
    const Case cases[] = {
        {8.0f, 8, 0.593f}, {8.0f, 16, 0.908f}, {8.0f, 24, 0.9825f},  // tap boost
        {1.0f, 1, 0.559f}, {1.0f, 2, 0.892f},  {1.0f, 3, 0.978f},    // dripping
    };
    for (const float dt : {1.0f / 60.0f, 1.0f / 30.0f}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message()
                         << "dt " << dt << ", " << c.smoothFrames << " frame(s), after " << c.frames);
            EXPECT_NEAR(FollowStep(dt, c.smoothFrames, c.frames), c.expected, 0.001f);
        }
    }
}

TEST(MathfTest, SmoothDampLandsOnTargetWhenItWouldPassIt) {
    // Only 0.01 remains, while a speed of 10 would cover about 0.17 in one frame if undamped. The
    // result must be exactly the target and the velocity zero, or the next frame would carry on
    // past it. The second half mirrors this from above.
    float velocity = 10.0f;
    EXPECT_EQ(Mathf::SmoothDamp(0.99f, 1.0f, velocity, 0.1f, Mathf::Infinity, 1.0f / 60.0f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    velocity = -10.0f;
    EXPECT_EQ(Mathf::SmoothDamp(1.01f, 1.0f, velocity, 0.1f, Mathf::Infinity, 1.0f / 60.0f), 1.0f);
    EXPECT_EQ(velocity, 0.0f);

    // Short of the target the velocity is kept.
    velocity = 0.0f;
    EXPECT_LT(Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.1f, Mathf::Infinity, 1.0f / 60.0f), 1.0f);
    EXPECT_GT(velocity, 0.0f);
}

TEST(MathfTest, SmoothDampSpeedLimitActsAsANearerTarget) {
    // maxSpeed 2 over a smoothing time of 0.5 lets the target be at most 1 away.
    float limitedVelocity = 0.5f;
    // Each run needs its own velocity because the call overwrites it. Starting both at 0.5 instead
    // of rest brings the velocity term into the comparison.
    float nearVelocity = 0.5f;
    const float limited = Mathf::SmoothDamp(0.0f, 100.0f, limitedVelocity, 0.5f, 2.0f, 0.02f);
    const float near = Mathf::SmoothDamp(0.0f, 1.0f, nearVelocity, 0.5f, Mathf::Infinity, 0.02f);
    EXPECT_FLOAT_EQ(limited, near);
    EXPECT_FLOAT_EQ(limitedVelocity, nearVelocity);

    // A zero smoothing time is raised, not divided by.
    float velocity = 0.0f;
    // The raised smoothing time is tiny next to the frame, so one step nearly reaches the target;
    // the tolerance allows for the small remainder.
    const float snapped = Mathf::SmoothDamp(0.0f, 1.0f, velocity, 0.0f, Mathf::Infinity, 1.0f / 60.0f);
    EXPECT_TRUE(std::isfinite(snapped) && std::isfinite(velocity));
    EXPECT_NEAR(snapped, 1.0f, 1e-3f);
}

TEST(MathfTest, WrappingAndAngles) {
    struct Case {
        const char* what;
        float got;
        float expected;
    };
    // Repeat(-1, 3) gives 2, where std::fmod would keep the sign and give -1. DeltaAngle wraps 10
    // - 350 = -340 to 20, and its range includes 180 but not -180. MoveTowardsAngle adds 5 to 350
    // for 355, but a step of 30 covers the 20 degrees left, so it returns the target as given, 10
    // and not 370. InverseLerp with equal ends returns 0 instead of dividing by zero. SmoothStep
    // at 0.25 weighs 3 * 0.0625 - 2 * 0.015625 = 0.15625, which times 10 is 1.5625.
    const Case cases[] = {
        {"Repeat(-1, 3)", Mathf::Repeat(-1.0f, 3.0f), 2.0f},
        {"Repeat(5, 3)", Mathf::Repeat(5.0f, 3.0f), 2.0f},
        {"Repeat(3, 3)", Mathf::Repeat(3.0f, 3.0f), 0.0f},
        {"PingPong(3, 2)", Mathf::PingPong(3.0f, 2.0f), 1.0f},
        {"PingPong(-1, 2)", Mathf::PingPong(-1.0f, 2.0f), 1.0f},
        {"DeltaAngle(350, 10)", Mathf::DeltaAngle(350.0f, 10.0f), 20.0f},
        {"DeltaAngle(10, 350)", Mathf::DeltaAngle(10.0f, 350.0f), -20.0f},
        {"DeltaAngle(0, -180)", Mathf::DeltaAngle(0.0f, -180.0f), 180.0f},
        {"DeltaAngle(720, 90)", Mathf::DeltaAngle(720.0f, 90.0f), 90.0f},
        {"MoveTowardsAngle(350, 10, 5)", Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f},
        {"MoveTowardsAngle(350, 10, 30)", Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f},
        {"MoveTowards(0, -3, 1)", Mathf::MoveTowards(0.0f, -3.0f, 1.0f), -1.0f},
        {"MoveTowards(0, 0.5, 1)", Mathf::MoveTowards(0.0f, 0.5f, 1.0f), 0.5f},
        {"InverseLerp(2, 2, 5)", Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f},
        {"InverseLerp(2, 4, 5)", Mathf::InverseLerp(2.0f, 4.0f, 5.0f), 1.0f},
        {"Lerp(0, 10, 1.5)", Mathf::Lerp(0.0f, 10.0f, 1.5f), 10.0f},
        {"LerpUnclamped(0, 10, 1.5)", Mathf::LerpUnclamped(0.0f, 10.0f, 1.5f), 15.0f},
        {"SmoothStep(0, 10, 0.25)", Mathf::SmoothStep(0.0f, 10.0f, 0.25f), 1.5625f},
        {"Clamp(5, 3, 1)", Mathf::Clamp(5.0f, 3.0f, 1.0f), 1.0f},  // a backwards range stays defined
        {"Clamp(0, 3, 1)", Mathf::Clamp(0.0f, 3.0f, 1.0f), 3.0f},
        {"Sign(0)", Mathf::Sign(0.0f), 1.0f},
    };
    // The calls already ran while the table was built, so the text in what is needed to tell which
    // one failed.
    for (const Case& c : cases) EXPECT_NEAR(c.got, c.expected, 1e-4f) << c.what;

    // Near 1 the tolerance lies between 5e-7 and 1e-5. The zero pair matters because a purely
    // relative tolerance shrinks to nothing there, and a strict comparison against it would reject
    // equal values.
    EXPECT_TRUE(Mathf::Approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(Mathf::Approximately(1.0f, 1.00001f));
    EXPECT_TRUE(Mathf::Approximately(0.0f, 0.0f));
}

}  // namespace
}  // namespace engine
