// The solid generators (faces wound outwards, normals, bounds) and the mesh's refusal of triangles that do
// not fit its vertices.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine {
namespace {

// One row of the generator table. The centre has to be passed explicitly through make, because
// default arguments do not travel through a std::function. The face count is of flat faces, not
// triangles: a box has 6, a prism 5.
struct Solid {
    const char* name;
    std::function<std::unique_ptr<Mesh>(const Vector3& size, const Vector3& center)> make;
    int faces;
};

TEST(Mesh, GeneratedSolidsFaceOutwardsWithinTheirBounds) {
    // Three different sizes and a centre off the origin, so swapped axes or a forgotten offset
    // would change the bounds.
    const Vector3 size(2.0f, 3.0f, 4.0f);
    const Vector3 center(1.0f, -2.0f, 0.5f);
    const Solid solids[] = {{"box", Mesh::Box, 6}, {"prism", Mesh::Prism, 5}};
    for (const Solid& solid : solids) {
        SCOPED_TRACE(solid.name);
        const auto mesh = solid.make(size, center);
        EXPECT_EQ(mesh->bounds(), Bounds(center, size));
        ASSERT_EQ(mesh->subMeshCount(), 1);
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());

        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const std::vector<int> tris = mesh->GetTriangles(0);
        ASSERT_EQ(tris.size() % 3, 0u);
        for (std::size_t t = 0; t < tris.size(); t += 3) {
            const auto a = static_cast<std::size_t>(tris[t]);
            const auto b = static_cast<std::size_t>(tris[t + 1]);
            const auto c = static_cast<std::size_t>(tris[t + 2]);
            // The cross product of two edges taken in index order points to the side the triangle
            // faces. For the box's top, at y = -2 + 1.5 = -0.5, the centroid lies 1.5 above the
            // centre, so the product must point up.
            const Vector3 turn = Vector3::Cross(v[b] - v[a], v[c] - v[a]);
            const Vector3 centroid = (v[a] + v[b] + v[c]) / 3.0f;
            // Both solids are convex, so outwards is away from the centre.
            EXPECT_GT(Vector3::Dot(turn, centroid - center), 0.0f) << "triangle " << t / 3;
            // A positive dot product only proves that the normal lies on the triangle's front
            // side, so its unit length is checked separately, and at each corner rather than just
            // the first.
            for (std::size_t corner : {a, b, c}) {
                EXPECT_NEAR(n[corner].Magnitude(), 1.0f, 1e-5f);
                EXPECT_GT(Vector3::Dot(n[corner], turn), 0.0f) << "triangle " << t / 3;
            }
        }
        // Flat faces: each face has its own vertices, so the normals of a face agree.
        EXPECT_GE(v.size(), static_cast<std::size_t>(solid.faces * 3));
    }
}

// With height 2 around the origin, y runs from -1 to 1, so the 0.99 threshold picks out just the
// ridge. The counter keeps the test from passing when no vertex is that high.
TEST(Mesh, PrismApexIsOnTopAtTheMiddle) {
    const auto prism = Mesh::Prism({4.0f, 2.0f, 6.0f});
    int apexVertices = 0;
    for (const Vector3& p : prism->vertices()) {
        if (p.y > 0.99f) {
            EXPECT_NEAR(p.x, 0.0f, 1e-6f);
            ++apexVertices;
        }
    }
    EXPECT_GT(apexVertices, 0);
    EXPECT_EQ(prism->bounds(), Bounds(Vector3::zero, {4.0f, 2.0f, 6.0f}));
}

// A refused call must change nothing: one error is logged, and the earlier indices and the
// sub-mesh count stay. The valid quad set first is what each bad case is compared against.
TEST(Mesh, RefusesTrianglesThatDoNotFit) {
    LogCapture log;
    Mesh mesh("quad");
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2, 0, 2, 3}));

    struct Case {
        const char* name;
        std::vector<int> triangles;
        int subMesh;
    };
    const Case cases[] = {
        {"past the vertices", {0, 1, 4}, 0},
        {"negative index", {0, -1, 2}, 0},
        {"not whole triangles", {0, 1}, 0},
        {"negative sub-mesh", {0, 1, 2}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that the expected count of one belongs to this case alone.
        log.Clear();
        EXPECT_FALSE(mesh.SetTriangles(c.triangles, c.subMesh));
        EXPECT_EQ(log.Count(LogLevel::Error), 1);
        EXPECT_EQ(mesh.GetTriangles(0), (std::vector<int>{0, 1, 2, 0, 2, 3}));
        EXPECT_EQ(mesh.subMeshCount(), 1);
    }

    // Fewer vertices than the triangles need empties the sub-mesh rather than leaving it pointing outside.
    log.Clear();
    // Two vertices remain while the stored triangles reach index 3. The bounds still follow the
    // vertices although no triangle is left: (0,0,0) to (5,5,5) gives centre 2.5 and size 5.
    mesh.SetVertices({{0, 0, 0}, {5, 5, 5}});
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(mesh.bounds(), Bounds({2.5f, 2.5f, 2.5f}, {5, 5, 5}));
}

TEST(Mesh, SubMeshesAreKeptApartAndListedInOrder) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    // Filling sub-mesh 1 first creates an empty sub-mesh 0 below it, hence a count of 2.
    ASSERT_TRUE(mesh.SetTriangles({0, 2, 3}, 1));
    EXPECT_EQ(mesh.subMeshCount(), 2);
    EXPECT_TRUE(mesh.GetTriangles(0).empty());
    ASSERT_TRUE(mesh.SetTriangles({0, 1, 2}, 0));
    // The joined list goes by sub-mesh index, not by the order of the calls; asking for a sub-mesh
    // that does not exist gives an empty list.
    EXPECT_EQ(mesh.triangles(), (std::vector<int>{0, 1, 2, 0, 2, 3}));
    EXPECT_TRUE(mesh.GetTriangles(7).empty());
}

// For the first triangle (0,1,0) x (1,1,0) = (0,0,-1), which is back. The second lies in the same
// plane and winds the same way, so the corners they share get that same normal.
TEST(Mesh, RecalculatedNormalsFollowTheWinding) {
    Mesh mesh;
    mesh.SetVertices({{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}});
    mesh.SetTriangles({0, 1, 2, 0, 2, 3});
    mesh.RecalculateNormals();
    for (const Vector3& n : mesh.normals()) EXPECT_EQ(n, Vector3::back);
}

// Adding a shape returns its index, or -1 with an error when the offsets do not match the vertex
// count. A refused shape leaves no trace: the count stays 1 and its name is not found.
TEST(Mesh, BlendShapesNeedAnOffsetPerVertex) {
    LogCapture log;
    auto box = Mesh::Box(Vector3::one);
    const std::vector<Vector3> grow(box->vertices().size(), Vector3::up);
    EXPECT_EQ(box->AddBlendShape("Grow", grow), 0);
    EXPECT_EQ(box->AddBlendShape("Short", {Vector3::up}), -1);
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(box->blendShapeCount(), 1);
    EXPECT_EQ(box->GetBlendShapeIndex("Grow"), 0);
    EXPECT_EQ(box->GetBlendShapeIndex("Short"), -1);
    EXPECT_EQ(box->GetBlendShapeName(0), "Grow");
}

}  // namespace
}  // namespace engine
