// The developer drawing aids: a mesh outline under its object's world pose, arrows and circle sectors as
// lines, and nothing at all while gizmos are off (a normal run).
#include <gtest/gtest.h>

#include <limits>

#include "core/GizmosArrow.h"
#include "core/MeshGizmoDrawer.h"
#include "core/SolidCircle.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/Gizmos.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace Game::test {
namespace {

using engine::Gizmos;
using engine::Vector3;
using namespace Scripts::Utils;

TEST(GizmoDrawers, DrawOnlyInDeveloperModeAsLines) {
    engine::Runtime rt;
    engine::Mesh triangle;
    triangle.SetVertices({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    triangle.SetTriangles({0, 1, 2});
    engine::GameObject* object = engine::GameObject::Create("Zone");
    object->transform()->SetPosition({5, 0, 0});
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(&triangle);
    object->AddComponent<MeshGizmoDrawer>()->_color = engine::Color::red;
    rt.Step();

    for (bool developer : {false, true}) {
        Gizmos::SetEnabled(developer);
        Gizmos::Collect();
        GizmosArrow::Draw({0, 0, 0}, {0, 0, 2}, GizmosArrow::ArrowGizmosStyle());
        GizmosArrow::Draw({0, 0, 0}, {0, 0, 2}, GizmosArrow::ArrowGizmosStyle(engine::Color::red,
                                                                                GizmosArrow::DrawType::Gizmos, true));
        SolidCircle::Draw({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, true, 90, 2);
        if (!developer) {
            EXPECT_TRUE(Gizmos::Lines().empty());
            continue;
        }
        const auto& lines = Gizmos::Lines();
        // Outline 3, arrow 1 + 2 barbs, doubled arrow 1 + 4, sector: 2 radii and 10 arc steps.
        ASSERT_EQ(lines.size(), 3u + 3u + 5u + 12u);
        EXPECT_EQ(lines[0].from, Vector3(5, 0, 0));
        EXPECT_EQ(lines[0].color, engine::Color::red);
        const Vector3 arcEnd = lines.back().to;
        EXPECT_NEAR(arcEnd.x, 0, 1e-4f);
        EXPECT_NEAR(std::fabs(arcEnd.z), 2, 1e-4f) << "a quarter turn from +x in the ground plane";
    }
    Gizmos::SetEnabled(false);
}

// An angle from a broken value is one error and no drawing; a huge one is a full, capped circle.
TEST(GizmoDrawers, ASectorWithANonFiniteAngleDrawsNothingAndSaysSo) {
    engine::LogCapture log;
    engine::Runtime rt;
    Gizmos::SetEnabled(true);
    const struct {
        float angle;
        std::size_t lines;
        int errors;
    } cases[] = {
        {std::numeric_limits<float>::infinity(), 0, 1},
        {-std::numeric_limits<float>::infinity(), 0, 1},
        {std::numeric_limits<float>::quiet_NaN(), 0, 1},
        {1e30f, 2 + 36, 0},
        {-3e9f, 2 + 36, 0},
        {725, 2 + 36, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.angle);
        Gizmos::Collect();
        log.Clear();
        SolidCircle::Draw({0, 0, 0}, {0, 1, 0}, {1, 0, 0}, true, c.angle, 2);
        EXPECT_EQ(Gizmos::Lines().size(), c.lines);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.errors);
    }
    Gizmos::SetEnabled(false);
}

}  // namespace
}  // namespace Game::test
