// The interface's attention-grabbers: each plays on enable unless told not to, its public operation plays
// once either way, an empty or stale target list plays nothing, the endless form restarts every period of
// game time, and destroying the object mid-play stops its routine and drops its tweens.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "interface/PunchScale.h"
#include "interface/PunchUI.h"
#include "interface/ShakeUI.h"
#include "interface/SizeDeltaUI.h"

namespace Game::test {
namespace {

using engine::ui::RectTransform;

// One member under test: how to add it to an object with a target, switch its repetition, play it on
// demand and read how far its target has moved from rest.
struct Member {
    // Labels the failures of one member through SCOPED_TRACE and also names the object that Make()
    // builds.
    std::string name;
    // Called while the object is still inactive, so the target list is filled before the component
    // is first enabled.
    std::function<UiTweenBehaviour*(engine::GameObject&, RectTransform*)> add;
    // Each class has its own name for the repeat flag, its play operation and its target list, so
    // these wrappers cast the shared base back to the concrete type. A row's casts hold only for
    // the object its own add() made.
    std::function<void(UiTweenBehaviour*, bool)> repeat;
    std::function<void(UiTweenBehaviour*)> play;
    std::function<void(UiTweenBehaviour*)> clearTargets;
    // Must be exactly zero for an untouched target, because the test of the quiet member compares
    // it with 0.0f without a tolerance.
    std::function<float(RectTransform*)> moved;
};

std::vector<Member> Members() {
    // Shared by the two members that move anchoredPosition, whose targets rest at (0, 0).
    auto offset = [](RectTransform* r) { return engine::Vector2::Distance(r->anchoredPosition, {0, 0}); };
    return {
        {"ShakeUI",
         [](engine::GameObject& o, RectTransform* t) {
             auto* m = o.AddComponent<ShakeUI>();
             m->_objectsToShake = {t};
             return m;
         },
         [](UiTweenBehaviour* m, bool on) { static_cast<ShakeUI*>(m)->shakeAlways = on; },
         [](UiTweenBehaviour* m) { static_cast<ShakeUI*>(m)->Shake(); },
         [](UiTweenBehaviour* m) { static_cast<ShakeUI*>(m)->_objectsToShake.clear(); }, offset},
        {"PunchScale",
         [](engine::GameObject& o, RectTransform* t) {
             auto* m = o.AddComponent<PunchScale>();
             m->_objectsToPunch = {t->transform()};
             // With one second of play, the two 0.1 s frames the test waits land inside the punch,
             // while the scale is still away from 1.
             m->duration = 1.0f;
             return m;
         },
         [](UiTweenBehaviour* m, bool on) { static_cast<PunchScale*>(m)->punchAlways = on; },
         [](UiTweenBehaviour* m) { static_cast<PunchScale*>(m)->Punch(); },
         [](UiTweenBehaviour* m) { static_cast<PunchScale*>(m)->_objectsToPunch.clear(); },
         [](RectTransform* r) {
             return engine::Vector3::Distance(r->transform()->localScale(), {1, 1, 1});
         }},
        {"PunchUI",
         [](engine::GameObject& o, RectTransform* t) {
             auto* m = o.AddComponent<PunchUI>();
             m->_objectsToPunch = {t};
             m->punch = {40, 40};
             return m;
         },
         [](UiTweenBehaviour* m, bool on) { static_cast<PunchUI*>(m)->punchAlways = on; },
         [](UiTweenBehaviour* m) { static_cast<PunchUI*>(m)->Punch(); },
         [](UiTweenBehaviour* m) { static_cast<PunchUI*>(m)->_objectsToPunch.clear(); }, offset},
        {"SizeDeltaUI",
         [](engine::GameObject& o, RectTransform* t) {
             auto* m = o.AddComponent<SizeDeltaUI>();
             m->_objectsToScale = {t};
             // Differs from the resting 100 x 100, so growth shows up as a distance from rest.
             m->endValue = {300, 300};
             return m;
         },
         [](UiTweenBehaviour* m, bool on) { static_cast<SizeDeltaUI*>(m)->scaleAlways = on; },
         [](UiTweenBehaviour* m) { static_cast<SizeDeltaUI*>(m)->Scale(); },
         [](UiTweenBehaviour* m) { static_cast<SizeDeltaUI*>(m)->_objectsToScale.clear(); },
         [](RectTransform* r) {
             // Target() sets no size, so the resting value here is the default sizeDelta of a
             // RectTransform.
             return engine::Vector2::Distance(r->sizeDelta, {100, 100});
         }},
    };
}

class UiTweenBehaviourTest : public testing::Test {
protected:
    // A new object for each call, so a tween on one member's target cannot show up in the reading
    // of another.
    RectTransform* Target() { return engine::GameObject::Create("Target")->AddComponent<RectTransform>(); }
    // The member on an inactive object, switched as asked, then enabled.
    UiTweenBehaviour* Make(const Member& member, RectTransform* target, bool onStart, bool repeat = false) {
        // Created inactive: on an active object the component would be enabled inside add(),
        // before _onStart and the repeat flag are set.
        engine::GameObject* object = engine::GameObject::Create(member.name, nullptr, false);
        UiTweenBehaviour* made = member.add(*object, target);
        made->_onStart = onStart;
        member.repeat(made, repeat);
        object->SetActive(true);
        return made;
    }
    // Coarse frames of 0.1 s each, so Frames(2) looks at a play 0.2 s after it began.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) rt.Step(0.1f);
    }

    // Declared before the runtime, so it is built first and destroyed last, and covers what the
    // runtime logs while starting and shutting down.
    engine::LogCapture log;
    engine::Runtime rt;
};

TEST_F(UiTweenBehaviourTest, PlaysOnEnableUnlessToldNotToAndOnDemandEitherWay) {
    for (const Member& member : Members()) {
        SCOPED_TRACE(member.name);
        RectTransform* played = Target();
        Make(member, played, true);
        RectTransform* quiet = Target();
        UiTweenBehaviour* waiting = Make(member, quiet, false);
        Frames(2);
        EXPECT_GT(member.moved(played), 0.0f);
        // Checked before play() is called by hand, which shows that _onStart alone held the member
        // back.
        EXPECT_EQ(member.moved(quiet), 0.0f);
        member.play(waiting);
        Frames(2);
        EXPECT_GT(member.moved(quiet), 0.0f);
        // Tweens of this round would otherwise run on into the next member's round.
        engine::Tweens::KillAll();
    }
}

TEST_F(UiTweenBehaviourTest, EmptyOrStaleTargetsPlayNothing) {
    for (const Member& member : Members()) {
        SCOPED_TRACE(member.name);
        RectTransform* gone = Target();
        UiTweenBehaviour* stale = Make(member, gone, false);
        engine::Object::Destroy(gone->gameObject());
        // A frame passes between the destroy and the play, so the list still holds an entry whose
        // object is gone.
        rt.Step();
        member.play(stale);
        UiTweenBehaviour* empty = Make(member, Target(), false);
        member.clearTargets(empty);
        member.play(empty);
        // Covers both cases of the round at once: neither the stale list nor the cleared one may
        // leave a tween behind.
        EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(UiTweenBehaviourTest, TheEndlessFormRestartsEveryPeriodOfGameTime) {
    struct CountingPunch : PunchUI {
        std::vector<float> at;
        // Notes the game time, then hands over to the real punch, so the loop under test runs
        // unchanged and only its starts are recorded.
        void PlayOnce() override {
            at.push_back(engine::Time::time());
            PunchUI::PlayOnce();
        }
    };
    // The period in game time is one second in both rows. At time scale 2 that second passes in
    // half a second of real time.
    struct Row {
        float timeScale;
        float period;  // of real time
    };
    for (const Row& row : {Row{1.0f, 1.0f}, Row{2.0f, 0.5f}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << row.timeScale);
        engine::Time::SetTimeScale(row.timeScale);
        engine::GameObject* object = engine::GameObject::Create("Punch", nullptr, false);
        auto* punch = object->AddComponent<CountingPunch>();
        punch->_objectsToPunch = {Target()};
        // The duration is left at its default, and the spacing of one second checked below relies
        // on it.
        punch->punchAlways = true;
        object->SetActive(true);
        const float start = engine::Time::time();
        for (int frame = 0; frame < 345; ++frame) rt.Step(0.01f);  // 3.45 s of real time
        ASSERT_GE(punch->at.size(), 2u);
        // The first play belongs to the enable itself, not to the end of a first period.
        EXPECT_NEAR(punch->at[0], start, 1e-6f);
        // A restart can only happen on a frame, and a frame covers 0.01 s times the time scale, so
        // a gap may be off by one frame plus a little rounding.
        for (std::size_t i = 1; i < punch->at.size(); ++i)
            EXPECT_NEAR(punch->at[i] - punch->at[i - 1], 1.0f, 0.011f * row.timeScale) << "play " << i;
        // At scale 1, 3.45 / 1.0 is cut to 3, plus the first play gives 4. At scale 2, 3.45 / 0.5
        // = 6.9 is cut to 6, which gives 7.
        EXPECT_EQ(punch->at.size(), std::size_t(3.45f / row.period) + 1);
        engine::Object::Destroy(object);
        rt.Step();
    }
    // The time scale is static state, so it is put back for the tests that follow.
    engine::Time::SetTimeScale(1.0f);
}

// Writes down when each play of the endless form starts.
template <class M>
struct Counting : M {
    std::vector<float> at;
    void PlayOnce() override {
        at.push_back(engine::Time::time());
        M::PlayOnce();
    }
};

// Disables and enables the endless form of one member: nothing plays while disabled, and after the enable
// one loop plays once a period. Returns a message naming the first fault, empty when there is none.
template <class M>
std::string LoopAcrossDisable(engine::Runtime& rt, bool M::*always) {
    auto seconds = [&rt](float s) {
        // The added half rounds to the nearest frame: 2.05 s gives 205 frames even if the float
        // product falls just short of 205.
        for (int i = 0; i < static_cast<int>(s * 100.0f + 0.5f); ++i) rt.Step(0.01f);
    };
    engine::GameObject* object = engine::GameObject::Create("Member", nullptr, false);
    auto* member = object->AddComponent<Counting<M>>();
    member->*always = true;
    object->SetActive(true);
    const float period = member->duration;
    // Plays fall at 0, 1 and 2 periods, so the disable comes shortly after the third has begun,
    // with a play under way.
    seconds(2.05f * period);
    member->SetEnabled(false);
    const std::size_t played = member->at.size();
    seconds(3.0f * period);
    std::string fault;
    if (member->at.size() != played) fault = "played while disabled";
    member->SetEnabled(true);
    const float enabledAt = engine::Time::time();
    // Plays are due at 0, 1, 2 and 3 periods, four in all. A loop that survived the disable would
    // add its own, and the half period keeps the count clear of a restart.
    seconds(3.5f * period);
    const std::vector<float> after(member->at.begin() + static_cast<std::ptrdiff_t>(played),
                                   member->at.end());
    if (fault.empty() && after.size() != 4)
        fault = "plays in three and a half periods after the enable: " + std::to_string(after.size());
    for (std::size_t i = 0; fault.empty() && i < after.size(); ++i) {
        // The first play is measured from the enable, each later one from the play before plus a
        // period, so lateness of a frame does not add up over the loop.
        const float since = after[i] - (i == 0 ? enabledAt : after[i - 1] + period);
        if (std::abs(since) > 0.011f)
            fault = "play " + std::to_string(i) + " at " + std::to_string(after[i] - enabledAt) + " s";
    }
    engine::Object::Destroy(object);
    rt.Step();
    return fault;
}

TEST_F(UiTweenBehaviourTest, DisablingStopsTheEndlessFormAndEnablingStartsOneLoopOnly) {
    EXPECT_EQ(LoopAcrossDisable<ShakeUI>(rt, &ShakeUI::shakeAlways), "") << "ShakeUI";
    EXPECT_EQ(LoopAcrossDisable<PunchScale>(rt, &PunchScale::punchAlways), "") << "PunchScale";
    EXPECT_EQ(LoopAcrossDisable<PunchUI>(rt, &PunchUI::punchAlways), "") << "PunchUI";
    EXPECT_EQ(LoopAcrossDisable<SizeDeltaUI>(rt, &SizeDeltaUI::scaleAlways), "") << "SizeDeltaUI";
}

TEST_F(UiTweenBehaviourTest, DestroyingTheObjectMidPlayStopsTheRoutineAndDropsItsTweens) {
    engine::GameObject* object = engine::GameObject::Create("Shake", nullptr, false);
    auto* rect = object->AddComponent<RectTransform>();
    auto* shake = object->AddComponent<ShakeUI>();
    shake->_objectsToShake = {rect};
    shake->shakeAlways = true;
    object->SetActive(true);
    Frames(3);
    // Without a tween running at this point, the zero count at the end would prove nothing.
    ASSERT_TRUE(engine::Tweens::IsTweening(rect));
    engine::Object::Destroy(object);
    // Two more seconds give a routine that outlived its object the chance to start another play or
    // log an error.
    Frames(20);
    EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

}  // namespace
}  // namespace Game::test
