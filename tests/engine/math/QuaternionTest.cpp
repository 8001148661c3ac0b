// Rotations: the Euler convention (z, then x, then y), look rotations including the degenerate directions,
// and the interpolations that tweens and turning characters use.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/Quaternion.h"

namespace engine {
namespace {

// Angles equal modulo 360.
void ExpectSameDegrees(const Vector3& got, const Vector3& expected) {
    const float dx = std::remainder(got.x - expected.x, 360.0f);
    const float dy = std::remainder(got.y - expected.y, 360.0f);
    const float dz = std::remainder(got.z - expected.z, 360.0f);
    EXPECT_NEAR(dx, 0.0f, 1e-3f) << "x " << got.x;
    EXPECT_NEAR(dy, 0.0f, 1e-3f) << "y " << got.y;
    EXPECT_NEAR(dz, 0.0f, 1e-3f) << "z " << got.z;
}

void ExpectUnit(const Quaternion& q) {
    EXPECT_TRUE(std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w)) << q;
    EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f) << q;
}

void ExpectNear(const Vector3& got, const Vector3& expected) {
    EXPECT_NEAR(Vector3::Distance(got, expected), 0.0f, 1e-5f) << got << " vs " << expected;
}

TEST(QuaternionTest, EulerAppliesZThenXThenY) {
    struct Case {
        Vector3 euler;
        Vector3 point;
        Vector3 expected;
    };
    const Case cases[] = {
        {{0, 90, 0}, Vector3::forward, Vector3::right},  // positive yaw turns right
        {{90, 0, 0}, Vector3::forward, Vector3::down},   // positive pitch looks down
        {{0, 0, 90}, Vector3::up, Vector3::left},
        {{90, 90, 0}, Vector3::forward, Vector3::down},   // x before y: y-first would give right
        {{0, 90, 90}, Vector3::up, Vector3::forward},     // z before y: y-first would give left
        {{90, 0, 90}, Vector3::right, Vector3::forward},  // z before x: x-first would give up
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.euler << " * " << c.point);
        ExpectNear(Quaternion::Euler(c.euler) * c.point, c.expected);
    }

    // The same order spelled out with axis rotations, which also checks quaternion products.
    for (const Vector3& e : {Vector3{30, 45, 60}, Vector3{-80, 200, 10}, Vector3{15, -120, 250}}) {
        const Quaternion composed = Quaternion::AngleAxis(e.y, Vector3::up) *
                                    Quaternion::AngleAxis(e.x, Vector3::right) *
                                    Quaternion::AngleAxis(e.z, Vector3::forward);
        EXPECT_EQ(Quaternion::Euler(e), composed) << e;
    }
}

TEST(QuaternionTest, EulerAnglesRoundTrip) {
    struct Case {
        Vector3 in;
        Vector3 expected;  // each in [0, 360)
    };
    const Case cases[] = {
        {{30, 45, 60}, {30, 45, 60}},
        {{-30, -45, -60}, {330, 315, 300}},
        {{10, 200, 350}, {10, 200, 350}},
        {{0, 0, 0}, {0, 0, 0}},
        {{0, 360, 720}, {0, 0, 0}},
        {{120, 0, 0}, {60, 180, 180}},  // pitch past vertical comes back the other way round
        {{90, 30, 0}, {90, 30, 0}},     // straight down: z is folded into y
        {{90, 30, 20}, {90, 10, 0}},
        {{-90, 30, 20}, {270, 50, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "Euler" << c.in);
        const Quaternion q = Quaternion::Euler(c.in);
        const Vector3 angles = q.EulerAngles();
        ExpectSameDegrees(angles, c.expected);
        for (const float a : {angles.x, angles.y, angles.z}) {
            EXPECT_GE(a, 0.0f);
            EXPECT_LT(a, 360.0f);
        }
        EXPECT_LT(Quaternion::Angle(Quaternion::Euler(angles), q), 1e-2f);
    }
}

TEST(QuaternionTest, LookRotationLooksAlongForward) {
    EXPECT_EQ(Quaternion::LookRotation(Vector3::zero), Quaternion::identity);
    EXPECT_EQ(Quaternion::LookRotation(Vector3(1e-12f, 0.0f, 0.0f)), Quaternion::identity);
    EXPECT_EQ(Quaternion::LookRotation(Vector3::forward), Quaternion::identity);
    EXPECT_EQ(Quaternion::LookRotation(Vector3(1.0f, 0.0f, 1.0f)), Quaternion::Euler(0, 45, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::back), Quaternion::Euler(0, 180, 0));

    // A tilted up rolls the rotation so that its up follows it.
    const Quaternion rolled = Quaternion::LookRotation(Vector3::forward, Vector3(1.0f, 1.0f, 0.0f));
    ExpectNear(rolled * Vector3::up, Vector3(1.0f, 1.0f, 0.0f).Normalized());

    // Forward along up has no right axis; the result still looks along forward, and for straight up or
    // down it is the plain pitch from world forward.
    struct Case {
        Vector3 forward;
        Vector3 up;
    };
    const Case degenerate[] = {
        {Vector3::up, Vector3::up},
        {Vector3::down, Vector3::up},
        {Vector3(0.0f, -3.0f, 0.0f), Vector3::up},
        {Vector3::right, Vector3::right},
        {Vector3::right, Vector3::zero},
        {Vector3(0.0f, 2.0f, 0.0f), Vector3(0.0f, -5.0f, 0.0f)},
    };
    for (const Case& c : degenerate) {
        SCOPED_TRACE(testing::Message() << "forward " << c.forward << ", up " << c.up);
        const Quaternion q = Quaternion::LookRotation(c.forward, c.up);
        ExpectUnit(q);
        ExpectNear(q * Vector3::forward, c.forward.Normalized());
        EXPECT_NEAR(Vector3::Dot(q * Vector3::up, c.forward), 0.0f, 1e-5f);
    }
    EXPECT_EQ(Quaternion::LookRotation(Vector3::down), Quaternion::Euler(90, 0, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::up), Quaternion::Euler(-90, 0, 0));
    EXPECT_EQ(Quaternion::LookRotation(Vector3::right, Vector3::right), Quaternion::Euler(0, 90, 0));
}

TEST(QuaternionTest, SlerpKeepsEndpointsAndTheShortArc) {
    const Quaternion a = Quaternion::Euler(10, 20, 30);
    const Quaternion b = Quaternion::Euler(-40, 100, 5);
    // Angle, not ==: q and -q are the same rotation.
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 0.0f), a), 1e-2f);
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 1.0f), b), 1e-2f);
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, 1.5f), b), 1e-2f);
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, b, -0.5f), a), 1e-2f);

    const float whole = Quaternion::Angle(a, b);
    const Quaternion mid = Quaternion::Slerp(a, b, 0.5f);
    ExpectUnit(mid);
    EXPECT_NEAR(Quaternion::Angle(a, mid), whole / 2.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(mid, b), whole / 2.0f, 1e-2f);

    // -b is the same rotation; the path must not go the long way round.
    const Quaternion negB{-b.x, -b.y, -b.z, -b.w};
    EXPECT_LT(Quaternion::Angle(Quaternion::Slerp(a, negB, 0.5f), mid), 1e-2f);
    EXPECT_LT(Quaternion::Angle(Quaternion::Lerp(a, negB, 0.5f), mid), 1e-2f);

    const Quaternion quarter = Quaternion::AngleAxis(90, Vector3::up);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::SlerpUnclamped(Quaternion::identity, quarter, 1.5f),
                                  Quaternion::AngleAxis(135, Vector3::up)),
                0.0f, 1e-2f);
}

TEST(QuaternionTest, RotateTowardsCapsTheTurn) {
    const Quaternion to = Quaternion::AngleAxis(90, Vector3::up);
    const Quaternion step = Quaternion::RotateTowards(Quaternion::identity, to, 30.0f);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, step), 30.0f, 1e-2f);
    EXPECT_NEAR(Quaternion::Angle(step, to), 60.0f, 1e-2f);
    EXPECT_EQ(Quaternion::RotateTowards(Quaternion::identity, to, 120.0f), to);
    EXPECT_EQ(Quaternion::RotateTowards(to, to, 5.0f), to);
}

TEST(QuaternionTest, InverseUndoesAndAngleMeasures) {
    const Quaternion q = Quaternion::Euler(25, -70, 140);
    EXPECT_EQ(q * Quaternion::Inverse(q), Quaternion::identity);
    ExpectNear(Quaternion::Inverse(q) * (q * Vector3(1.0f, 2.0f, 3.0f)), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(30, Vector3(1, 1, 0))), 30.0f,
                1e-2f);
    EXPECT_EQ(Quaternion::AngleAxis(45, Vector3::zero), Quaternion::identity);
    EXPECT_EQ(Quaternion::Normalize(Quaternion(0, 0, 0, 0)), Quaternion::identity);
    ExpectUnit(Quaternion::Normalize(Quaternion(1, 2, 3, 4)));
}

}  // namespace
}  // namespace engine
