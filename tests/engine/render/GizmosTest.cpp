// Developer gizmos: nothing is collected while they are off; on, drawers run each collection and a mesh
// outline draws every shared edge once, under the pose that was set.
#include "engine/render/Gizmos.h"

#include <gtest/gtest.h>

#include "engine/render/Mesh.h"

namespace engine {
namespace {

class GizmosOn : public testing::Test {
protected:
    GizmosOn() { Gizmos::SetEnabled(true); }
    ~GizmosOn() override {
        Gizmos::RemoveDrawer(token);
        Gizmos::SetEnabled(false);
    }
    Gizmos::Token token = 0;
};

TEST_F(GizmosOn, AQuadOutlinesItsFourSidesAndItsDiagonalOnceUnderThePose) {
    Mesh quad;
    quad.SetVertices({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    quad.SetTriangles({0, 1, 2, 0, 2, 3});
    token = Gizmos::AddDrawer([&] {
        Gizmos::SetColor(Color::red);
        Gizmos::SetMatrix({10, 0, 0}, Quaternion::identity, {2, 2, 2});
        Gizmos::DrawWireMesh(quad);
    });
    Gizmos::Collect();
    ASSERT_EQ(Gizmos::Lines().size(), 5u);
    EXPECT_EQ(Gizmos::Lines()[0].from, Vector3(10, 0, 0));
    EXPECT_EQ(Gizmos::Lines()[0].to, Vector3(12, 0, 0));
    EXPECT_EQ(Gizmos::Lines()[0].color, Color::red);
    Gizmos::Collect();
    EXPECT_EQ(Gizmos::Lines().size(), 5u) << "each collection starts afresh";

    Gizmos::SetEnabled(false);
    Gizmos::Collect();
    EXPECT_TRUE(Gizmos::Lines().empty());
    Gizmos::DrawLine({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(Gizmos::Lines().empty()) << "off, nothing is drawn";
}

}  // namespace
}  // namespace engine
