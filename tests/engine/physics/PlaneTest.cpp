// The ground plane under a dragged character: a ray from above meets it in front, a ray pointing above the
// horizon or lying flat does not.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/Plane.h"

namespace engine {
namespace {

TEST(Plane, RaycastMeetsTheGroundOnlyInFront) {
    const Plane ground(Vector3::up, Vector3::zero);
    struct Case {
        const char* name;
        Ray ray;
        bool hits;
        float enter;
    };
    const Case cases[] = {
        {"straight down from 10 up", Ray({1, 10, 2}, Vector3::down), true, 10.0f},
        {"down at 45 degrees", Ray({0, 4, 0}, {0, -1, 1}), true, 4.0f * std::sqrt(2.0f)},
        {"above the horizon", Ray({0, 4, 0}, {0, 1, 1}), false, -4.0f * std::sqrt(2.0f)},
        {"from below, looking down", Ray({0, -3, 0}, Vector3::down), false, -3.0f},
        {"flat, parallel to the ground", Ray({0, 4, 0}, Vector3::forward), false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float enter = -99.0f;
        EXPECT_EQ(ground.Raycast(c.ray, enter), c.hits);
        EXPECT_NEAR(enter, c.enter, 1e-4f);
        if (c.hits) {
            EXPECT_NEAR(c.ray.GetPoint(enter).y, 0.0f, 1e-4f);
        }
    }

    // A raised, tilted plane given by a point on it.
    const Plane raised(Vector3(0, 2, 0), Vector3(0, 1.5f, 0));
    EXPECT_EQ(raised.normal, Vector3::up);
    EXPECT_FLOAT_EQ(raised.distance, -1.5f);
    float enter = 0.0f;
    ASSERT_TRUE(raised.Raycast(Ray({3, 5, 3}, Vector3::down), enter));
    EXPECT_NEAR(enter, 3.5f, 1e-5f);
}

}  // namespace
}  // namespace engine
