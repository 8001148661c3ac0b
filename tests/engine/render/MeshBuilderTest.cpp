// The mesh builder's solids: every triangle winds outward and carries its face's normal, bevelled boxes keep
// their size, parts land where they are placed and turned, and the occlusion bake darkens bases, the ground
// and faces turned down; the soft patch fades from its inside to its rim.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"

namespace engine {
namespace {

// Every triangle of a convex solid around centre winds so its cross product points away from the centre,
// along the normals of its corners.
void ExpectOutward(const Mesh& mesh, const Vector3& center) {
    const auto& v = mesh.vertices();
    const auto& n = mesh.normals();
    const std::vector<int> t = mesh.triangles();
    ASSERT_EQ(n.size(), v.size());
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const auto a = static_cast<std::size_t>(t[i]);
        const auto b = static_cast<std::size_t>(t[i + 1]);
        const auto c = static_cast<std::size_t>(t[i + 2]);
        const Vector3 turn = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
        const Vector3 mid = (v[a] + v[b] + v[c]) * (1.0f / 3.0f);
        EXPECT_GT(Vector3::Dot(turn, mid - center), 0.0f) << "triangle " << i / 3;
        EXPECT_GT(Vector3::Dot(turn.Normalized(), n[a]), 0.99f) << "triangle " << i / 3;
    }
}

TEST(MeshBuilder, SolidsWindOutwardAndFillTheirSize) {
    const Vector3 at{1, 2, 3};
    const struct {
        const char* name;
        std::function<void(MeshBuilder&)> build;
        Vector3 size;
    } solids[] = {
        {"plain box",
         [&](MeshBuilder& b) {
             b.Box({2, 1, 4}, {at});
         },
         {2, 1, 4}},
        {"bevelled box",
         [&](MeshBuilder& b) {
             b.Box({2, 1, 4}, {at}, 0.1f);
         },
         {2, 1, 4}},
        {"a bevel wider than the box is held inside it",
         [&](MeshBuilder& b) {
             b.Box({2, 1, 4}, {at}, 5);
         },
         {2, 1, 4}},
        {"box turned a quarter round",
         [&](MeshBuilder& b) {
             b.Box({2, 1, 4}, {at, Quaternion::Euler(0, 90, 0)});
         },
         {4, 1, 2}},
        {"gable",
         [&](MeshBuilder& b) {
             b.Prism({2, 1, 4}, {at});
         },
         {2, 1, 4}},
        {"cylinder", [&](MeshBuilder& b) { b.Cylinder(1, 3, {at}, 16); }, {2, 3, 2}},
    };
    for (const auto& solid : solids) {
        SCOPED_TRACE(solid.name);
        MeshBuilder builder;
        solid.build(builder);
        const auto mesh = builder.Finish(solid.name);
        ExpectOutward(*mesh, at);
        EXPECT_TRUE((mesh->bounds().center - at).Magnitude() < 1e-4f) << mesh->bounds();
        EXPECT_TRUE((mesh->bounds().size() - solid.size).Magnitude() < 1e-3f) << mesh->bounds();
        // White parts need no vertex colours; a bevel's cuts are shaded darker.
        EXPECT_EQ(mesh->colors().empty(), std::string(solid.name).find("bevel") == std::string::npos);
    }
}

TEST(MeshBuilder, ColoursAndTheOcclusionBake) {
    MeshBuilder builder;
    builder.Box({1, 2, 1}, {{0, 1, 0}, Quaternion::identity, {0.8f, 0.2f, 0.2f}}).BakeOcclusion(0);
    const auto mesh = builder.Finish("Wall");
    ASSERT_EQ(mesh->colors().size(), mesh->vertices().size());
    float lowSide = 1;
    float highSide = 0;
    for (std::size_t i = 0; i < mesh->vertices().size(); ++i) {
        const Color& c = mesh->colors()[i];
        EXPECT_FLOAT_EQ(c.r, 0.8f);
        EXPECT_FLOAT_EQ(c.g, 0.2f);
        const Vector3& n = mesh->normals()[i];
        if (n.y < -0.5f) {
            EXPECT_LT(c.a, 0.4f) << "the underside sees no sky";
        }
        if (std::abs(n.y) > 0.5f) continue;
        if (mesh->vertices()[i].y < 0.01f) lowSide = std::min(lowSide, c.a);
        if (mesh->vertices()[i].y > 1.99f) highSide = std::max(highSide, c.a);
    }
    EXPECT_LT(lowSide, 0.6f);
    EXPECT_GT(highSide, 0.9f);

    // Standing higher up, the same piece is darker only where it meets what it stands on.
    MeshBuilder raised;
    raised.Box({1, 2, 1}, {{0, 1, 0}}).BakeOcclusion(10);
    const auto up = raised.Finish("Raised");
    float raisedLow = 1;
    for (std::size_t i = 0; i < up->vertices().size(); ++i)
        if (std::abs(up->normals()[i].y) < 0.5f && up->vertices()[i].y < 0.01f)
            raisedLow = std::min(raisedLow, up->colors()[i].a);
    EXPECT_GT(raisedLow, lowSide + 0.15f);
}

TEST(MeshBuilder, TheSoftPatchFadesFromItsInsideToItsRim) {
    const auto patch = MeshBuilder::SoftPatch({4, 2}, 1);
    EXPECT_TRUE((patch->bounds().size() - Vector3(6, 0, 4)).Magnitude() < 1e-4f) << patch->bounds();
    ASSERT_EQ(patch->colors().size(), patch->vertices().size());
    for (std::size_t i = 0; i < patch->vertices().size(); ++i) {
        const Vector3& p = patch->vertices()[i];
        const bool inside = std::abs(p.x) <= 2.0001f && std::abs(p.z) <= 1.0001f;
        EXPECT_FLOAT_EQ(patch->colors()[i].a, inside ? 1.0f : 0.0f);
    }
    const std::vector<int> t = patch->triangles();
    for (std::size_t i = 0; i < t.size(); i += 3) {
        const auto& v = patch->vertices();
        const Vector3 turn =
            Vector3::Cross(v[static_cast<std::size_t>(t[i + 1])] - v[static_cast<std::size_t>(t[i])],
                           v[static_cast<std::size_t>(t[i + 2])] - v[static_cast<std::size_t>(t[i])]);
        EXPECT_GT(turn.y, 0.0f) << "triangle " << i / 3 << " faces up";
    }
}

}  // namespace
}  // namespace engine
