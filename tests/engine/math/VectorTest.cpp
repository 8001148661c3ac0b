// Vectors and colours: approximate equality, the zero-length cases, and the helpers that step or project.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

namespace engine {
namespace {

// Covers the vector and colour types: comparison, normalising, products, stepping, projection,
// interpolation, conversion and smooth-damping. EXPECT_EQ on these types goes through their own
// operator==, which accepts small differences, so the first test pins the tolerance that the
// vector comparisons in the later tests lean on. Where a tighter or scalar check is wanted, the
// tests compare single components, dot products or magnitudes instead.
TEST(VectorTest, EqualityToleratesOnlyTinyDifferences) {
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(v + Vector3(5e-6f, 0.0f, 0.0f), v);
    EXPECT_NE(v + Vector3(2e-5f, 0.0f, 0.0f), v);
    EXPECT_EQ(Vector2(1.0f, 2.0f) + Vector2(0.0f, 5e-6f), Vector2(1.0f, 2.0f));
    EXPECT_NE(Vector2(1.0f, 2.0f) + Vector2(0.0f, 2e-5f), Vector2(1.0f, 2.0f));
    // The difference sits in the fourth component alone, so a comparison that skipped w or alpha
    // would fail here.
    EXPECT_NE(Vector4(0.0f, 0.0f, 0.0f, 2e-5f), Vector4::zero);
    EXPECT_NE(Color(0.0f, 0.0f, 0.0f, 2e-5f), Color::clear);
}

TEST(VectorTest, NormalizedGivesUnitOrZero) {
    // The length is 5, so 3 and 4 become 0.6 and 0.8.
    EXPECT_EQ(Vector3(3.0f, 0.0f, 4.0f).Normalized(), Vector3(0.6f, 0.0f, 0.8f));
    EXPECT_EQ(Vector3(1e-6f, 0.0f, 0.0f).Normalized(), Vector3::zero);  // below 1e-5 counts as no direction
    EXPECT_EQ(Vector3::zero.Normalized(), Vector3::zero);
    EXPECT_EQ(Vector2(0.0f, -2.0f).Normalized(), Vector2::down);
    EXPECT_EQ(Vector4(0.0f, 0.0f, 0.0f, 0.0f).Normalized(), Vector4::zero);
    EXPECT_FLOAT_EQ(Vector4(1.0f, 1.0f, 1.0f, 1.0f).Normalized().Magnitude(), 1.0f);
}

TEST(VectorTest, CrossFollowsTheLeftHandedAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    // Swapping the operands flips the sign, so the order of arguments decides which way a computed
    // normal points.
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::right), Vector3::back);
}

TEST(VectorTest, MoveTowardsStepsWithoutOvershooting) {
    const Vector3 from{0.0f, 0.0f, 0.0f};
    const Vector3 to{3.0f, 4.0f, 0.0f};
    // The distance is 5, so a step of 1 covers a fifth of the way: (3, 4) / 5 = (0.6, 0.8).
    EXPECT_EQ(Vector3::MoveTowards(from, to, 1.0f), Vector3(0.6f, 0.8f, 0.0f));
    EXPECT_EQ(Vector3::MoveTowards(from, to, 10.0f), to);
    // With no distance left there is no direction to divide out, and the target itself must come
    // back.
    EXPECT_EQ(Vector3::MoveTowards(to, to, 1.0f), to);
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(0.0f, 2.0f), 0.5f), Vector2(0.0f, 0.5f));
}

TEST(VectorTest, ProjectOnPlaneAcceptsAnyNormalLength) {
    const Vector3 v{1.0f, 2.0f, 3.0f};
    // The normal is not unit length, so the projection has to divide by its squared length: 10 /
    // 25 * 5 = 2 is taken off y. Leaving out the division would remove 50.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3{0.0f, 5.0f, 0.0f}), Vector3(1.0f, 0.0f, 3.0f));
    // A zero normal defines no plane, so the vector comes back unchanged instead of being divided
    // by zero.
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero), v);
    const Vector3 n = Vector3{1.0f, 1.0f, 0.0f};
    EXPECT_NEAR(Vector3::Dot(Vector3::ProjectOnPlane(v, n), n), 0.0f, 1e-6f);
}

TEST(VectorTest, LerpClampsUnlessUnclamped) {
    const Vector3 a{0.0f, 0.0f, 0.0f};
    const Vector3 b{2.0f, 4.0f, -2.0f};
    EXPECT_EQ(Vector3::Lerp(a, b, 0.5f), Vector3(1.0f, 2.0f, -1.0f));
    EXPECT_EQ(Vector3::Lerp(a, b, 1.5f), b);
    EXPECT_EQ(Vector3::Lerp(a, b, -1.0f), a);
    // Past the end the line simply continues: 1.5 times (2, 4, -2) is (3, 6, -3).
    EXPECT_EQ(Vector3::LerpUnclamped(a, b, 1.5f), Vector3(3.0f, 6.0f, -3.0f));
    EXPECT_EQ(Vector2::Lerp(Vector2::zero, Vector2::one, 2.0f), Vector2::one);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 2.0f), Color::white);
    EXPECT_EQ(Color::Lerp(Color::black, Color::white, 0.5f), Color::gray);
}

TEST(VectorTest, ConversionsDropOrAddZ) {
    const Vector3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(static_cast<Vector2>(v), Vector2(1.0f, 2.0f));
    EXPECT_EQ(v.ToVector2(), Vector2(1.0f, 2.0f));
    EXPECT_EQ(Vector3(Vector2(1.0f, 2.0f)), Vector3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(static_cast<Vector3>(Vector4(1.0f, 2.0f, 3.0f, 4.0f)), v);
}

TEST(VectorTest, SmoothDampOfAVectorMatchesTheScalarAlongAnAxis) {
    Vector3 value{0.0f, 0.0f, 0.0f};
    Vector3 velocity{0.0f, 0.0f, 0.0f};
    float scalar = 0.0f;
    float scalarVelocity = 0.0f;
    const float dt = 1.0f / 60.0f;
    for (int i = 0; i < 40; ++i) {
        value = Vector3::SmoothDamp(value, Vector3(0.0f, 0.0f, 5.0f), velocity, 0.2f, Mathf::Infinity, dt);
        scalar = Mathf::SmoothDamp(scalar, 5.0f, scalarVelocity, 0.2f, Mathf::Infinity, dt);
        // A fatal assertion stops at the first frame that differs; every later frame builds on it
        // and would only repeat the failure.
        ASSERT_FLOAT_EQ(value.z, scalar) << "frame " << i;
        ASSERT_FLOAT_EQ(velocity.z, scalarVelocity) << "frame " << i;
    }
    EXPECT_EQ(value.x, 0.0f);

    // The speed limit bounds the length of the change, so a diagonal goes no faster than an axis.
    Vector3 diagonalVelocity = Vector3::zero;
    Vector3 axisVelocity = Vector3::zero;
    // The limit allows a change of 2 * 0.5 = 1 in length, so offsets of about 141 and 100 are both
    // cut to 1. Limiting each component separately would leave (1, 1), which is about 1.41 long.
    const Vector3 diagonal =
        Vector3::SmoothDamp(Vector3::zero, Vector3(100.0f, 100.0f, 0.0f), diagonalVelocity, 0.5f, 2.0f, dt);
    const Vector3 axis =
        Vector3::SmoothDamp(Vector3::zero, Vector3(100.0f, 0.0f, 0.0f), axisVelocity, 0.5f, 2.0f, dt);
    EXPECT_NEAR(diagonal.Magnitude(), axis.Magnitude(), 1e-6f);

    // Passing the target lands on it.
    Vector3 fast{0.0f, 0.0f, 100.0f};
    EXPECT_EQ(
        Vector3::SmoothDamp(Vector3(0.0f, 0.0f, 0.99f), Vector3::forward, fast, 0.1f, Mathf::Infinity, dt),
        Vector3::forward);
    // The velocity must be cleared too, or the next call would push the value off the target
    // again.
    EXPECT_EQ(fast, Vector3::zero);
}

}  // namespace
}  // namespace engine
