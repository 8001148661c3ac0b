// Multicast callbacks: handlers run in the order added over a snapshot of the list, so changes made by a
// handler take effect from the next call; removal by token or by (object, member), the latest match first.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/events/Callback.h"

namespace engine {
namespace {

struct Listener {
    std::vector<std::string>* log;
    std::string name;
    void OnMerged(int level) { log->push_back(name + " merged " + std::to_string(level)); }
    void OnSpawn(int level) { log->push_back(name + " spawned " + std::to_string(level)); }
};

TEST(Callback, HandlersRunInTheOrderAdded) {
    std::vector<std::string> log;
    Callback<int> onMerged;
    Listener a{&log, "a"};
    onMerged.Add([&](int level) { log.push_back("lambda " + std::to_string(level)); });
    onMerged.Add(&a, &Listener::OnMerged);
    onMerged.Add([&](int) { log.push_back("last"); });
    onMerged(3);
    EXPECT_EQ(log, (std::vector<std::string>{"lambda 3", "a merged 3", "last"}));
    EXPECT_EQ(onMerged.Count(), 3u);
}

TEST(Callback, ChangesDuringACallTakeEffectFromTheNextCall) {
    std::vector<std::string> log;
    Callback<> onSpawn;
    Callback<>::Token second = 0;
    bool added = false;
    onSpawn.Add([&] {
        log.push_back("first");
        onSpawn.Remove(second);
        if (!std::exchange(added, true)) onSpawn.Add([&] { log.push_back("added"); });
    });
    second = onSpawn.Add([&] { log.push_back("second"); });
    onSpawn();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    log.clear();
    onSpawn();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "added"}));
}

TEST(Callback, AHandlerMayClearTheListItRunsFrom) {
    std::vector<std::string> log;
    Callback<> onDespawn;
    onDespawn.Add([&] {
        log.push_back("only");
        onDespawn.Clear();
        onDespawn.Add([&] { log.push_back("replacement"); });
    });
    onDespawn();
    onDespawn();
    EXPECT_EQ(log, (std::vector<std::string>{"only", "replacement"}));
}

TEST(Callback, RemoveByTokenTakesExactlyThatHandler) {
    std::vector<std::string> log;
    Callback<int> onMerged;
    auto first = onMerged.Add([&](int) { log.push_back("first"); });
    onMerged.Add([&](int) { log.push_back("second"); });
    EXPECT_TRUE(onMerged.Remove(first));
    EXPECT_FALSE(onMerged.Remove(first));
    EXPECT_FALSE(onMerged.Remove(12345));
    onMerged(1);
    EXPECT_EQ(log, (std::vector<std::string>{"second"}));
}

TEST(Callback, RemoveByObjectAndMemberTakesTheLatestMatch) {
    std::vector<std::string> log;
    Callback<int> onMerged;
    Listener a{&log, "a"};
    Listener b{&log, "b"};
    onMerged.Add(&a, &Listener::OnMerged);
    onMerged.Add([&](int) { log.push_back("between"); });
    onMerged.Add(&b, &Listener::OnMerged);
    onMerged.Add(&a, &Listener::OnSpawn);
    onMerged.Add(&a, &Listener::OnMerged);

    EXPECT_TRUE(onMerged.Remove(&a, &Listener::OnMerged));
    onMerged(2);
    EXPECT_EQ(log, (std::vector<std::string>{"a merged 2", "between", "b merged 2", "a spawned 2"}));

    log.clear();
    EXPECT_TRUE(onMerged.Remove(&a, &Listener::OnMerged));
    EXPECT_FALSE(onMerged.Remove(&a, &Listener::OnMerged));
    onMerged(4);
    EXPECT_EQ(log, (std::vector<std::string>{"between", "b merged 4", "a spawned 4"}));
}

// A behaviour that follows a long-lived callback and, like most, forgets to leave it.
struct Follower : Behaviour {
    std::vector<std::string>* log = nullptr;
    std::string tag;
    void OnReady(int value) { log->push_back(tag + " ready " + std::to_string(value)); }
};

// Owners destroyed awake, never woken (inactive object), with their object, or by an earlier handler of the
// same call: none is called again, and the freed object is never touched (the sanitizer build checks).
TEST(Callback, AMemberHandlerOfADestroyedObjectIsNeverCalled) {
    struct Case {
        const char* name;
        bool active;         // an inactive object's behaviour never wakes and gets no OnDestroy
        bool destroyObject;  // the whole object rather than the component
        bool duringTheCall;  // destroyed by the handler before it in the same call
    };
    const Case cases[] = {
        {"awake component", true, false, false},
        {"never woken component", false, false, false},
        {"never woken object", false, true, false},
        {"awake object", true, true, false},
        {"destroyed by an earlier handler", true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        std::vector<std::string> log;
        Callback<int> onReady;  // outlives the followers, as a class-wide callback does
        GameObject* object = GameObject::Create("Manager", nullptr, c.active);
        auto* follower = object->AddComponent<Follower>();
        follower->log = &log;
        follower->tag = "Manager";
        auto* other = GameObject::Create("Other")->AddComponent<Follower>();
        other->log = &log;
        other->tag = "Other";
        Object* doomed = c.destroyObject ? static_cast<Object*>(object) : follower;
        if (c.duringTheCall)
            onReady.Add([&](int) {
                if (doomed) Object::DestroyImmediate(std::exchange(doomed, nullptr));
            });
        onReady.Add(follower, &Follower::OnReady);
        onReady.Add(other, &Follower::OnReady);

        if (!c.duringTheCall) {
            Object::Destroy(doomed);
            runtime.Step();
            runtime.Step();  // the memory is gone by now
        }
        onReady(1);
        EXPECT_EQ(log, (std::vector<std::string>{"Other ready 1"}));
        EXPECT_EQ(onReady.Count(), c.duringTheCall ? 2u : 1u);

        log.clear();
        runtime.Step();
        onReady(2);
        EXPECT_EQ(log, (std::vector<std::string>{"Other ready 2"}));
        // Adding again drops the dead registration instead of keeping it for the run.
        onReady.Add([](int) {});
        EXPECT_FALSE(onReady.Remove(follower, &Follower::OnReady));
    }
}

}  // namespace
}  // namespace engine
