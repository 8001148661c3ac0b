// Destroying objects and components, and the weak references game code keeps to them: a Ref reads null
// once its object is gone, after the frame for Destroy, at once for DestroyImmediate and scene unloads.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/Recorder.h"

namespace engine {
namespace {

using test::CallLog;
using test::MakeRecorded;
using test::Recorder;

TEST(Object, DestroyTakesEffectAtTheEndOfTheFrame) {
    CallLog log;
    Runtime runtime;
    Recorder* killer = MakeRecorded(log, "Killer");
    Recorder* target = MakeRecorded(log, "Target");
    Ref<GameObject> object = target->gameObject();
    Ref<Recorder> behaviour = target;
    Ref<Transform> transform = target->transform();
    bool liveDuringFrame = false;
    killer->onUpdate = [&] {
        Object::Destroy(target->gameObject());
        liveDuringFrame = object && behaviour && object->GetComponent<Recorder>() == target;
    };
    killer->onLateUpdate = [&] { liveDuringFrame = liveDuringFrame && object && behaviour; };
    runtime.Step();
    EXPECT_TRUE(liveDuringFrame);
    EXPECT_FALSE(object);
    EXPECT_FALSE(behaviour);
    EXPECT_FALSE(transform);
    EXPECT_EQ(object.get(), nullptr);
    EXPECT_EQ(runtime.AllObjects().size(), 1u);
}

TEST(Object, DestroyImmediateAndSceneUnloadClearRefsAtOnce) {
    CallLog log;
    Runtime runtime;
    SceneManager::Register("Level", [&log](Scene&) { MakeRecorded(log, "InLevel"); });
    SceneManager::LoadScene("Level");
    Ref<GameObject> inLevel = SceneManager::GetSceneByName("Level")->GetRootGameObjects().at(0);
    Recorder* loose = MakeRecorded(log, "Loose", inLevel->transform());
    Ref<Recorder> looseRef = loose;
    Recorder* other = MakeRecorded(log, "Other");
    Ref<GameObject> otherRef = other->gameObject();
    runtime.Step();

    Object::DestroyImmediate(other->gameObject());
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(log.back(), "Other.OnDestroy");

    ASSERT_TRUE(SceneManager::UnloadScene("Level"));
    EXPECT_FALSE(inLevel);
    EXPECT_FALSE(looseRef);
    runtime.Step();
}

TEST(Object, DestroyingOneComponentLeavesItsObject) {
    CallLog log;
    Runtime runtime;
    Recorder* first = MakeRecorded(log, "Crate");
    Recorder* second = first->gameObject()->AddComponent<Recorder>(&log);
    first->recordFixedUpdate = second->recordFixedUpdate = false;
    Ref<Recorder> firstRef = first;
    runtime.Step();
    log.clear();
    Object::Destroy(first);
    runtime.Step();
    EXPECT_FALSE(firstRef);
    EXPECT_EQ(second->gameObject()->GetComponent<Recorder>(), second);
    EXPECT_EQ(second->gameObject()->GetComponents<Recorder>().size(), 1u);
    EXPECT_TRUE(second->isActiveAndEnabled());
    // The destroyed one's last frame, then only the survivor.
    EXPECT_EQ(log, (CallLog{"Crate.Update", "Crate.Update", "Crate.LateUpdate", "Crate.LateUpdate",
                            "Crate.OnDisable", "Crate.OnDestroy"}));
}

// Lookups are kept between calls, so each change to what an object holds must show in the next one: a
// kept "none" after an add, a kept answer after it is destroyed, and interfaces as well as classes.
TEST(Object, GetComponentAnswersFollowAddsAndDestroys) {
    struct Marker : Component {};
    struct Other : Behaviour {};
    Runtime runtime;
    GameObject* crate = GameObject::Create("Crate");
    EXPECT_EQ(crate->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(crate->GetComponent<Behaviour>(), nullptr);
    auto* first = crate->AddComponent<Marker>();
    auto* other = crate->AddComponent<Other>();
    EXPECT_EQ(crate->GetComponent<Marker>(), first);
    EXPECT_EQ(crate->GetComponent<Behaviour>(), other);
    auto* second = crate->AddComponent<Marker>();
    EXPECT_EQ(crate->GetComponent<Marker>(), first) << "the first one still answers";

    Object::DestroyImmediate(first);
    EXPECT_EQ(crate->GetComponent<Marker>(), second);
    Object::Destroy(second);
    runtime.Step();
    EXPECT_EQ(crate->GetComponent<Marker>(), nullptr);
    EXPECT_EQ(crate->GetComponent<Component>(), crate->transform());
}

TEST(Object, TheTransformCannotBeDestroyedAlone) {
    LogCapture capture;
    Runtime runtime;
    GameObject* crate = GameObject::Create("Crate");
    Object::DestroyImmediate(crate->transform());
    EXPECT_TRUE(crate->transform()->IsAlive());
    EXPECT_TRUE(capture.Contains("Crate"));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
}

// A destroy asked for while the frame's destroys run lands in the next frame's list; if its target dies
// with its object meanwhile, that list must not keep the freed pointer.
TEST(Object, DestroyRequestedFromOnDestroyOfTheSameObjectIsSafe) {
    CallLog log;
    Runtime runtime;
    Recorder* first = MakeRecorded(log, "Crate");
    Recorder* second = first->gameObject()->AddComponent<Recorder>(&log);
    first->onDestroy = [second] { Object::Destroy(second); };
    Object::Destroy(first->gameObject());
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Crate.OnDestroy"), 2);
}

// Detaching a child or making one from OnDestroy, as effects that want to outlive their owner do: the tree
// as it stands goes as a whole, and nothing of it is left behind pointing at freed memory.
TEST(Object, CallbacksOfADyingTreeCannotKeepPartsOfIt) {
    CallLog log;
    LogCapture capture;
    Runtime runtime;
    Recorder* crane = MakeRecorded(log, "Crane");
    Recorder* trail = MakeRecorded(log, "Trail", crane->transform());
    crane->recordFixedUpdate = trail->recordFixedUpdate = false;
    Ref<GameObject> spark;
    trail->onDestroy = [&] {
        trail->transform()->SetParent(nullptr);
        spark = GameObject::Create("Spark", crane->transform());
        spark->AddComponent<Recorder>(&log);
    };
    Ref<Recorder> trailRef = trail;
    runtime.Step();
    log.clear();
    Object::Destroy(crane->gameObject());
    runtime.Step();
    EXPECT_FALSE(trailRef);
    EXPECT_FALSE(spark);
    EXPECT_EQ(log, (CallLog{"Crane.Update", "Trail.Update", "Crane.LateUpdate", "Trail.LateUpdate",
                            "Crane.OnDisable", "Trail.OnDisable", "Crane.OnDestroy", "Trail.OnDestroy"}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);  // the refused move
    EXPECT_TRUE(runtime.AllObjects().empty());
    EXPECT_TRUE(SceneManager::GetActiveScene()->GetRootGameObjects().empty());
    runtime.Step();
}

}  // namespace
}  // namespace engine
