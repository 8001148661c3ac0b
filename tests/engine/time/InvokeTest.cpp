// Delayed calls by name: due in scaled time at every speed the game runs at, unaffected by disabling the
// behaviour, cancelled by name or by destroying it, and a failing call costs only itself.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "tests/engine/core/Recorder.h"

namespace engine {
namespace {

using test::CallLog;
using test::MakeRecorded;
using test::Recorder;

// Schedules calls on a Recorder host, runs a Runtime for a set number of frames and checks what
// the callbacks counted. A frame lasts a sixtieth of a second, multiplied by the time scale, so a
// delay maps to a frame: 1 s falls on frame 60 at scale 1 and on frame 6 at scale 10. A call
// belongs to the behaviour it was made on, and its name is the handle for asking about it or
// cancelling it there.
TEST(Invoke, DelayedCallsCountScaledTime) {
    struct Case {
        float timeScale;
        int onceAtFrame;   // at 60 frames a second; 0: never
        int repeatsBy620;  // calls of a repeating one (first after 1 s, then every 0.5 s) within 620 frames
    };
    // 620 frames are 10.33 s at scale 1, so the repeats fall at 1, 1.5 and so on to 10 s, which
    // makes 19. Scale 0.5 covers 5.17 s and gives 9; scale 10 covers 103.33 s and gives 205.
    const Case cases[] = {{1.0f, 60, 19}, {0.5f, 120, 9}, {10.0f, 6, 205}, {0.0f, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
        CallLog log;
        Runtime runtime;
        Time::SetTimeScale(c.timeScale);
        Recorder* host = MakeRecorded(log, "Host");
        int onceAt = 0;
        int repeats = 0;
        host->Invoke("Fire", 1.0f, [&] { onceAt = static_cast<int>(Time::frameCount()); });
        host->InvokeRepeating("Tick", 1.0f, 0.5f, [&] { ++repeats; });
        EXPECT_TRUE(host->IsInvoking("Fire"));
        runtime.RunFrames(620);
        EXPECT_EQ(onceAt, c.onceAtFrame);
        EXPECT_EQ(repeats, c.repeatsBy620);
        EXPECT_EQ(host->IsInvoking("Fire"), c.onceAtFrame == 0);
        EXPECT_TRUE(host->IsInvoking("Tick"));
    }
}

TEST(Invoke, DelayedCallsGoOnWhileTheBehaviourIsDisabled) {
    CallLog log;
    Runtime runtime;
    Recorder* host = MakeRecorded(log, "Host");
    int calls = 0;
    host->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++calls; });
    host->SetEnabled(false);
    // Ends between two repeats, due at 0.9 s and 1 s, so rounding cannot change the count.
    runtime.RunFrames(57);  // 0.95 s
    EXPECT_EQ(calls, 9);
}

TEST(Invoke, CancelInvokeStopsCallsByName) {
    CallLog log;
    Runtime runtime;
    Recorder* host = MakeRecorded(log, "Host");
    int fire = 0;
    int tick = 0;
    host->Invoke("Fire", 0.5f, [&] { ++fire; });
    host->Invoke("Fire", 0.6f, [&] { ++fire; });
    host->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++tick; });
    // Takes out both calls named Fire at once and leaves Tick alone; without a name, CancelInvoke
    // stops whatever is left.
    host->CancelInvoke("Fire");
    EXPECT_FALSE(host->IsInvoking("Fire"));
    EXPECT_TRUE(host->IsInvoking("Tick"));
    EXPECT_TRUE(host->IsInvoking());
    runtime.RunFrames(60);
    EXPECT_EQ(fire, 0);
    EXPECT_GT(tick, 0);
    host->CancelInvoke();
    const int ticked = tick;
    runtime.RunFrames(60);
    EXPECT_EQ(tick, ticked);
    EXPECT_FALSE(host->IsInvoking());
}

TEST(Invoke, DestroyingTheBehaviourCancelsItsCalls) {
    for (bool immediate : {false, true}) {
        SCOPED_TRACE(immediate ? "DestroyImmediate" : "Destroy");
        CallLog log;
        Runtime runtime;
        Recorder* host = MakeRecorded(log, "Host");
        Recorder* other = MakeRecorded(log, "Other");
        int calls = 0;
        host->InvokeRepeating("Tick", 0.1f, 0.1f, [&] { ++calls; });
        other->Invoke("Tick", 0.5f, [&] { calls += 100; });
        // Ten frames are 0.17 s: one tick has run and the next, at 0.2 s, is still ahead, so even
        // a Destroy that waits for the end of the next frame lets no further tick through.
        runtime.RunFrames(10);
        const int before = calls;
        if (immediate)
            Object::DestroyImmediate(host->gameObject());
        else
            Object::Destroy(host->gameObject());
        runtime.RunFrames(60);
        EXPECT_EQ(calls, before + 100);
        EXPECT_FALSE(other->IsInvoking("Tick"));
    }
}

TEST(Invoke, AFailingCallIsLoggedAndTheOthersRun) {
    CallLog log;
    LogCapture capture;
    Runtime runtime;
    Recorder* host = MakeRecorded(log, "Bell");
    int later = 0;
    int after = 0;
    host->Invoke("Ring", 0.1f, [&] {
        // Schedules more calls first, so the call list grows while this one runs.
        for (int i = 0; i < 16; ++i) host->Invoke("Echo", 0.2f, [&] { ++later; });
        throw std::runtime_error("clapper fell off");
    });
    host->Invoke("After", 0.1f, [&] { ++after; });
    // Ring and After are both due at 0.1 s; the 16 echoes come 0.2 s later, well within the 60
    // frames.
    runtime.RunFrames(60);
    EXPECT_EQ(after, 1);
    EXPECT_EQ(later, 16);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("Bell.Ring"));
    EXPECT_TRUE(capture.Contains("clapper fell off"));
}

}  // namespace
}  // namespace engine
