// The easing curves: exact ends (so finished tweens land on their end values), the shape between them, and
// the names content uses for them.
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>

#include "engine/tween/Easing.h"

namespace engine {
namespace {

// Casting each index below kCount to Ease only works while the enum runs from 0 without gaps. A
// new ease inside that range is tested here without being listed.
TEST(EasingTest, EveryEaseRunsFromExactlyZeroToExactlyOne) {
    for (int i = 0; i < Easing::kCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        SCOPED_TRACE(std::string(Easing::Name(ease)));
        EXPECT_EQ(Easing::Evaluate(ease, 0.0f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.0f), 1.0f);
        // Progress outside 0 to 1 holds at the nearer end, and NaN counts as the start. A bad
        // clock value therefore can't reach the property being animated.
        EXPECT_EQ(Easing::Evaluate(ease, -0.5f), 0.0f);
        EXPECT_EQ(Easing::Evaluate(ease, 1.5f), 1.0f);
        EXPECT_EQ(Easing::Evaluate(ease, std::nanf("")), 0.0f);
        // The ends are forced; the curve itself must still arrive there.
        EXPECT_NEAR(Easing::Evaluate(ease, 1e-6f), 0.0f, 0.01f);
        // Floats just below 1 lie about 6e-8 apart, so 1 - 1e-6 stays below 1 and goes through the
        // curve. The 0.01 tolerance leaves room for steep ends: InCirc is still about 0.0014 short
        // here.
        EXPECT_NEAR(Easing::Evaluate(ease, 1.0f - 1e-6f), 1.0f, 0.01f);
    }
}

TEST(EasingTest, ShapesBetweenTheEnds) {
    const float pi = 3.14159265358979f;
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Expected values come from the closed formulas. InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125,
    // and 0.75 mirrors it to 0.875. InBounce is one minus OutBounce at the mirrored time: 1 -
    // 0.765625 = 0.234375.
    const Case cases[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, std::sin(pi / 4.0f)},
        {Ease::InSine, 0.5f, 1.0f - std::cos(pi / 4.0f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::InOutSine, 0.25f, (1.0f - std::cos(pi / 4.0f)) / 2.0f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuint, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InExpo, 0.5f, 1.0f / 32.0f},
        {Ease::OutExpo, 0.5f, 1.0f - 1.0f / 32.0f},
        {Ease::InOutExpo, 0.5f, 0.5f},
        {Ease::InCirc, 0.5f, 1.0f - std::sqrt(0.75f)},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::InBack, 0.5f, -0.0876975f},  // dips below the start first
        {Ease::OutBack, 0.5f, 1.0876975f},  // overshoots the end
        {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::OutElastic, 0.5f, 1.015625f},
        {Ease::InOutElastic, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::InOutBounce, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Easing::Evaluate(c.ease, c.t), c.expected, 1e-5f)
            << Easing::Name(c.ease) << " at " << c.t;
    }
}

TEST(EasingTest, NamesRoundTripIgnoringCase) {
    for (int i = 0; i < Easing::kCount; ++i) {
        const Ease ease = static_cast<Ease>(i);
        EXPECT_EQ(Easing::FromName(Easing::Name(ease)), ease) << Easing::Name(ease);
    }
    EXPECT_EQ(Easing::Name(Ease::InOutSine), "InOutSine");
    EXPECT_EQ(Easing::FromName("outsine"), Ease::OutSine);
    EXPECT_EQ(Easing::FromName("LINEAR"), Ease::Linear);
    // A name that matches no ease throws instead of falling back to a default, so a typo in
    // content shows up at once.
    EXPECT_THROW(Easing::FromName("Flash"), std::invalid_argument);
    EXPECT_THROW(Easing::FromName(""), std::invalid_argument);
    // Only case is forgiven: the trailing space is not trimmed, so this lookup fails.
    EXPECT_THROW(Easing::FromName("OutSine "), std::invalid_argument);
}

}  // namespace
}  // namespace engine
