// Timed routines: where in the frame each kind of wait resumes, waits in scaled time at every speed the game
// runs at, nesting, failures that end one routine only, stopping, and what stops them with their object.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/time/Routine.h"
#include "engine/time/Time.h"
#include "tests/engine/core/Recorder.h"

namespace engine {
namespace {

using test::CallLog;
using test::MakeRecorded;
using test::Recorder;

// Runs small coroutines on a Recorder host and checks the shared log for the entries expected. At
// stamps an entry with the current frame number, and the host adds entries for its own callbacks,
// so the log shows both the frame and the place in it where a routine resumed. StartCoroutine runs
// the body up to its first wait; after that the Runtime resumes it until it returns, throws or is
// stopped, and its locals are freed. The log is declared before the Runtime because a Cleanup may
// still write to it when the Runtime ends.
std::string At(const std::string& what) { return what + " @" + std::to_string(Time::frameCount()); }

// Logs when its routine's frame is freed, finished or stopped.
struct Cleanup {
    CallLog* log;
    ~Cleanup() { log->push_back("cleanup"); }
};

// Takes a pointer because a coroutine's frame outlives the call: the pointer is copied into the
// frame, and what it points to must live as long as the routine.
Routine WaitSeconds(CallLog* log, float seconds) {
    log->push_back(At("begin"));
    co_await WaitForSeconds{seconds};
    log->push_back(At("resumed"));
}

Routine Phases(CallLog* log) {
    co_await WaitForEndOfFrame{};
    log->push_back(At("end of frame"));
    co_await NextFrame{};
    log->push_back(At("next frame"));
    co_await WaitForSeconds{0};
    log->push_back(At("zero seconds"));
}

// Never returns by itself, so Cleanup logs only once the routine is stopped or its frame is freed
// with the Runtime.
Routine Forever(CallLog* log, const char* tag) {
    Cleanup cleanup{log};
    for (;;) {
        co_await NextFrame{};
        log->push_back(At(tag));
    }
}

TEST(Routine, StartCoroutineRunsAtOnceUpToTheFirstWait) {
    CallLog log;
    Runtime runtime;
    Recorder* host = MakeRecorded(log, "Host");
    log.clear();
    RoutineHandle handle = host->StartCoroutine(WaitSeconds(&log, 1));
    EXPECT_TRUE(handle);
    // Frame 0 means nothing has been stepped yet: the entry was made inside StartCoroutine.
    EXPECT_EQ(log, (CallLog{"begin @0"}));
}

TEST(Routine, EachWaitResumesInItsPlaceOfTheFrame) {
    CallLog log;
    Runtime runtime;
    Recorder* host = MakeRecorded(log, "Host");
    host->recordFixedUpdate = false;
    host->onUpdate = [&] {
        // Started during Update of frame 1, so the end-of-frame wait can still be met in that same
        // frame.
        if (Time::frameCount() == 1) host->StartCoroutine(Phases(&log));
    };
    runtime.RunFrames(3);
    // NextFrame resumes between Update and LateUpdate. A wait of zero seconds still gives up the
    // rest of the frame: begun in frame 2, it resumes in frame 3.
    EXPECT_EQ(log, (CallLog{"Host.Awake", "Host.OnEnable",                                      //
                            "Host.Start", "Host.Update", "Host.LateUpdate", "end of frame @1",  //
                            "Host.Update", "next frame @2", "Host.LateUpdate",                  //
                            "Host.Update", "zero seconds @3", "Host.LateUpdate"}));
}

TEST(Routine, WaitForSecondsCountsScaledTime) {
    struct Case {
        float timeScale;
        int expectedFrame;  // at 60 frames a second; 0: never
    };
    // One scaled second takes 60 / timeScale frames: 120 at 0.5 and 6 at 10. At 0 the scaled clock
    // stands still, and 1000 frames bring no resume.
    const Case cases[] = {{1.0f, 60}, {0.5f, 120}, {10.0f, 6}, {0.0f, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE("time scale " + std::to_string(c.timeScale));
        CallLog log;
        Runtime runtime;
        Time::SetTimeScale(c.timeScale);
        MakeRecorded(log, "Host")->StartCoroutine(WaitSeconds(&log, 1.0f));
        log.clear();
        runtime.RunFrames(1000);
        const CallLog expected =
            c.expectedFrame ? CallLog{"resumed @" + std::to_string(c.expectedFrame)} : CallLog{};
        CallLog resumes;
        for (const auto& line : log)
            if (line.rfind("resumed", 0) == 0) resumes.push_back(line);
        EXPECT_EQ(resumes, expected);
    }
}

Routine PollUntil(CallLog* log, int* polls, int readyAtFrame) {
    co_await WaitUntil{[=] {
        ++*polls;
        return Time::frameCount() >= readyAtFrame;
    }};
    log->push_back(At("ready"));
}

TEST(Routine, WaitUntilIsPolledOnceAFrame) {
    CallLog log;
    Runtime runtime;
    int polls = 0;
    MakeRecorded(log, "Host")->StartCoroutine(PollUntil(&log, &polls, 5));
    log.clear();
    runtime.RunFrames(4);
    EXPECT_EQ(polls, 4);
    runtime.RunFrames(3);
    // The fifth poll, in frame 5, succeeds; frames 6 and 7 poll no more.
    EXPECT_EQ(polls, 5);
    EXPECT_EQ(std::count(log.begin(), log.end(), "ready @5"), 1);
}

Routine Inner(CallLog* log, bool fail) {
    log->push_back(At("inner begin"));
    co_await NextFrame{};
    co_await NextFrame{};
    if (fail) throw std::runtime_error("rope snapped");
    log->push_back(At("inner end"));
}

Routine Outer(CallLog* log, bool innerFails) {
    log->push_back(At("outer begin"));
    try {
        // Inner begins at once, without waiting for a frame. If it throws, the exception comes out
        // of this co_await, where the outer routine can catch it.
        co_await Inner(log, innerFails);
    } catch (const std::exception& e) {
        log->push_back(At(std::string("caught ") + e.what()));
    }
    co_await NextFrame{};
    log->push_back(At("outer end"));
}

TEST(Routine, AwaitingARoutineRunsItAsANestedStep) {
    for (bool innerFails : {false, true}) {
        SCOPED_TRACE(innerFails ? "inner fails" : "inner finishes");
        CallLog log;
        Runtime runtime;
        Recorder* host = MakeRecorded(log, "Host");
        host->recordFixedUpdate = false;
        host->StartCoroutine(Outer(&log, innerFails));
        runtime.RunFrames(5);
        // Inner waits two frames from frame 0, so it ends in frame 2 and Outer goes on in that
        // same frame; its own wait then lasts until frame 3.
        const std::string middle = innerFails ? "caught rope snapped @2" : "inner end @2";
        EXPECT_EQ(log, (CallLog{"Host.Awake", "Host.OnEnable", "outer begin @0", "inner begin @0",
                                "Host.Start", "Host.Update", "Host.LateUpdate", "Host.Update", middle,
                                "Host.LateUpdate", "Host.Update", "outer end @3", "Host.LateUpdate",
                                "Host.Update", "Host.LateUpdate", "Host.Update", "Host.LateUpdate"}));
    }
}

Routine Fails(CallLog* log) {
    Cleanup cleanup{log};
    co_await NextFrame{};
    throw std::runtime_error("gear jammed");
}

TEST(Routine, AnExceptionEndsOnlyThatRoutine) {
    CallLog log;
    LogCapture capture;
    Runtime runtime;
    Recorder* host = MakeRecorded(log, "Winch");
    host->recordFixedUpdate = false;
    host->StartCoroutine(Fails(&log));
    host->StartCoroutine(Forever(&log, "tick"));
    log.clear();
    runtime.RunFrames(3);
    // The failing routine is freed within its frame, before the next one resumes, and "tick" goes
    // on undisturbed.
    EXPECT_EQ(log, (CallLog{"Winch.Start", "Winch.Update", "cleanup", "tick @1", "Winch.LateUpdate",  //
                            "Winch.Update", "tick @2", "Winch.LateUpdate",                            //
                            "Winch.Update", "tick @3", "Winch.LateUpdate"}));
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("Winch"));
    EXPECT_TRUE(capture.Contains("gear jammed"));
}

Routine ThrowingPredicate(CallLog* log) {
    Cleanup cleanup{log};
    // The return type is spelled out because a body that only throws would be deduced as void.
    co_await WaitUntil{[]() -> bool { throw std::runtime_error("sensor broke"); }};
    log->push_back("passed");
}

TEST(Routine, AThrowingWaitUntilEndsThatRoutine) {
    CallLog log;
    LogCapture capture;
    Runtime runtime;
    MakeRecorded(log, "Winch")->StartCoroutine(ThrowingPredicate(&log));
    log.clear();
    runtime.RunFrames(5);
    // The exception comes from the predicate, not from the routine's own body, yet the routine is
    // still ended and freed once.
    EXPECT_EQ(std::count(log.begin(), log.end(), "cleanup"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "passed"), 0);
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("Winch"));
    EXPECT_TRUE(capture.Contains("sensor broke"));
}

Routine StopsItself(CallLog* log, Behaviour* host, RoutineHandle* self, bool all) {
    Cleanup cleanup{log};
    // This wait must come before the handle is read through self: the caller assigns it only after
    // StartCoroutine returns, which happens at the first wait.
    co_await NextFrame{};
    log->push_back(At("stopping"));
    if (all)
        host->StopAllCoroutines();
    else
        host->StopCoroutine(*self);
    co_await NextFrame{};
    log->push_back(At("after stop"));
}

TEST(Routine, StopCoroutineAndStopAllCoroutinesWorkFromOutsideAndInside) {
    CallLog log;
    Runtime runtime;
    Recorder* host = MakeRecorded(log, "Host");
    host->recordFixedUpdate = false;
    RoutineHandle a = host->StartCoroutine(Forever(&log, "a"));
    host->StartCoroutine(Forever(&log, "b"));
    runtime.Step();
    host->StopCoroutine(a);
    runtime.Step();
    host->StopAllCoroutines();
    runtime.Step();
    std::erase_if(log, [](const std::string& l) { return l.rfind("Host.", 0) == 0; });
    // The first cleanup is a's, before b's entry in frame 2; the second is b's, and the third step
    // adds nothing.
    EXPECT_EQ(log, (CallLog{"a @1", "b @1", "cleanup", "b @2", "cleanup"}));

    for (bool all : {false, true}) {
        SCOPED_TRACE(all ? "StopAllCoroutines" : "StopCoroutine");
        log.clear();
        RoutineHandle self;
        self = host->StartCoroutine(StopsItself(&log, host, &self, all));
        // Three steps have passed, so the first case stops in frame 4; three more frames put the
        // second in frame 7.
        const std::string stopping = "stopping @" + std::to_string(Time::frameCount() + 1);
        runtime.RunFrames(3);
        std::erase_if(log, [](const std::string& l) { return l.rfind("Host.", 0) == 0; });
        // It goes on to its next wait, and is ended there.
        EXPECT_EQ(log, (CallLog{stopping, "cleanup"}));
    }
}

TEST(Routine, RoutinesStopWithTheirObjectButNotWithTheirBehaviour) {
    struct Case {
        const char* name;
        void (*act)(Recorder* host);
        bool keepsRunning;
        int expectedTicks;  // over five frames
    };
    // The routine ticks in frame 1 before act, then four frames follow: 1 + 4 = 5 if it lives on,
    // 1 if it stops at once.
    const Case cases[] = {
        {"behaviour disabled", [](Recorder* h) { h->SetEnabled(false); }, true, 5},
        {"object deactivated", [](Recorder* h) { h->gameObject()->SetActive(false); }, false, 1},
        {"parent deactivated", [](Recorder* h) { h->transform()->parent()->gameObject()->SetActive(false); },
         false, 1},
        // Destroy waits for the end of the frame, so the routine still gets that frame.
        {"object destroyed", [](Recorder* h) { Object::Destroy(h->gameObject()); }, false, 2},
        {"behaviour destroyed", [](Recorder* h) { Object::Destroy(h); }, false, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CallLog log;
        Runtime runtime;
        GameObject* parent = GameObject::Create("Yard");
        Recorder* host = MakeRecorded(log, "Host", parent->transform());
        // A Ref tests false once its target has been destroyed; the raw host pointer must not be
        // used after that.
        Ref<Recorder> hostRef = host;
        host->StartCoroutine(Forever(&log, "tick"));
        runtime.Step();
        c.act(host);
        runtime.RunFrames(2);
        // Waking the object again does not bring a stopped routine back.
        parent->SetActive(true);
        if (hostRef) hostRef->gameObject()->SetActive(true);
        runtime.RunFrames(2);
        const auto ticks = std::count_if(log.begin(), log.end(),
                                         [](const std::string& l) { return l.rfind("tick", 0) == 0; });
        EXPECT_EQ(ticks, c.expectedTicks);
        // Counted while the Runtime is still alive, so a routine that keeps running has not been
        // freed yet.
        EXPECT_EQ(std::count(log.begin(), log.end(), "cleanup"), c.keepsRunning ? 0 : 1);
    }
}

TEST(Routine, StartingOnAnInactiveObjectFails) {
    CallLog log;
    LogCapture capture;
    Runtime runtime;
    Recorder* host = MakeRecorded(log, "Sleeper", nullptr, false);
    log.clear();
    RoutineHandle handle = host->StartCoroutine(WaitSeconds(&log, 1));
    EXPECT_FALSE(handle);
    // There is no "begin" either: the body was not run even up to its first wait.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(capture.Count(LogLevel::Error), 1);
    EXPECT_TRUE(capture.Contains("Sleeper"));
}

}  // namespace
}  // namespace engine
