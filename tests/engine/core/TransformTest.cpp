// Placement in the hierarchy: world pose composed through parents, re-parenting that keeps the world pose or
// the local one, sibling order and lookup by path.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << actual;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << actual;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << actual;
}

void ExpectSameRotation(const Quaternion& actual, const Quaternion& expected) {
    EXPECT_NEAR(std::abs(Quaternion::Dot(actual, expected)), 1.0f, 1e-5f) << actual << " vs " << expected;
}

// A crane: base at x=10 turned a quarter to the right and doubled in size, an arm on it, a hook on the arm.
struct Crane {
    Transform* base;
    Transform* arm;
    Transform* hook;
    Crane() {
        base = GameObject::Create("Base")->transform();
        base->SetLocalPosition({10, 0, 0});
        base->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        base->SetLocalScale({2, 2, 2});
        arm = GameObject::Create("Arm", base)->transform();
        arm->SetLocalPosition({1, 0, 0});
        arm->SetLocalRotation(Quaternion::Euler(0, 90, 0));
        hook = GameObject::Create("Hook", arm)->transform();
        hook->SetLocalPosition({0, 0, 1});
        hook->SetLocalScale({1, 3, 1});
    }
};

TEST(Transform, WorldPoseComposesThroughParents) {
    Runtime runtime;
    Crane crane;
    ExpectNear(crane.arm->position(), {10, 0, -2});
    ExpectSameRotation(crane.arm->rotation(), Quaternion::Euler(0, 180, 0));
    ExpectNear(crane.arm->forward(), {0, 0, -1});
    // The hook hangs one unit along the arm's forward, scaled by the base.
    ExpectNear(crane.hook->position(), {10, 0, -4});
    ExpectNear(crane.hook->lossyScale(), {2, 6, 2});

    crane.hook->SetPosition({10, 0, -6});
    ExpectNear(crane.hook->localPosition(), {0, 0, 2});
    crane.hook->SetRotation(Quaternion::identity);
    ExpectSameRotation(crane.hook->localRotation(), Quaternion::Euler(0, 180, 0));
    ExpectNear(crane.arm->InverseTransformPoint(crane.arm->TransformPoint({1, 2, 3})), {1, 2, 3});
}

// World poses are kept between reads; every way a pose can change above a transform must reach it. Each
// case reads the hook first (so its pose is kept), changes something, and expects the hook where a crane
// built that way from scratch puts it.
TEST(Transform, AKeptWorldPoseFollowsEveryChangeAboveIt) {
    Runtime runtime;
    struct Case {
        const char* what;
        std::function<void(Crane&)> change;
    };
    const std::vector<Case> cases = {
        {"base moved",
         [](Crane& c) {
             c.base->SetLocalPosition({0, 5, 0});
         }},
        {"base moved in the world",
         [](Crane& c) {
             c.base->SetPosition({-3, 1, 2});
         }},
        {"base turned", [](Crane& c) { c.base->SetLocalRotation(Quaternion::Euler(0, -90, 0)); }},
        {"base turned in the world", [](Crane& c) { c.base->SetRotation(Quaternion::Euler(30, 0, 0)); }},
        {"base turned by degrees",
         [](Crane& c) {
             c.base->Rotate({0, 45, 0});
         }},
        {"base turned by angles",
         [](Crane& c) {
             c.base->SetLocalEulerAngles({0, 10, 0});
         }},
        {"base rescaled",
         [](Crane& c) {
             c.base->SetLocalScale({1, 1, 1});
         }},
        {"arm moved",
         [](Crane& c) {
             c.arm->SetLocalPosition({4, 0, 0});
         }},
        {"arm moved onto the world", [](Crane& c) { c.arm->SetParent(nullptr, false); }},
        {"arm hung under a new post",
         [](Crane& c) { c.arm->SetParent(GameObject::Create("Post")->transform(), false); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Crane kept;
        Crane fresh;
        (void)kept.hook->position();
        const std::uint32_t stamp = kept.hook->poseStamp();
        c.change(kept);
        c.change(fresh);
        EXPECT_NE(kept.hook->poseStamp(), stamp);
        // The fresh crane is read for the first time only now.
        ExpectNear(kept.hook->position(), fresh.hook->position());
        ExpectSameRotation(kept.hook->rotation(), fresh.hook->rotation());
        ExpectNear(kept.hook->lossyScale(), fresh.hook->lossyScale());
    }
}

// Readers skip their work while a stamp stays put, so it must move with every change, however many come
// between two reads, and never without one.
TEST(Transform, APoseStampMovesWithEveryChangeAndOnlyThen) {
    Runtime runtime;
    Crane crane;
    const std::uint32_t hook = crane.hook->poseStamp();
    const std::uint32_t arm = crane.arm->poseStamp();
    (void)crane.hook->position();
    (void)crane.base->rotation();
    EXPECT_EQ(crane.hook->poseStamp(), hook);
    crane.hook->SetLocalPosition({0, 1, 1});
    EXPECT_NE(crane.hook->poseStamp(), hook);
    EXPECT_EQ(crane.arm->poseStamp(), arm) << "a change below is not a change above";

    // Two changes with no read between: the stamp noted after the first still tells of the second.
    const std::uint32_t base = crane.base->poseStamp();
    crane.base->SetLocalPosition({1, 0, 0});
    const std::uint32_t afterFirst = crane.base->poseStamp();
    const std::uint32_t hookAfterFirst = crane.hook->poseStamp();
    EXPECT_NE(afterFirst, base);
    crane.base->SetLocalPosition({2, 0, 0});
    EXPECT_NE(crane.base->poseStamp(), afterFirst);
    EXPECT_NE(crane.hook->poseStamp(), hookAfterFirst);
}

TEST(Transform, SetParentKeepsTheWorldPoseOrTheLocalOne) {
    Runtime runtime;
    {
        Crane crane;
        Transform* load = GameObject::Create("Load")->transform();
        load->SetLocalPosition({3, 4, 5});
        load->SetLocalRotation(Quaternion::Euler(0, 45, 0));
        load->SetParent(crane.arm, true);
        EXPECT_EQ(load->parent(), crane.arm);
        ExpectNear(load->position(), {3, 4, 5});
        ExpectSameRotation(load->rotation(), Quaternion::Euler(0, 45, 0));
        ExpectNear(load->lossyScale(), {1, 1, 1});
        ExpectNear(load->localScale(), {0.5f, 0.5f, 0.5f});
        load->SetParent(nullptr, true);
        ExpectNear(load->position(), {3, 4, 5});
        ExpectNear(load->localScale(), {1, 1, 1});
    }
    {
        Crane crane;
        Transform* load = GameObject::Create("Load")->transform();
        load->SetLocalPosition({0, 0, 1});
        load->SetParent(crane.arm, false);
        ExpectNear(load->localPosition(), {0, 0, 1});
        ExpectNear(load->position(), crane.hook->position());
    }
}

TEST(Transform, SetParentRefusesItsOwnDescendant) {
    LogCapture capture;
    Runtime runtime;
    Crane crane;
    crane.base->SetParent(crane.hook);
    EXPECT_EQ(crane.base->parent(), nullptr);
    EXPECT_EQ(crane.hook->parent(), crane.arm);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

TEST(Transform, SiblingOrderCanBeChanged) {
    Runtime runtime;
    Transform* shelf = GameObject::Create("Shelf")->transform();
    Transform* a = GameObject::Create("A", shelf)->transform();
    Transform* b = GameObject::Create("B", shelf)->transform();
    Transform* c = GameObject::Create("C", shelf)->transform();
    auto order = [&] {
        std::string out;
        for (int i = 0; i < shelf->childCount(); ++i) out += shelf->GetChild(i)->gameObject()->name();
        return out;
    };
    EXPECT_EQ(order(), "ABC");
    EXPECT_EQ(c->GetSiblingIndex(), 2);
    c->SetAsFirstSibling();
    EXPECT_EQ(order(), "CAB");
    EXPECT_EQ(c->GetSiblingIndex(), 0);
    EXPECT_EQ(a->GetSiblingIndex(), 1);
    c->SetAsLastSibling();
    EXPECT_EQ(order(), "ABC");
    b->SetSiblingIndex(0);
    EXPECT_EQ(order(), "BAC");
    a->SetSiblingIndex(99);
    EXPECT_EQ(order(), "BCA");

    // Roots are ordered in their scene the same way.
    Transform* other = GameObject::Create("Other")->transform();
    EXPECT_EQ(other->GetSiblingIndex(), 1);
    other->SetAsFirstSibling();
    EXPECT_EQ(SceneManager::GetActiveScene()->GetRootGameObjects().front(), other->gameObject());
    EXPECT_EQ(shelf->GetSiblingIndex(), 1);
}

TEST(Transform, FindFollowsAPathOfChildNames) {
    Runtime runtime;
    Crane crane;
    GameObject::Create("Cable", crane.arm);
    EXPECT_EQ(crane.base->Find("Arm"), crane.arm);
    EXPECT_EQ(crane.base->Find("Arm/Hook"), crane.hook);
    EXPECT_EQ(crane.base->Find("Hook"), nullptr);  // only direct children by name
    EXPECT_EQ(crane.base->Find("Arm/Rope"), nullptr);
    EXPECT_EQ(crane.base->Find("Arm/Cable")->parent(), crane.arm);
    EXPECT_EQ(crane.hook->root(), crane.base);
}

}  // namespace
}  // namespace engine
