// The navigation stand-in: each rebuild is counted and takes in exactly the area markers active at that
// moment.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"

namespace engine {
namespace {

TEST(NavMeshSurface, ARebuildCountsTheMarkersActiveAtThatMoment) {
    Runtime rt;
    auto* surface = GameObject::Create("Ground")->AddComponent<NavMeshSurface>();
    GameObject* zone = GameObject::Create("Zone");
    auto* open = GameObject::Create("Open", zone->transform())->AddComponent<NavMeshModifier>();
    GameObject* closed = GameObject::Create("Closed", zone->transform());
    closed->AddComponent<NavMeshModifier>();
    closed->SetActive(false);
    auto* disabled = GameObject::Create("Disabled")->AddComponent<NavMeshModifier>();
    disabled->SetEnabled(false);

    surface->BuildNavMesh();
    EXPECT_EQ(surface->buildCount(), 1);
    EXPECT_EQ(surface->builtModifiers(), std::vector<const NavMeshModifier*>{open});

    zone->SetActive(false);
    surface->BuildNavMesh();
    EXPECT_EQ(surface->buildCount(), 2);
    EXPECT_TRUE(surface->builtModifiers().empty());
}

}  // namespace
}  // namespace engine
