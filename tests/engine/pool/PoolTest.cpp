// The pool hands out template objects, takes them back asleep and reuses them with their state.
#include "engine/pool/Pool.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Reuse is made visible by a Counter that the worker template puts on each copy: its counts stay
// with the object while it sleeps in the pool, so a test can tell a reused copy from a new one.
// Tests spawn from the template, despawn, and then look at the object, at CountDespawned or at the
// next spawn. Enable and disable calls also go to this shared log, which outlives a single test
// and is therefore cleared in SetUp.
std::vector<std::string> g_log;

// Awake runs once in a component's life and OnEnable at each activation, so awakes 1 with enables
// 2 means one component used twice, while a new copy shows 1 and 1.
struct Counter : Behaviour {
    int enables = 0;
    int awakes = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override {
        ++enables;
        g_log.push_back("enable");
    }
    void OnDisable() override { g_log.push_back("disable"); }
};

class PoolTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    Runtime rt;
    // The pool is asked by this template's address, so the same object has to be passed to Spawn
    // and CountDespawned.
    Template worker{"Worker", [](GameObject& root) { root.AddComponent<Counter>(); }};
};

TEST_F(PoolTest, ReusesADespawnedObjectWithItsComponentsAndState) {
    GameObject* first = Pool::Spawn(&worker, Vector3(1, 0, 0), Quaternion::identity);
    Counter* counter = first->GetComponent<Counter>();
    ASSERT_NE(counter, nullptr);
    EXPECT_TRUE(Pool::IsSpawned(first));

    // Drops the enable logged by the spawn, so what follows comes from Despawn alone. No frame is
    // stepped in between, so a disable put off to a later frame would be missed.
    g_log.clear();
    Pool::Despawn(first);
    EXPECT_EQ(g_log, (std::vector<std::string>{"disable"}));  // inside the call
    EXPECT_FALSE(first->activeSelf());
    EXPECT_FALSE(Pool::IsSpawned(first));
    EXPECT_EQ(Pool::CountDespawned(&worker), 1);

    GameObject* second = Pool::Spawn(&worker, Vector3(0, 0, 5), Quaternion::identity);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->GetComponent<Counter>(), counter);
    EXPECT_EQ(counter->awakes, 1);
    // One enable comes from each spawn, with no extra one while the object slept.
    EXPECT_EQ(counter->enables, 2);
    EXPECT_FLOAT_EQ(second->transform()->position().z, 5.0f);
    EXPECT_EQ(second->scene(), SceneManager::GetActiveScene());
}

TEST_F(PoolTest, DelayedDespawnWaitsForScaledTime) {
    GameObject* object = Pool::Spawn(&worker, Vector3::zero, Quaternion::identity);
    Pool::Despawn(object, 0.5f);
    // At 60 frames a second the delay of 0.5 is 30 frames: 20 frames are about 0.33 seconds, still
    // too early, and 32 are about 0.53, just past it.
    rt.RunFrames(20);
    EXPECT_TRUE(object->activeSelf());
    rt.RunFrames(12);
    EXPECT_FALSE(object->activeSelf());
    EXPECT_EQ(Pool::CountDespawned(&worker), 1);
}

TEST_F(PoolTest, DetachedOrForeignObjectsAreDestroyedOnDespawn) {
    GameObject* detached = Pool::Spawn(&worker, Vector3::zero, Quaternion::identity);
    Pool::Detach(detached);
    // A Ref tests false once its object is destroyed, where the raw pointer would be left
    // dangling.
    Ref<GameObject> detachedRef = detached;
    Pool::Despawn(detached);

    Ref<GameObject> foreign = GameObject::Create("Foreign");
    Pool::Despawn(foreign.get());
    // Destruction is completed by the frame step, so the references are checked only after it.
    rt.Step();
    EXPECT_FALSE(detachedRef);
    EXPECT_FALSE(foreign);
    EXPECT_EQ(Pool::CountDespawned(&worker), 0);
}

TEST_F(PoolTest, SpawnUnderParentUsesTheTemplatesLocalPose) {
    // This overload of Spawn takes no pose. The template's position counts as local to the parent,
    // so (0, 2, 0) under a parent at (10, 0, 0) ends at (10, 2, 0) in the world.
    worker.position = Vector3(0, 2, 0);
    GameObject* parent = GameObject::Create("Parent");
    parent->transform()->SetPosition(Vector3(10, 0, 0));
    GameObject* child = Pool::Spawn(&worker, parent->transform());
    EXPECT_EQ(child->transform()->parent(), parent->transform());
    EXPECT_FLOAT_EQ(child->transform()->position().x, 10.0f);
    EXPECT_FLOAT_EQ(child->transform()->position().y, 2.0f);
}

TEST_F(PoolTest, ASpawnedObjectGoesWithItsSceneAndIsNotReused) {
    SceneManager::Register("Level", [](Scene&) {});
    Scene* level = SceneManager::LoadScene("Level");
    // Spawned objects go to the active scene, so Level has to be active before the spawn for the
    // unload to take the object with it.
    SceneManager::SetActiveScene(level);
    Ref<GameObject> spawned = Pool::Spawn(&worker, Vector3::zero, Quaternion::identity);
    SceneManager::UnloadScene(level);
    EXPECT_FALSE(spawned);
    rt.Step();
    // The earlier copy died with its scene without being despawned; the pool must make a live one
    // rather than return it.
    GameObject* fresh = Pool::Spawn(&worker, Vector3::zero, Quaternion::identity);
    EXPECT_TRUE(fresh->activeInHierarchy());
    EXPECT_EQ(fresh->GetComponent<Counter>()->awakes, 1);
}

TEST_F(PoolTest, SpawnComponentHandsOutTheCopysComponentAndTakesBackACopyWithout) {
    Counter* first = Pool::SpawnComponent<Counter>(&worker, Vector3(1, 0, 0), Quaternion::identity);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->transform()->position(), Vector3(1, 0, 0));
    Pool::Despawn(first->gameObject());
    Counter* again = Pool::SpawnComponent<Counter>(&worker, Vector3(2, 0, 0), Quaternion::identity);
    EXPECT_EQ(again, first);
    EXPECT_EQ(again->enables, 2);

    // The component it handed out is gone: the next spawn looks again.
    Pool::Despawn(again->gameObject());
    // Taken before the component is destroyed, because the component can no longer be asked for
    // its object afterwards.
    GameObject* object = again->gameObject();
    Object::Destroy(again);
    rt.Step();
    // The sleeping object stays in the pool with a different Counter, so a component pointer
    // remembered from the earlier spawn would be stale.
    object->AddComponent<Counter>();
    Counter* replaced = Pool::SpawnComponent<Counter>(&worker, Vector3::zero, Quaternion::identity);
    ASSERT_NE(replaced, nullptr);
    EXPECT_EQ(replaced->gameObject(), object);
    EXPECT_NE(replaced->enables, 2);

    Template bare{"Bare", [](GameObject&) {}};
    // The caller gets null and so has no handle to despawn the copy with; the pool has to take it
    // back itself.
    EXPECT_EQ(Pool::SpawnComponent<Counter>(&bare, Vector3::zero, Quaternion::identity), nullptr);
    EXPECT_EQ(Pool::CountDespawned(&bare), 1) << "the copy without one went straight back";
}

}  // namespace
}  // namespace engine
