// The frame loop: how many fixed steps a frame owes, what deltaTime reads where, that objects may come and
// go while the lists that call them are being walked, and that a seed replays a run.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Random.h"
#include "engine/time/Time.h"
#include "tests/engine/core/Recorder.h"

namespace engine {
namespace {

class StepCounter : public Behaviour {
public:
    int steps = 0;
    std::vector<float> fixedDeltas;
    std::vector<float> frameDeltas;
    void FixedUpdate() override {
        ++steps;
        fixedDeltas.push_back(Time::deltaTime());
    }
    void Update() override { frameDeltas.push_back(Time::deltaTime()); }
};

TEST(Runtime, FixedStepsFollowScaledTimeUpToTheCap) {
    struct Case {
        const char* name;
        float timeScale;
        float frameTime;
        int frames;
        int expectedSteps;
    };
    const Case cases[] = {
        {"one second at 60 fps", 1.0f, 1.0f / 60.0f, 60, 50},
        {"half speed", 0.5f, 1.0f / 60.0f, 60, 25},
        {"ten times speed", 10.0f, 1.0f / 60.0f, 60, 500},
        {"paused", 0.0f, 1.0f / 60.0f, 60, 0},
        // A long frame counts as the maximum frame time: 0.3333 s owes 16 whole steps.
        {"one long frame", 1.0f, 1.0f, 1, 16},
        // 3.3 s of scaled time in one frame: capped to the 0.3333 s of steps a frame may run.
        {"long frame at ten times speed", 10.0f, 1.0f, 1, 16},
        {"sped-up slow frames", 10.0f, 0.1f, 3, 48},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Runtime runtime;
        auto* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
        runtime.Step(0.0f);  // Start
        counter->frameDeltas.clear();
        Time::SetTimeScale(c.timeScale);
        for (int i = 0; i < c.frames; ++i) runtime.Step(c.frameTime);
        EXPECT_EQ(counter->steps, c.expectedSteps);
        for (float d : counter->fixedDeltas) ASSERT_FLOAT_EQ(d, 0.02f);
        for (float d : counter->frameDeltas)
            ASSERT_FLOAT_EQ(d, std::min(c.frameTime, 0.3333333f) * c.timeScale);
    }
}

TEST(Runtime, StepsDroppedByTheCapAreNotOwedLater) {
    Runtime runtime;
    auto* counter = GameObject::Create("Counter")->AddComponent<StepCounter>();
    runtime.Step(0.0f);
    Time::SetTimeScale(10.0f);
    runtime.Step(1.0f);
    ASSERT_EQ(counter->steps, 16);
    Time::SetTimeScale(1.0f);
    runtime.Step(0.02f);
    EXPECT_EQ(counter->steps, 17);
}

// Every Update destroys one object and makes another, some of them disabled or deactivated on the way, so
// the update list is changed while it is walked; under the sanitizers a stale entry shows as a fault.
class Churner : public Behaviour {
public:
    static inline std::vector<Ref<GameObject>>* crowd = nullptr;
    static inline int updates = 0;
    void Update() override {
        ++updates;
        const int pick = Random::Range(0, static_cast<int>(crowd->size()));
        GameObject* victim = (*crowd)[static_cast<std::size_t>(pick)].get();
        if (!victim) return;  // destroyed at once earlier in this frame
        switch (Random::Range(0, 5)) {
            case 0:
                Object::Destroy(victim);
                break;
            case 1:
                Object::DestroyImmediate(victim);
                break;
            case 2:
                victim->SetActive(false);
                break;
            case 3:
                if (auto* b = victim->GetComponent<Churner>()) b->SetEnabled(!b->enabled());
                break;
            default:
                if (!transform()->IsChildOf(victim->transform())) victim->transform()->SetParent(transform());
                break;
        }
        if (crowd->size() >= 60) return;
        GameObject* born = GameObject::Create("Born");
        born->AddComponent<Churner>();
        crowd->push_back(born);
    }
};

TEST(Runtime, ObjectsMadeAndDestroyedDuringTheFrameAreSafe) {
    Runtime runtime(Runtime::Options{.seed = 5, .seeded = true});
    std::vector<Ref<GameObject>> crowd;
    Churner::crowd = &crowd;
    Churner::updates = 0;
    for (int i = 0; i < 20; ++i) {
        GameObject* o = GameObject::Create("Seed");
        o->AddComponent<Churner>();
        crowd.push_back(o);
    }
    for (int frame = 0; frame < 40; ++frame) {
        runtime.Step();
        // Churners pick victims by index; forget the ones that are gone so every pick is a live object.
        std::erase_if(crowd, [](const Ref<GameObject>& r) { return !r; });
        for (GameObject* o : runtime.AllObjects()) ASSERT_TRUE(o->IsAlive());
        if (crowd.empty()) break;
    }
    EXPECT_GT(Churner::updates, 100);
    Churner::crowd = nullptr;
}

TEST(Runtime, SameSeedDrawsTheSameRandomValues) {
    auto draws = [](std::uint64_t seed) {
        Runtime runtime(Runtime::Options{.seed = seed, .seeded = true});
        std::vector<float> out;
        for (int i = 0; i < 8; ++i) {
            out.push_back(static_cast<float>(Random::Range(0, 1000)));
            out.push_back(Random::Range(-1.0f, 1.0f));
        }
        return out;
    };
    EXPECT_EQ(draws(1234), draws(1234));
}

// Engine hooks may add and remove hooks, themselves included, while their phase runs: a removed hook is
// never called again, one added starts with the next run of its phase, and one removed between frames lets
// go of what it holds at once.
TEST(Runtime, HooksAddedOrRemovedWhileTheirPhaseRunsTakeEffectSafely) {
    Runtime rt;
    std::vector<std::string> calls;
    std::uint64_t self = 0;
    self = rt.AddHook(FramePhase::Tweens, [&] {
        calls.push_back("once");
        rt.RemoveHook(self);
        rt.AddHook(FramePhase::Tweens, [&] { calls.push_back("added"); });
    });
    rt.AddHook(FramePhase::Tweens, [&] { calls.push_back("steady"); });
    rt.RunFrames(2);
    EXPECT_EQ(calls, (std::vector<std::string>{"once", "steady", "steady", "added"}));

    auto held = std::make_shared<int>(0);
    const std::uint64_t holder = rt.AddHook(FramePhase::Render, [held] {});
    rt.RunFrames(1);
    rt.RemoveHook(holder);
    EXPECT_EQ(held.use_count(), 1);
}

}  // namespace
}  // namespace engine
