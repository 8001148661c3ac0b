// The life of a tween: its clock (scaled, unscaled, the frame it was made in), delay, loops, ease, the two
// kinds of kill, targets, callbacks that change the tween list, failures, and the end of its runtime.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/math/AnimationCurve.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace engine {
namespace {

// A float property with a tally of what the tween did to it.
struct Probe {
    float value = 0.0f;
    // A tween that reaches its end counts here and in kills; one that is killed without completing
    // counts in kills only.
    int completes = 0;
    int kills = 0;
    int updates = 0;

    // The lambdas hold this probe's address, so the probe must stay in place for as long as the
    // tween can still run. The OnUpdate set here also keeps these tweens off the short step, which
    // is why tests of that step build their tweens directly.
    Tween To(float end, float duration) {
        return Tweens::To([this] { return value; }, [this](const float& v) { value = v; }, end, duration)
            .OnComplete([this] { ++completes; })
            .OnKill([this] { ++kills; })
            .OnUpdate([this] { ++updates; });
    }
};

class TweenTest : public ::testing::Test {
protected:
    // A frame is 1/60 s here, so Frames(60) advances one second of unscaled time.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) rt.Step();
    }
    // gtest builds a new fixture for each test, so no tweens, objects or frame counts carry over
    // from one test to the next.
    Runtime rt;
};

TEST(TweenClockTest, DurationFollowsTheTimeScaleUnlessUnscaled) {
    struct Case {
        float timeScale;
        bool unscaled;
        int framesToEnd;  // of 1/60 s; 0 for never
    };
    // At scale 0.5 each frame adds only 1/120 s, so one second of tween takes 120 frames. At scale
    // 0 the scaled clock stands still, while the unscaled one still needs 60.
    const Case cases[] = {
        {1.0f, false, 60}, {0.5f, false, 120}, {2.0f, false, 30}, {0.0f, false, 0}, {0.0f, true, 60}};
    for (const Case& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale) + (c.unscaled ? " unscaled" : ""));
        Runtime rt;
        Time::SetTimeScale(c.timeScale);
        Probe probe;
        Tween tween = probe.To(1.0f, 1.0f).SetUpdate(c.unscaled);
        if (c.framesToEnd == 0) {
            // Ten seconds of real frames against a one second tween: a frozen clock must neither
            // write, complete nor drop the tween.
            rt.RunFrames(600);
            EXPECT_TRUE(tween.IsActive());
            EXPECT_EQ(probe.value, 0.0f);
            EXPECT_EQ(probe.completes, 0);
            continue;
        }
        // Stopping one frame short and then stepping once pins the end to a single frame, so a
        // tween that ends early or late fails either way.
        rt.RunFrames(c.framesToEnd - 1);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_LT(probe.value, 1.0f);
        rt.Step();
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(probe.value, 1.0f);
        EXPECT_EQ(probe.completes, 1);
    }
}

TEST_F(TweenTest, NothingHappensInsideTheCallThatMadeTheTweenEvenWithZeroDuration) {
    Probe probe;
    int calls = 0;
    Tween tween = probe.To(5.0f, 0.0f);
    Tween call = Tweens::DelayedCall(0.0f, [&] { ++calls; });
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(probe.value, 0.0f);
    // None of the counters can go below zero, so a zero sum proves that no callback ran.
    EXPECT_EQ(probe.completes + probe.updates + calls, 0);

    // The first phase after creation finishes both, since a zero duration is already used up by
    // then.
    rt.Step();
    EXPECT_EQ(probe.value, 5.0f);
    EXPECT_EQ(probe.completes, 1);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(call.IsActive());
}

// A delayed call made in Update runs in the same frame as an Invoke of the same delay made beside it: the
// frame's time that passed before the tween existed does not count.
TEST_F(TweenTest, ATweenMadeDuringAFrameTimesItselfFromThatMoment) {
    struct Starter : Behaviour {
        std::int64_t tweenFrame = 0;
        std::int64_t invokeFrame = 0;
        // Update runs every frame, and without this guard each run would start another pair and
        // later callbacks would overwrite the recorded frames.
        bool begun = false;
        void Update() override {
            if (begun) return;
            begun = true;
            Tweens::DelayedCall(0.25f, [this] { tweenFrame = Time::frameCount(); });
            Invoke("Mark", 0.25f, [this] { invokeFrame = Time::frameCount(); });
        }
    };
    auto* starter = GameObject::Create("Starter")->AddComponent<Starter>();
    // The 0.25 s delay is 15 frames, so 40 leaves ample room for both callbacks to fire.
    Frames(40);
    // If neither callback ran, both fields would still be 0 and the comparison below would pass,
    // so this rules that out first.
    EXPECT_GT(starter->invokeFrame, 0);
    EXPECT_EQ(starter->tweenFrame, starter->invokeFrame);
}

TEST_F(TweenTest, NewTweensEaseOutQuadByDefault) {
    Probe plain;
    Probe linear;
    // The handle is thrown away and the tween still runs, so a handle does not keep its tween
    // alive.
    plain.To(1.0f, 1.0f);
    linear.To(1.0f, 1.0f).SetEase(Ease::Linear);
    Frames(30);
    // Halfway through, OutQuad gives 1 - 0.5 * 0.5 = 0.75 where the linear twin gives 0.5.
    EXPECT_NEAR(plain.value, 0.75f, 1e-4f);
    EXPECT_NEAR(linear.value, 0.5f, 1e-4f);
}

TEST_F(TweenTest, KillLeavesTheValueAndKillCompletingJumpsToTheEnd) {
    for (const bool complete : {false, true}) {
        SCOPED_TRACE(complete ? "Kill(true)" : "Kill(false)");
        Probe probe;
        Tween tween = probe.To(0.9f, 1.0f).SetEase(Ease::Linear);
        Frames(30);
        const float midway = probe.value;
        // Thirty frames of a linear second towards 0.9 give about 0.45. The bounds make sure the
        // kill really happens mid-flight, or the checks after it would prove little.
        ASSERT_GT(midway, 0.4f);
        ASSERT_LT(midway, 0.5f);

        tween.Kill(complete);
        EXPECT_FALSE(tween.IsActive());
        // The comparison is exact on purpose: a plain kill must not write once more, and a
        // completing kill must write the end value itself.
        EXPECT_EQ(probe.value, complete ? 0.9f : midway);
        EXPECT_EQ(probe.completes, complete ? 1 : 0);
        EXPECT_EQ(probe.kills, 1);

        tween.Kill(true);  // a second kill of either kind changes nothing
        // A full second more would expose a tween that was reported dead but still stepped.
        Frames(60);
        EXPECT_EQ(probe.value, complete ? 0.9f : midway);
        EXPECT_EQ(probe.completes, complete ? 1 : 0);
        EXPECT_EQ(probe.kills, 1);
    }
}

// The tap counter's pause: every tap kills the pending end of the pause and starts a fresh one.
TEST_F(TweenTest, AKilledDelayedCallNeverRuns) {
    bool decayAllowed = true;
    int ends = 0;
    Tween pause;
    auto tap = [&] {
        decayAllowed = false;
        // On the first tap the handle is still empty, so Kill has to accept a handle that refers
        // to no tween.
        pause.Kill();
        pause = Tweens::DelayedCall(0.25f, [&] {
            decayAllowed = true;
            ++ends;
        });
    };
    tap();
    Frames(10);
    tap();
    // The first call was due at frame 15 and the second, made at frame 10, is due at frame 25. At
    // frame 24 the flag is still false only if the first one was really killed.
    Frames(14);
    EXPECT_FALSE(decayAllowed);  // the first pause would have ended by now
    Frames(1);
    EXPECT_TRUE(decayAllowed);  // 15 frames = 0.25 s after the second tap
    EXPECT_EQ(ends, 1);
    Frames(30);
    EXPECT_EQ(ends, 1);
}

TEST_F(TweenTest, LoopsRestartYoyoAndIncrement) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        // After 75 frames one loop and a quarter have passed. Restart is back at 0.25, Yoyo is on
        // its way down at 1 - 0.25 = 0.75, and Incremental has the first loop's 1 added, giving
        // 1.25.
        float at1_25s;  // the value 1.25 s in, of a 1 s linear tween from 0 to 1
        // An even number of Yoyo loops finishes at the start value and an odd number at the end
        // value. Incremental climbs by 1 in each loop, so three loops end at 3.
        float end;
    };
    const Case cases[] = {
        {"restart", 3, LoopType::Restart, 0.25f, 1.0f},
        {"yoyo even", 2, LoopType::Yoyo, 0.75f, 0.0f},
        {"yoyo odd", 3, LoopType::Yoyo, 0.75f, 1.0f},
        {"incremental", 3, LoopType::Incremental, 1.25f, 3.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Probe probe;
        Tween tween = probe.To(1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(c.loops, c.type);
        Frames(75);
        EXPECT_NEAR(probe.value, c.at1_25s, 1e-4f);
        // Together with the 75 frames above this stops one frame before the last loop ends: for 2
        // loops, 75 + 44 = 119 of 120.
        Frames(c.loops * 60 - 76);
        EXPECT_TRUE(tween.IsActive());
        EXPECT_EQ(probe.completes, 0);
        Frames(1);
        EXPECT_FALSE(tween.IsActive());
        EXPECT_EQ(probe.value, c.end);
        EXPECT_EQ(probe.completes, 1);
    }
}

TEST_F(TweenTest, EndlessLoopsNeverCompleteAndCompletingOnlyKillsThem) {
    Probe probe;
    // A loop count of -1 repeats without end; the 600 frames below cover twenty half-second
    // passes.
    Tween tween = probe.To(1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
    Frames(600);
    EXPECT_TRUE(tween.IsActive());
    EXPECT_EQ(probe.completes, 0);
    // Endless loops have no final value to jump to, so Complete ends the tween through OnKill
    // alone and OnComplete stays silent.
    tween.Complete();
    EXPECT_FALSE(tween.IsActive());
    EXPECT_EQ(probe.completes, 0);
    EXPECT_EQ(probe.kills, 1);
}

TEST_F(TweenTest, CurveEaseIsNotClampedAndMayEndAwayFromTheEndValue) {
    // Rises past the end value and falls back to the start, as a pop-and-settle effect curve does.
    const AnimationCurve popAndSettle{
        {0.0f, 0.0f, 0.0f, 0.0f}, {0.5f, 1.5f, 0.0f, 0.0f}, {1.0f, 0.0f, 0.0f, 0.0f}};
    // Records each write in order, so back() is the value the setter was given last.
    std::vector<float> seen;
    Tween tween =
        Tweens::Virtual(0.0f, 1.0f, 1.0f, [&](float v) { seen.push_back(v); }).SetEase(popAndSettle);
    Frames(30);
    EXPECT_NEAR(seen.back(), 1.5f, 1e-3f);
    Frames(30);
    EXPECT_FALSE(tween.IsActive());
    // The curve's last key is 0, so the final write is 0 + (1 - 0) * 0 = 0, although the tween was
    // built with an end value of 1. A curve decides the landing itself.
    EXPECT_EQ(seen.back(), 0.0f);
}

TEST_F(TweenTest, DelayWaitsAndThenReadsTheStartValue) {
    Probe probe;
    probe.To(10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
    // The delay is 30 frames, so after 29 the tween is still waiting.
    Frames(29);
    EXPECT_EQ(probe.updates, 0);  // waiting writes nothing
    probe.value = 4.0f;           // moved by someone else during the wait
    Frames(31);
    // Sixty frames in, the wait has taken 30 and the move has run for 30. It started from the 4
    // found when the wait ended, so it is halfway to 10, at 7; a start read at creation would give
    // 5.
    EXPECT_NEAR(probe.value, 4.0f + 6.0f * 0.5f, 1e-3f);
    Frames(30);
    EXPECT_EQ(probe.value, 10.0f);
    EXPECT_EQ(probe.completes, 1);
}

TEST_F(TweenTest, PauseHoldsUntilPlay) {
    Probe probe;
    Tween tween = probe.To(1.0f, 1.0f);
    Frames(30);
    tween.Pause();
    const float held = probe.value;
    Frames(120);
    EXPECT_EQ(probe.value, held);
    EXPECT_TRUE(tween.IsActive());
    // A paused tween is still active, so its handle can resume it, but it does not count as
    // playing.
    EXPECT_FALSE(tween.IsPlaying());
    tween.Play();
    // With the 30 frames before the pause this makes 59 of 60, so the 120 paused frames must have
    // added nothing to the clock.
    Frames(29);
    EXPECT_EQ(probe.completes, 0);
    Frames(1);
    EXPECT_EQ(probe.completes, 1);
}

TEST_F(TweenTest, KillByTargetEndsOnlyThatTargetsTweens) {
    GameObject* marker = GameObject::Create("Marker");
    GameObject* other = GameObject::Create("Other");
    Probe colour;
    Probe scale;
    Probe elsewhere;
    colour.To(1.0f, 1.0f).SetTarget(marker);
    scale.To(1.0f, 1.0f).SetTarget(marker);
    elsewhere.To(1.0f, 1.0f).SetTarget(other);
    Probe untargeted;
    untargeted.To(1.0f, 1.0f);
    Frames(10);
    EXPECT_TRUE(Tweens::IsTweening(marker));

    // Kill by target returns how many tweens it ended. Passing true also writes their end values
    // and runs OnComplete, as Kill(true) on a handle does.
    EXPECT_EQ(Tweens::Kill(marker, true), 2);
    EXPECT_FALSE(Tweens::IsTweening(marker));
    EXPECT_EQ(colour.completes + scale.completes, 2);
    EXPECT_EQ(colour.value, 1.0f);
    EXPECT_EQ(Tweens::Kill(marker), 0);

    EXPECT_TRUE(Tweens::IsTweening(other));
    // The other target's tween and the one with no target are still running, so a kill by target
    // leaves untargeted tweens alone.
    EXPECT_EQ(Tweens::ActiveCount(), 2);
    Frames(50);
    EXPECT_EQ(elsewhere.completes + untargeted.completes, 2);
}

// Under the sanitizers a step that touched the destroyed transform would fail here.
TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedIsDroppedWithoutCallbacks) {
    GameObject* worker = GameObject::Create("Worker");
    int completes = 0;
    int kills = 0;
    int updates = 0;
    // No SetTarget is called: the transform passed to Move is enough to tie the tween to its
    // object's life.
    Tween tween = Tweens::Move(worker->transform(), Vector3(5, 0, 0), 1.0f)
                      .OnComplete([&] { ++completes; })
                      .OnKill([&] { ++kills; })
                      .OnUpdate([&] { ++updates; });
    Frames(10);
    Object::Destroy(worker);  // at the end of the frame
    EXPECT_TRUE(tween.IsActive());
    rt.Step();
    EXPECT_FALSE(tween.IsActive());
    // Read after the step in which the object went away, so an update earlier in that same frame
    // is allowed and only later ones fail the test.
    const int before = updates;
    Frames(100);
    EXPECT_EQ(updates, before);
    // Losing the target is not a kill: OnKill stays silent too, so cleanup that has to happen in
    // this case can't rely on it.
    EXPECT_EQ(completes + kills, 0);
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, CallbacksMayMakeAndKillTweensDuringTheTweenPhase) {
    Probe later;
    Probe made;
    Tween madeTween;
    // Tweens are stepped in the order they were made. The killer comes first, so its callbacks run
    // before the victim, made last, gets its turn.
    Tween killer = Tweens::DelayedCall(0.0f, [&] { madeTween = made.To(2.0f, 0.0f); });
    Probe self;
    Tween selfKilling = self.To(1.0f, 1.0f);
    // The tween ends itself from inside its own step, so the stepping code must cope with a tween
    // that dies during its callback. OnKill must still run exactly once.
    selfKilling.OnUpdate([&] { selfKilling.Kill(); });
    Tween victim = later.To(1.0f, 0.0f);
    // Attached after the victim exists because the callback needs its handle. Kill gives no
    // completion here, although a zero duration would have finished the victim in this phase.
    killer.OnComplete([&] { victim.Kill(); });

    rt.Step();
    EXPECT_EQ(later.completes, 0) << "killed before its turn in the same phase";
    EXPECT_EQ(later.kills, 1);
    EXPECT_EQ(self.kills, 1);
    EXPECT_TRUE(madeTween.IsActive());
    EXPECT_EQ(made.completes, 0) << "made during the phase, first stepped next frame";
    rt.Step();
    EXPECT_EQ(made.completes, 1);
    EXPECT_EQ(made.value, 2.0f);
}

// A delayed call holds its callback in itself, and the manager keeps the list it frees ended tweens from:
// the call must survive dropping every handle and killing every tween while it runs, and what an ended
// tween's capture makes as it is freed must still run.
TEST_F(TweenTest, ADelayedCallOutlivesWhatItsCallbackEndsAndFreedCapturesMayMakeTweens) {
    std::string heard;
    Tween self;
    const std::string words(64, 'w');  // too big to sit inside the callback
    self = Tweens::DelayedCall(0.0f, [&self, &heard, words] {
        self = Tween();
        Tweens::KillAll(true);
        heard = words;  // the capture is still whole
    });
    Frames(2);
    EXPECT_EQ(heard, words);

    struct MakesOnFree {
        int* made;
        ~MakesOnFree() {
            Tweens::DelayedCall(0.0f, [made = made] { ++*made; });
        }
    };
    int made = 0;
    for (int round = 0; round < 3; ++round) {
        auto capture = std::make_shared<MakesOnFree>(&made);
        Tweens::DelayedCall(0.0f, [capture] {});
        capture.reset();
        Frames(3);  // the first ends and is freed, the tween its capture made then runs
        EXPECT_EQ(made, round + 1);
    }
}

// The tutorial finger restarts its move from the move's completion, without end; even a zero-length
// restart advances once a frame rather than spinning inside one.
TEST_F(TweenTest, ACompletionMayStartTheNextRoundOfItself) {
    for (const float duration : {0.5f, 0.0f}) {
        SCOPED_TRACE(duration);
        int rounds = 0;
        // The inner callback calls this function through a reference, so the std::function has to
        // outlive each call it schedules.
        std::function<void()> round = [&] {
            Tweens::DelayedCall(duration, [&] {
                ++rounds;
                round();
            });
        };
        round();
        Frames(60);
        // At 0.5 s a round takes 30 frames. The second is made at frame 30 and ends at frame 60,
        // which makes 2. At zero length each frame ends one round and starts the next, which makes
        // 60.
        EXPECT_EQ(rounds, duration > 0 ? 2 : 60);
        // A next round is always pending here, and its callback refers to this turn's rounds and
        // round, so it must go before they leave scope.
        Tweens::KillAll();
    }
}

TEST_F(TweenTest, AFailingCallbackIsLoggedAndTheOthersGoOn) {
    LogCapture log;
    Probe throwing;
    Probe calm;
    Tween failing = throwing.To(1.0f, 0.0f).OnComplete([] { throw std::runtime_error("landing failed"); });
    calm.To(1.0f, 0.0f);
    int setterCalls = 0;
    Tween brokenSetter = Tweens::To([] { return 0.0f; },
                                    [&](const float&) {
                                        ++setterCalls;
                                        throw std::runtime_error("setter failed");
                                    },
                                    1.0f, 1.0f);
    // Everything here is over after one frame; the extra nine would reveal a callback or setter
    // that is called again.
    Frames(10);
    EXPECT_TRUE(log.Contains("landing failed"));
    EXPECT_EQ(throwing.kills, 1) << "still ended properly";
    EXPECT_FALSE(failing.IsActive());
    EXPECT_EQ(calm.completes, 1);
    EXPECT_EQ(setterCalls, 1) << "a tween whose setter throws is dropped, not retried every frame";
    EXPECT_FALSE(brokenSetter.IsActive());
    // One error for the failing completion and one for the failing setter, so a failure is logged
    // once and not on every frame.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

// A tween with no OnUpdate takes the short step once it runs; whatever a handle changes mid-flight must
// still count from the next frame on, as it would for a tween stepped the long way.
TEST_F(TweenTest, ChangesToARunningTweenCountFromTheNextFrame) {
    // Both keys hold 0.25, so this curve gives 10 * 0.25 = 2.5 wherever the clock stands, and the
    // check needs no exact frame.
    const AnimationCurve flat{{0.0f, 0.25f, 0.0f, 0.0f}, {1.0f, 0.25f, 0.0f, 0.0f}};
    struct Case {
        const char* change;
        std::function<void(Tween&, int& updates)> apply;
        std::function<void(float before, float after, int updates)> check;
        // One frame is enough for most changes to show. Only the loop case sets its own number,
        // because it has to pass the end of the first loop.
        int frames = 1;  // run after the change
    };
    const Case cases[] = {
        {"OnUpdate", [](Tween& t, int& updates) { t.OnUpdate([&updates] { ++updates; }); },
         [](float, float, int updates) { EXPECT_EQ(updates, 1); }},
        {"Pause", [](Tween& t, int&) { t.Pause(); },
         [](float before, float after, int) { EXPECT_EQ(after, before); }},
        {"SetEase(curve)", [&flat](Tween& t, int&) { t.SetEase(flat); },
         [](float, float after, int) { EXPECT_FLOAT_EQ(after, 2.5f); }},
        {"SetLoops(2, Yoyo)", [](Tween& t, int&) { t.SetLoops(2, LoopType::Yoyo); },
         [](float, float after, int) {
             EXPECT_GT(after, 0.0f);
             EXPECT_LT(after, 9.0f) << "on its way back in the second loop";
         },
         70},
        {"Kill", [](Tween& t, int&) { t.Kill(); },
         [](float before, float after, int) { EXPECT_EQ(after, before); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        float value = 0.0f;
        int updates = 0;
        Tween tween =
            Tweens::To([&value] { return value; }, [&value](const float& v) { value = v; }, 10.0f, 1.0f);
        // Twenty frames put the tween well under way, so each change hits one that is already
        // running and not one still being set up.
        Frames(20);
        ASSERT_GT(value, 0.0f);
        c.apply(tween, updates);
        const float before = value;
        // For the loop case 20 + 70 = 90 frames, halfway through the second loop. A tween that
        // missed the change would have stopped at 10 after frame 60 and failed the upper bound of
        // 9.
        Frames(c.frames);
        c.check(before, value, updates);
        Tweens::KillAll();  // its setter writes to this turn's locals
    }
}

// Unseen, a visual-only tween keeps the clock and the callbacks of its plain twin but writes only its end;
// shown, it writes what its twin writes. Both the short step (no OnUpdate) and the full one are covered.
TEST_F(TweenTest, AVisualOnlyTweenWritesOnlyItsEndWhileNoFramesAreShown) {
    for (const bool withUpdate : {false, true}) {
        SCOPED_TRACE(withUpdate ? "with OnUpdate" : "plain");
        Probe plain;
        Probe visual;
        // Builds its tweens without Probe::To, which always adds OnUpdate and would leave the
        // short step untested. The counting callback is added only on request.
        auto make = [withUpdate](Probe& probe) {
            Tween tween = Tweens::To([&probe] { return probe.value; },
                                     [&probe](const float& v) { probe.value = v; }, 1.0f, 0.5f)
                              .OnComplete([&probe] { ++probe.completes; });
            if (withUpdate) tween.OnUpdate([&probe] { ++probe.updates; });
            return tween;
        };
        make(plain);
        make(visual).SetVisualOnly();
        // The runtime starts with frames not shown, so the visual tween has advanced for ten
        // frames but written nothing.
        Frames(10);
        EXPECT_EQ(visual.value, 0.0f);
        rt.SetFramesShown(true);
        Frames(1);
        // Both tweens are at frame 11 of 30. Exact equality shows that the hidden clock never fell
        // behind its twin's.
        EXPECT_EQ(visual.value, plain.value) << "picks up where its clock is";
        rt.SetFramesShown(false);
        const float shown = visual.value;
        // With the 11 frames already run this reaches frame 51, well past the end at frame 30, so
        // the hidden landing is covered as well.
        for (int frame = 0; frame < 40; ++frame) {
            Frames(1);
            ASSERT_EQ(visual.completes, plain.completes) << frame;
            ASSERT_EQ(visual.updates, plain.updates) << frame;
            // The frame that completes writes the end value even while hidden, so the value is
            // held to its last shown state only before that.
            if (plain.completes == 0) {
                ASSERT_EQ(visual.value, shown) << frame;
            }
        }
        EXPECT_EQ(plain.completes, 1);
        EXPECT_EQ(visual.value, 1.0f);
    }
}

TEST_F(TweenTest, ARunningTweenWithoutCallbacksLandsExactlyOrGoesWithItsTarget) {
    GameObject* worker = GameObject::Create("Worker");
    GameObject* doomed = GameObject::Create("Doomed");
    Tween lands = Tweens::Move(worker->transform(), Vector3(5, 1, 0), 1.0f);
    Tween dropped = Tweens::Move(doomed->transform(), Vector3(5, 1, 0), 1.0f);
    Frames(30);
    const Vector3 midway = doomed->transform()->position();
    EXPECT_GT(midway.x, 0.0f);
    Object::Destroy(doomed);
    // The doomed object is gone after the first of these frames, while the other tween still needs
    // all 30 to reach its 60.
    Frames(30);
    EXPECT_FALSE(dropped.IsActive());
    EXPECT_FALSE(lands.IsActive());
    EXPECT_EQ(worker->transform()->position(), Vector3(5, 1, 0));
    EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenTest, AThrowingSetterDropsOnlyItsTweenMidFlight) {
    // The setter's failure is expected, so logging is turned off around the run and set to Info
    // again before the checks.
    Log::SetLevel(LogLevel::Off);
    int calls = 0;
    float other = 0.0f;
    Tween failing = Tweens::To([] { return 0.0f; },
                               [&calls](const float&) {
                                   // Throwing on the tenth call, not the first, puts the failure
                                   // in a tween that is already running. The count stays at 10
                                   // only if the setter is never called again.
                                   if (++calls == 10) throw std::runtime_error("setter broke");
                               },
                               1.0f, 1.0f);
    Tween fine = Tweens::To([&other] { return other; }, [&other](const float& v) { other = v; }, 1.0f, 1.0f);
    Frames(61);
    Log::SetLevel(LogLevel::Info);
    EXPECT_FALSE(failing.IsActive());
    EXPECT_EQ(calls, 10);
    EXPECT_EQ(other, 1.0f);
}

TEST(TweenRuntimeTest, TweensEndWithTheirRuntime) {
    struct KillsOnDestroy : Behaviour {
        // Nothing destroys the object earlier, so this runs while the runtime is being torn down,
        // and a kill by target must still work at that point.
        void OnDestroy() override { Tweens::Kill(transform()); }
    };
    // Each callback below copies this pointer, so the use count drops back to 1 only once all of
    // those callbacks have been destroyed.
    auto captured = std::make_shared<int>(0);
    Tween old;
    int oldUpdates = 0;
    {
        // The inner scope ends the runtime while the handle declared outside lives on, so what a
        // handle does after its runtime is gone can be checked.
        Runtime first;
        GameObject* object = GameObject::Create("Pile");
        object->AddComponent<KillsOnDestroy>();
        Tweens::Scale(object->transform(), 2.0f, 10.0f).OnKill([captured] {});
        old = Tweens::DelayedCall(10.0f, [captured] {}).OnUpdate([&] { ++oldUpdates; });
        first.Step();
        EXPECT_TRUE(old.IsActive());
        EXPECT_GT(captured.use_count(), 1);
    }
    EXPECT_EQ(captured.use_count(), 1) << "the runtime's tweens and their callbacks are gone";
    EXPECT_FALSE(old.IsActive());
    old.Kill(true);  // harmless without a runtime

    Runtime second;
    EXPECT_EQ(Tweens::ActiveCount(), 0);
    float value = 0.0f;
    Tweens::To([&] { return value; }, [&](const float& v) { value = v; }, 1.0f, 0.0f);
    second.Step();
    EXPECT_EQ(value, 1.0f) << "the new runtime steps its own tweens";
    // The single update came from the first runtime's one step; the second runtime must not pick
    // up the old tween.
    EXPECT_EQ(oldUpdates, 1);
}

}  // namespace
}  // namespace engine
