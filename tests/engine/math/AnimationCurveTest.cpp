// Keyframed curves: Hermite segments scaled by the key interval, held ends, step tangents and key ordering.
#include <gtest/gtest.h>

#include <limits>

#include "engine/math/AnimationCurve.h"

namespace engine {
namespace {

constexpr float kInf = std::numeric_limits<float>::infinity();

TEST(AnimationCurveTest, HermiteBetweenKeys) {
    struct Case {
        Keyframe k0, k1;
        float t;
        float expected;
    };
    const Case cases[] = {
        {{0, 0, 0, 0}, {1, 1, 0, 0}, 0.5f, 0.5f},
        {{0, 0, 0, 0}, {1, 1, 0, 0}, 0.25f, 0.15625f},  // flat tangents ease in
        {{0, 0, 0, 1}, {1, 1, 1, 0}, 0.25f, 0.25f},     // slope tangents give a straight line
        {{0, 0, 0, 2}, {1, 1, 0, 0}, 0.5f, 0.75f},      // only the left key's out tangent counts on the left
        {{0, 0, 9, 0}, {1, 1, 2, 9}, 0.5f, 0.25f},      // and only the right key's in tangent on the right
        {{0, 0, 0, 2}, {2, 2, 0, 0}, 1.0f, 1.5f},       // tangents are per unit time: scaled by the interval
        {{1, 4, 0, -2}, {3, 0, -2, 0}, 2.0f, 2.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "keys at " << c.k0.time << " and " << c.k1.time << ", t " << c.t);
        EXPECT_NEAR(AnimationCurve({c.k0, c.k1}).Evaluate(c.t), c.expected, 1e-5f);
    }

    // With several keys each time falls in its own segment.
    const AnimationCurve zigzag{{0, 0, 1, 1}, {1, 1, 1, -1}, {2, 0, -1, -1}};
    EXPECT_NEAR(zigzag.Evaluate(0.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(zigzag.Evaluate(1.5f), 0.5f, 1e-5f);
    EXPECT_NEAR(zigzag.Evaluate(1.0f), 1.0f, 1e-5f);
}

TEST(AnimationCurveTest, HoldsOutsideTheKeys) {
    const AnimationCurve curve{{1, 2, 5, 5}, {3, 6, 5, 5}};
    EXPECT_EQ(curve.Evaluate(-10.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(1.0f), 2.0f);
    EXPECT_EQ(curve.Evaluate(3.0f), 6.0f);
    EXPECT_EQ(curve.Evaluate(100.0f), 6.0f);

    EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.0f);
    const AnimationCurve single{{2, 7, 3, 3}};
    EXPECT_EQ(single.Evaluate(-1.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(2.0f), 7.0f);
    EXPECT_EQ(single.Evaluate(9.0f), 7.0f);
}

TEST(AnimationCurveTest, InfiniteTangentMakesAStep) {
    for (const AnimationCurve& curve : {AnimationCurve{{0, 1, 0, kInf}, {1, 5, 0, 0}, {2, 0, 0, 0}},
                                        AnimationCurve{{0, 1, 0, 0}, {1, 5, -kInf, 0}, {2, 0, 0, 0}}}) {
        EXPECT_EQ(curve.Evaluate(0.5f), 1.0f);
        EXPECT_EQ(curve.Evaluate(0.999f), 1.0f);
        EXPECT_EQ(curve.Evaluate(1.0f), 5.0f);
        EXPECT_NEAR(curve.Evaluate(1.5f), 2.5f, 1e-5f);  // the next segment is smooth again
    }
}

TEST(AnimationCurveTest, AddKeyKeepsTimeOrder) {
    AnimationCurve curve;
    EXPECT_EQ(curve.AddKey({2, 20}), 0);
    EXPECT_EQ(curve.AddKey({0, 0}), 0);
    EXPECT_EQ(curve.AddKey({1, 10}), 1);
    EXPECT_EQ(curve.AddKey({1, 99}), -1);  // a key already has that time
    ASSERT_EQ(curve.length(), 3);
    EXPECT_EQ(curve.keys()[0].time, 0.0f);
    EXPECT_EQ(curve.keys()[1].value, 10.0f);
    EXPECT_EQ(curve.keys()[2].time, 2.0f);

    const AnimationCurve unsorted{{3, 30}, {1, 10}, {2, 20}};
    EXPECT_EQ(unsorted.keys().front().time, 1.0f);
    EXPECT_EQ(unsorted.keys().back().time, 3.0f);
}

TEST(AnimationCurveTest, Helpers) {
    const AnimationCurve linear = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_NEAR(linear.Evaluate(0.5f), 1.0f, 1e-5f);
    EXPECT_NEAR(linear.Evaluate(1.5f), 3.0f, 1e-5f);

    const AnimationCurve ease = AnimationCurve::EaseInOut(0, 0, 2, 4);
    EXPECT_NEAR(ease.Evaluate(1.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(ease.Evaluate(0.5f), 0.625f, 1e-5f);

    EXPECT_EQ(AnimationCurve::Constant(0, 5, 3).Evaluate(2.5f), 3.0f);
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 8).length(), 1);
    EXPECT_EQ(AnimationCurve::Linear(1, 2, 1, 8).Evaluate(5.0f), 2.0f);
}

}  // namespace
}  // namespace engine
