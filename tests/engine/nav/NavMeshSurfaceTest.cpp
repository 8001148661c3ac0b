// The navigation mesh: a rebuild counts exactly the area markers active at that moment, carves obstacles
// out of the walkable ground with the agent's radius kept off them, and replaces the mesh it had.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {
namespace {

// Builds small scenes of area markers inside a running Runtime, bakes them with BuildNavMesh and
// asks the surface what came out. Two tests attach bare markers and compare the list the bake
// used; the other two lay out a yard and a wall with Box and probe the ground by point and by
// path. Each change to a scene is followed by another BuildNavMesh before the next check. The
// build count is per surface, while the generation is read from the class, so the two are checked
// separately.
NavMeshModifier* Box(const char* name, int area, const Vector3& position, const Vector3& size,
                     Transform* parent = nullptr) {
    GameObject* object = GameObject::Create(name, parent);
    object->transform()->SetPosition(position);
    auto* box = object->AddComponent<NavMeshModifier>();
    box->area = area;
    box->size = size;
    return box;
}

TEST(NavMeshSurface, ARebuildCountsTheMarkersActiveAtThatMoment) {
    Runtime rt;
    auto* surface = GameObject::Create("Ground")->AddComponent<NavMeshSurface>();
    GameObject* zone = GameObject::Create("Zone");
    // The one marker expected in the first bake: its object, its parent and the component are all
    // on. The other two each fail a different condition, an inactive object and a disabled
    // component.
    auto* open = GameObject::Create("Open", zone->transform())->AddComponent<NavMeshModifier>();
    GameObject* closed = GameObject::Create("Closed", zone->transform());
    closed->AddComponent<NavMeshModifier>();
    closed->SetActive(false);
    auto* disabled = GameObject::Create("Disabled")->AddComponent<NavMeshModifier>();
    disabled->SetEnabled(false);

    surface->BuildNavMesh();
    EXPECT_EQ(surface->buildCount(), 1);
    EXPECT_EQ(surface->builtModifiers(), std::vector<const NavMeshModifier*>{open});

    // Open's own flag is untouched here; it drops out because its parent is inactive. The bake
    // still counts as the second one although it leaves no mesh.
    zone->SetActive(false);
    surface->BuildNavMesh();
    EXPECT_EQ(surface->buildCount(), 2);
    EXPECT_TRUE(surface->builtModifiers().empty());
    EXPECT_FALSE(surface->hasMesh()) << "nothing walkable is left";
}

// The boxes go into the mesh in the scene's order, whatever order they were made in, and a destroyed one
// is gone from the next rebuild.
TEST(NavMeshSurface, ARebuildTakesTheMarkersInTheScenesOrder) {
    Runtime rt;
    auto* surface = GameObject::Create("Ground")->AddComponent<NavMeshSurface>();
    GameObject* first = GameObject::Create("First");
    GameObject* second = GameObject::Create("Second");
    // The markers are added to Second before First, so creation order would give late, early,
    // alsoEarly. The expected list follows the objects' order instead, and on one object the order
    // in which its components were added.
    auto* late = second->AddComponent<NavMeshModifier>();
    auto* early = first->AddComponent<NavMeshModifier>();
    auto* alsoEarly = first->AddComponent<NavMeshModifier>();
    surface->BuildNavMesh();
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments.
    EXPECT_EQ(surface->builtModifiers(), (std::vector<const NavMeshModifier*>{early, alsoEarly, late}));

    Object::Destroy(alsoEarly);
    // A frame runs between Destroy and the rebuild, so this covers a marker whose destruction has
    // been through a Step, not a rebuild within the same frame.
    rt.Step();
    surface->BuildNavMesh();
    EXPECT_EQ(surface->builtModifiers(), (std::vector<const NavMeshModifier*>{early, late}));
}

TEST(NavMeshSurface, ObstaclesAreCarvedOutWithTheAgentsRadiusAndARebuildReplacesTheMesh) {
    Runtime rt;
    auto* surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
    // The yard covers -10 to 10 in x and z with its top face at y = 0.1. The wall fills x from -1
    // to 1 along the full depth, and the island starts at z = 27, leaving a gap of 17.
    Box("Yard", NavMeshModifier::kWalkable, {0, 0, 0}, {20, 0.2f, 20});
    NavMeshModifier* wall = Box("Wall", NavMeshModifier::kNotWalkable, {0, 0, 0}, {2, 2, 20});
    Box("Island", NavMeshModifier::kWalkable, {0, 0, 30}, {6, 0.2f, 6});
    surface->BuildNavMesh();
    ASSERT_TRUE(surface->hasMesh());

    // The reach is small on purpose: a wide search from inside the wall could find the ground
    // beside it and hide a missing carve. The first query multiplies it by ten because it starts
    // 0.4 above the ground.
    const Vector3 near{0.15f, 0.3f, 0.15f};
    std::uint64_t polygon = 0;
    Vector3 point;
    ASSERT_TRUE(surface->FindNearest({-4, 0.5f, 3}, near * 10.0f, polygon, point));
    EXPECT_NEAR(point.y, 0.1f, 0.03f) << "the mesh lies on the yard's top face";
    EXPECT_FALSE(surface->FindNearest({0, 0.1f, 0}, near, polygon, point)) << "inside the wall";
    // The wall's face is at x = 1, so this point is only 0.05 clear of it, while the next one, at
    // 0.6 clear, must find ground.
    EXPECT_FALSE(surface->FindNearest({1.05f, 0.1f, 0}, near, polygon, point)) << "within the radius of it";
    EXPECT_TRUE(surface->FindNearest({1.6f, 0.1f, 0}, near, polygon, point));

    EXPECT_FALSE(surface->IsReachable({-5, 0, 0}, {5, 0, 0})) << "the wall spans the whole yard";
    EXPECT_FALSE(surface->IsReachable({5, 0, 0}, {0, 0, 30})) << "the island is apart";
    // Nothing moved: the rebuild counts, the mesh stays.
    const auto generation = NavMeshSurface::Generation();
    surface->BuildNavMesh();
    EXPECT_EQ(NavMeshSurface::Generation(), generation);
    EXPECT_EQ(surface->buildCount(), 2);

    wall->gameObject()->SetActive(false);
    surface->BuildNavMesh();
    // Taking the wall away changes what is baked, so this rebuild must bring a new generation,
    // unlike the one before it.
    EXPECT_NE(NavMeshSurface::Generation(), generation);
    EXPECT_TRUE(surface->IsReachable({-5, 0, 0}, {5, 0, 0}));
    EXPECT_TRUE(surface->FindNearest({0, 0.1f, 0}, near, polygon, point));
}

// Yards seen before come back from the kept meshes: each layout must give its own mesh, however often the
// layouts take turns, on this surface or a new one.
TEST(NavMeshSurface, AYardBuiltAgainGetsTheMeshOfThatYardAndNoOther) {
    Runtime rt;
    auto* surface = GameObject::Create("Surface")->AddComponent<NavMeshSurface>();
    Box("Yard", NavMeshModifier::kWalkable, {0, 0, 0}, {20, 0.2f, 20});
    NavMeshModifier* wall = Box("Wall", NavMeshModifier::kNotWalkable, {0, 0, 0}, {2, 2, 20});
    const Vector3 near{0.15f, 0.3f, 0.15f};
    std::uint64_t polygon = 0;
    Vector3 point;
    // True only if the two sides are cut off from each other and the middle has no ground. It
    // writes to the shared polygon and point, whose values are not used afterwards.
    auto walled = [&](NavMeshSurface* s) {
        return !s->IsReachable({-5, 0, 0}, {5, 0, 0}) && !s->FindNearest({0, 0.1f, 0}, near, polygon, point);
    };
    surface->BuildNavMesh();
    ASSERT_TRUE(walled(surface));
    // The first bake of this layout sets the count that every later bake of it has to match.
    const int walledPolygons = surface->polygonCount();

    for (int round = 0; round < 3; ++round) {
        wall->transform()->SetPosition({6, 0, 0});  // still across the yard, but off its middle
        surface->BuildNavMesh();
        // The moved wall covers x from 5 to 7, so the path to x = 5 used by walled would end right
        // at its face. Two points tell the layouts apart instead: the middle is open and x = 6 is
        // not.
        EXPECT_TRUE(surface->FindNearest({0, 0.1f, 0}, near, polygon, point)) << round;
        EXPECT_FALSE(surface->FindNearest({6, 0.1f, 0}, near, polygon, point)) << round;

        wall->transform()->SetPosition({0, 0, 0});
        surface->BuildNavMesh();
        EXPECT_TRUE(walled(surface)) << round;
        EXPECT_EQ(surface->polygonCount(), walledPolygons) << round;
    }

    wall->gameObject()->SetActive(false);
    // A second surface starts with no mesh of its own. It first bakes the yard without a wall, a
    // layout not built before in this test, then the walled one that the other surface has built
    // repeatedly.
    auto* fresh = GameObject::Create("Fresh")->AddComponent<NavMeshSurface>();
    fresh->BuildNavMesh();
    EXPECT_TRUE(fresh->IsReachable({-5, 0, 0}, {5, 0, 0}));
    wall->gameObject()->SetActive(true);
    fresh->BuildNavMesh();
    EXPECT_TRUE(walled(fresh));
    EXPECT_EQ(fresh->polygonCount(), walledPolygons);
}

}  // namespace
}  // namespace engine
