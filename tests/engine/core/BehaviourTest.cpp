// The life of a behaviour as game code sees it: which callbacks run, in which order and in which frame,
// for every way an object comes and goes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"
#include "tests/engine/core/Recorder.h"

namespace engine {
namespace {

using test::CallLog;
using test::MakeRecorded;
using test::Recorder;

// The log as one line per frame ("frame 2: A.Update ...") and one line for what happened between frames.
std::vector<std::string> ByFrame(const CallLog& log) {
    // Folds the flat log into lines: a "frame N" entry opens a line, "/" closes it, and entries
    // outside a frame gather on a line without a prefix. So "A.Awake", "frame 1", "A.Start", "/"
    // becomes "A.Awake" and "frame 1: A.Start".
    std::vector<std::string> lines;
    std::string line;
    auto flush = [&] {
        // An empty line is dropped, so two frames with nothing between them leave no gap, while a
        // frame in which nothing ran still shows as "frame 2:".
        if (!line.empty()) lines.push_back(line);
        line.clear();
    };
    for (const std::string& entry : log) {
        if (entry == "/") {
            flush();
        } else if (entry.rfind("frame ", 0) == 0) {
            // Whatever was logged since the last frame ended gets its own line before this frame's
            // begins.
            flush();
            line = entry + ":";
        } else {
            line += (line.empty() ? "" : " ") + entry;
        }
    }
    flush();
    return lines;
}

// Frames of 0.02 s, so every frame owes exactly one fixed step and the log shows where it falls.
struct LifecycleCase {
    const char* name;
    // Sets up the objects and calls frame to run one step; callbacks it causes outside frame land
    // on the lines between frames.
    std::function<void(CallLog& log, const std::function<void()>& frame)> script;
    // In the form ByFrame returns, so a frame line with nothing after the colon means that no
    // callback ran.
    std::vector<std::string> expected;
};

TEST(Behaviour, LifecycleCallbacksRunInTheEngineOrder) {
    const LifecycleCase cases[] = {
        {"created active",
         [](CallLog& log, auto& frame) {
             // The marker after this call shows that Awake and OnEnable run while the object is
             // being made, whereas Start waits for the next frame.
             MakeRecorded(log, "A");
             log.push_back("added");
             frame();
             frame();
         },
         {
             "A.Awake A.OnEnable added",
             "frame 1: A.Start A.FixedUpdate A.Update A.LateUpdate",
             "frame 2: A.FixedUpdate A.Update A.LateUpdate",
         }},
        {"created inactive then activated",
         [](CallLog& log, auto& frame) {
             // An object made inactive gets no callback, not even Awake, until SetActive, which
             // runs Awake and OnEnable before it returns.
             Recorder* a = MakeRecorded(log, "A", nullptr, false);
             frame();
             a->gameObject()->SetActive(true);
             log.push_back("activated");
             frame();
         },
         {
             "frame 1:",
             "A.Awake A.OnEnable activated",
             "frame 2: A.Start A.FixedUpdate A.Update A.LateUpdate",
         }},
        {"parent activated",
         [](CallLog& log, auto& frame) {
             Recorder* p = MakeRecorded(log, "P", nullptr, false);
             // The child is active itself but held back by its parent. Activating the parent
             // finishes Awake and OnEnable on P before C begins, whereas Start runs on both before
             // either gets FixedUpdate.
             MakeRecorded(log, "C", p->transform());
             frame();
             p->gameObject()->SetActive(true);
             frame();
         },
         {
             "frame 1:",
             "P.Awake P.OnEnable C.Awake C.OnEnable",
             "frame 2: P.Start C.Start P.FixedUpdate C.FixedUpdate P.Update C.Update P.LateUpdate "
             "C.LateUpdate",
         }},
        {"parent deactivated and activated again",
         [](CallLog& log, auto& frame) {
             Recorder* p = MakeRecorded(log, "P");
             MakeRecorded(log, "C", p->transform());
             frame();
             // Deactivating the parent reaches the child too. On the way back only OnEnable
             // repeats; Awake and Start are not run again.
             p->gameObject()->SetActive(false);
             frame();
             p->gameObject()->SetActive(true);
             frame();
         },
         {
             "P.Awake P.OnEnable C.Awake C.OnEnable",
             "frame 1: P.Start C.Start P.FixedUpdate C.FixedUpdate P.Update C.Update P.LateUpdate "
             "C.LateUpdate",
             "P.OnDisable C.OnDisable",
             "frame 2:",
             "P.OnEnable C.OnEnable",
             "frame 3: P.FixedUpdate C.FixedUpdate P.Update C.Update P.LateUpdate C.LateUpdate",
         }},
        {"disabled mid-frame, enabled again",
         [](CallLog& log, auto& frame) {
             Recorder* a = MakeRecorded(log, "A");
             Recorder* b = MakeRecorded(log, "B");
             // B is disabled from A's Update, after its own FixedUpdate and before its own Update,
             // so frame 1 has B.FixedUpdate but neither B.Update nor B.LateUpdate.
             a->onUpdate = [b] {
                 if (Time::frameCount() == 1) b->SetEnabled(false);
             };
             frame();
             b->SetEnabled(true);
             frame();
         },
         {
             "A.Awake A.OnEnable B.Awake B.OnEnable",
             "frame 1: A.Start B.Start A.FixedUpdate B.FixedUpdate A.Update B.OnDisable "
             "A.LateUpdate",
             "B.OnEnable",
             "frame 2: A.FixedUpdate B.FixedUpdate A.Update B.Update A.LateUpdate B.LateUpdate",
         }},
        {"disabled before its Start",
         [](CallLog& log, auto& frame) {
             Recorder* a = MakeRecorded(log, "A");
             // Start is still owed when the behaviour is disabled, and is kept until the first
             // frame that finds it enabled, here frame 2.
             a->SetEnabled(false);
             frame();
             a->SetEnabled(true);
             frame();
         },
         {
             "A.Awake A.OnEnable A.OnDisable",
             "frame 1:",
             "A.OnEnable",
             "frame 2: A.Start A.FixedUpdate A.Update A.LateUpdate",
         }},
        {"disabled while inactive: awake but never enabled",
         [](CallLog& log, auto& frame) {
             Recorder* a = MakeRecorded(log, "A", nullptr, false);
             // Awake depends on the object being active, not on the behaviour being enabled. As
             // OnEnable never ran, OnDestroy comes without an OnDisable before it.
             a->SetEnabled(false);
             a->gameObject()->SetActive(true);
             frame();
             Object::Destroy(a->gameObject());
             frame();
         },
         {
             "A.Awake",
             "frame 1:",
             "frame 2: A.OnDestroy",
         }},
        {"destroyed while never active",
         [](CallLog& log, auto& frame) {
             // OnDestroy is paired with Awake, so a behaviour that never woke goes without any
             // callback.
             Recorder* a = MakeRecorded(log, "A", nullptr, false);
             Object::Destroy(a->gameObject());
             frame();
         },
         {
             "frame 1:",
         }},
        {"re-parented under an inactive parent and back",
         [](CallLog& log, auto& frame) {
             GameObject* shelf = GameObject::Create("Shelf", nullptr, false);
             Recorder* a = MakeRecorded(log, "A");
             frame();
             // Each SetParent takes effect at once, so moving under the inactive shelf and out
             // again logs both OnDisable and OnEnable although no frame passes between them. The
             // shelf has no recorder and stays out of the log.
             a->transform()->SetParent(shelf->transform());
             a->transform()->SetParent(nullptr);
             frame();
         },
         {
             "A.Awake A.OnEnable",
             "frame 1: A.Start A.FixedUpdate A.Update A.LateUpdate",
             "A.OnDisable A.OnEnable",
             "frame 2: A.FixedUpdate A.Update A.LateUpdate",
         }},
        {"scene unloaded",
         [](CallLog& log, auto& frame) {
             SceneManager::Register("Level", [&log](Scene&) {
                 Recorder* a = MakeRecorded(log, "A");
                 MakeRecorded(log, "A1", a->transform());
                 MakeRecorded(log, "B");
                 MakeRecorded(log, "Asleep", nullptr, false);
                 // Logged last in the builder yet first in the result: objects made while a scene
                 // is being built wake only after the builder returns, A and its child before B.
                 log.push_back("built");
             });
             SceneManager::LoadScene("Level");
             frame();
             // Unloading is done before the call returns and in two passes, with every OnDisable
             // ahead of the first OnDestroy. Asleep never woke, so it stays silent here too.
             SceneManager::UnloadScene("Level");
             log.push_back("unloaded");
             frame();
         },
         {
             "built A.Awake A.OnEnable A1.Awake A1.OnEnable B.Awake B.OnEnable",
             "frame 1: A.Start A1.Start B.Start A.FixedUpdate A1.FixedUpdate B.FixedUpdate "
             "A.Update A1.Update B.Update A.LateUpdate A1.LateUpdate B.LateUpdate",
             "A.OnDisable A1.OnDisable B.OnDisable A.OnDestroy A1.OnDestroy B.OnDestroy unloaded",
             "frame 2:",
         }},
        {"destroyed during Update",
         [](CallLog& log, auto& frame) {
             Recorder* a = MakeRecorded(log, "A");
             Recorder* b = MakeRecorded(log, "B");
             a->onUpdate = [b] {
                 // Destroy waits for the end of the frame: B still gets its Update and LateUpdate,
                 // and only then OnDisable and OnDestroy.
                 if (Time::frameCount() == 1) Object::Destroy(b->gameObject());
             };
             frame();
             frame();
         },
         {
             "A.Awake A.OnEnable B.Awake B.OnEnable",
             "frame 1: A.Start B.Start A.FixedUpdate B.FixedUpdate A.Update B.Update A.LateUpdate "
             "B.LateUpdate B.OnDisable B.OnDestroy",
             "frame 2: A.FixedUpdate A.Update A.LateUpdate",
         }},
        {"deactivated and destroyed during Update",
         [](CallLog& log, auto& frame) {
             Recorder* a = MakeRecorded(log, "A");
             Recorder* b = MakeRecorded(log, "B");
             a->onUpdate = [b] {
                 if (Time::frameCount() != 1) return;
                 // Deactivation acts at once and destruction at the end of the frame, so B loses
                 // its Update and LateUpdate, and the OnDisable already delivered is not sent
                 // again.
                 b->gameObject()->SetActive(false);
                 Object::Destroy(b->gameObject());
             };
             frame();
         },
         {
             "A.Awake A.OnEnable B.Awake B.OnEnable",
             "frame 1: A.Start B.Start A.FixedUpdate B.FixedUpdate A.Update B.OnDisable "
             "A.LateUpdate B.OnDestroy",
         }},
        {"destroyed immediately",
         [](CallLog& log, auto& frame) {
             Recorder* a = MakeRecorded(log, "A");
             frame();
             // Unlike Destroy, this runs OnDisable and OnDestroy before it returns, as the marker
             // after it shows.
             Object::DestroyImmediate(a->gameObject());
             log.push_back("destroyed");
             frame();
         },
         {
             "A.Awake A.OnEnable",
             "frame 1: A.Start A.FixedUpdate A.Update A.LateUpdate",
             "A.OnDisable A.OnDestroy destroyed",
             "frame 2:",
         }},
        {"created during Update",
         [](CallLog& log, auto& frame) {
             Recorder* a = MakeRecorded(log, "A");
             a->onUpdate = [&log] {
                 // C wakes inside A's Update but joins the loops a frame later: it misses the
                 // LateUpdate still to come in frame 1, and its Start opens frame 2.
                 if (Time::frameCount() == 1) MakeRecorded(log, "C");
             };
             frame();
             frame();
         },
         {
             "A.Awake A.OnEnable",
             "frame 1: A.Start A.FixedUpdate A.Update C.Awake C.OnEnable A.LateUpdate",
             "frame 2: C.Start A.FixedUpdate C.FixedUpdate A.Update C.Update A.LateUpdate "
             "C.LateUpdate",
         }},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the runtime and so destroyed after it, which keeps the recorders'
        // pointers to the log valid while the runtime is torn down.
        CallLog log;
        Runtime runtime;
        auto frame = [&] {
            // The label is written before Step advances the count, hence the + 1: the first step
            // is "frame 1", the same number a callback inside it reads from Time::frameCount().
            log.push_back("frame " + std::to_string(Time::frameCount() + 1));
            runtime.Step(0.02f);
            log.push_back("/");
        };
        c.script(log, frame);
        EXPECT_EQ(ByFrame(log), c.expected);
    }
}

TEST(Behaviour, AddComponentInsideAwakeWakesTheNewBehaviourAtOnce) {
    CallLog log;
    Runtime runtime;
    // Made inactive so that onAwake can be set before Awake runs. Both recorders log as "Crane",
    // so only the order tells them apart: the second one's Awake and OnEnable fall between the
    // markers, and the last OnEnable is the first recorder's.
    GameObject* crane = GameObject::Create("Crane", nullptr, false);
    Recorder* first = crane->AddComponent<Recorder>(&log);
    first->onAwake = [&] {
        log.push_back("adding");
        crane->AddComponent<Recorder>(&log);
        log.push_back("added");
    };
    crane->SetActive(true);
    // The second recorder woke inside AddComponent, and activation does not wake it twice.
    EXPECT_EQ(log,
              (CallLog{"Crane.Awake", "adding", "Crane.Awake", "Crane.OnEnable", "added", "Crane.OnEnable"}));
}

// One behaviour throws from one callback; the error names the object and the callback, and another
// behaviour on another object keeps its frame.
TEST(Behaviour, ExceptionInACallbackIsLoggedAndTheFrameGoesOn) {
    const char* callbacks[] = {"Awake",  "OnEnable",   "Start",     "FixedUpdate",
                               "Update", "LateUpdate", "OnDisable", "OnDestroy"};
    // The element is a std::string built from the array's pointer, so the comparisons below match
    // text and not addresses.
    for (const std::string callback : callbacks) {
        SCOPED_TRACE(callback);
        CallLog log;
        LogCapture capture;
        Runtime runtime;
        // Inactive until the handler is in place; otherwise Awake and OnEnable would be over
        // before they could throw.
        GameObject* crane = GameObject::Create("Crane", nullptr, false);
        Recorder* thrower = crane->AddComponent<Recorder>(&log);
        bool thrown = false;
        auto boom = [&thrown] {
            // std::exchange returns the old value, so only the first call throws. Update and
            // FixedUpdate run in both steps and would otherwise log two errors.
            if (!std::exchange(thrown, true)) throw std::runtime_error("boom");
        };
        if (callback == "Awake") thrower->onAwake = boom;
        if (callback == "OnEnable") thrower->onEnable = boom;
        if (callback == "Start") thrower->onStart = boom;
        if (callback == "FixedUpdate") thrower->onFixedUpdate = boom;
        if (callback == "Update") thrower->onUpdate = boom;
        if (callback == "LateUpdate") thrower->onLateUpdate = boom;
        if (callback == "OnDisable") thrower->onDisable = boom;
        if (callback == "OnDestroy") thrower->onDestroy = boom;
        // Named after the object as it is called now, not as it was when the component was added.
        crane->SetName("Crane 2");
        // Awake and OnEnable run inside this call, so an exception from either must be caught
        // within it for the test to get any further.
        crane->SetActive(true);
        // Joins after the crane, so its callbacks come later in each loop and would be the ones
        // lost if a throw ended the loop early.
        Recorder* other = MakeRecorded(log, "Other");

        runtime.Step(0.02f);
        // Takes effect at the end of the next step, which still updates the crane and then runs
        // OnDisable and OnDestroy. After both steps each of the eight callbacks has had its turn.
        Object::Destroy(crane);
        runtime.Step(0.02f);

        EXPECT_EQ(capture.Count(LogLevel::Error), 1);
        EXPECT_TRUE(capture.Contains("Crane 2." + callback));
        EXPECT_TRUE(capture.Contains("boom"));
        EXPECT_EQ(std::count(log.begin(), log.end(), "Other.Update"), 2);
        // A throw does not put the behaviour out of action: even after a failed Awake or OnEnable
        // it is updated in both frames. The count holds for the Update case too because the
        // recorder logs the call before its handler throws.
        EXPECT_EQ(std::count(log.begin(), log.end(), "Crane 2.Update"), 2);
        EXPECT_TRUE(other->isActiveAndEnabled());
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Opts out of the per-frame callbacks in its constructor, before it can join a loop. Update is
// overridden all the same, so that a call that should not happen would be counted.
struct Quiet : Behaviour {
    Quiet() { SkipFrameCallbacks(); }
    int starts = 0, updates = 0, enables = 0;
    void OnEnable() override { ++enables; }
    void Start() override { ++starts; }
    void Update() override { ++updates; }
};

// Start does not depend on the update loop and still runs once. Enabling again is the risky step,
// since it must not add the behaviour to the loop: after 3 + 2 frames there are two enables, one
// start and no update.
TEST(Behaviour, OneWithoutFrameWorkStartsButStaysOutOfTheUpdateLoop) {
    Runtime rt;
    Quiet* quiet = GameObject::Create("Collider")->AddComponent<Quiet>();
    rt.RunFrames(3);
    quiet->SetEnabled(false);
    quiet->SetEnabled(true);
    rt.RunFrames(2);
    EXPECT_EQ(quiet->starts, 1);
    EXPECT_EQ(quiet->enables, 2);
    EXPECT_EQ(quiet->updates, 0);
}

// Behaviours with only some of the per-frame callbacks: once the empty ones have been seen they are never
// called again, and leaving a loop must not cost a neighbour its place or its calls.
struct Partial : Behaviour {
    explicit Partial(CallLog* log) : log_(log) {}
    // Not owned. The tests below destroy the log before the runtime, so these types write to it
    // only from Update and LateUpdate; one that logged from OnDisable or OnDestroy could reach a
    // dead log during teardown.
    CallLog* log_;
};
struct OnlyUpdate : Partial {
    using Partial::Partial;
    void Update() override { log_->push_back(gameObject()->name() + ".Update"); }
};
struct OnlyLate : Partial {
    using Partial::Partial;
    void LateUpdate() override { log_->push_back(gameObject()->name() + ".LateUpdate"); }
};
// Sits in both loops, so it shows whether its neighbours' leaving one of them disturbs its place
// in either.
struct Both : Partial {
    using Partial::Partial;
    void Update() override { log_->push_back(gameObject()->name() + ".Update"); }
    void LateUpdate() override { log_->push_back(gameObject()->name() + ".LateUpdate"); }
};

// Every Update comes before the first LateUpdate, and within each loop the order is that of
// joining. Two frames are run because the second must match the first after the empty callbacks
// have been dropped.
TEST(Behaviour, EachFrameLoopCallsOnlyWhatABehaviourOverridesInJoiningOrder) {
    Runtime rt;
    CallLog log;
    auto* a = GameObject::Create("A")->AddComponent<OnlyUpdate>(&log);
    GameObject::Create("B")->AddComponent<OnlyLate>(&log);
    GameObject::Create("C")->AddComponent<Both>(&log);
    rt.RunFrames(2);
    const CallLog frame = {"A.Update", "C.Update", "B.LateUpdate", "C.LateUpdate"};
    // A copy, because a vector's insert must not be given a range from the vector itself.
    CallLog twice = frame;
    twice.insert(twice.end(), frame.begin(), frame.end());
    EXPECT_EQ(log, twice);

    log.clear();
    // Leaving and rejoining costs A its first place: the update order turns from A, C into C, A,
    // while the late loop keeps B, C.
    a->SetEnabled(false);
    a->SetEnabled(true);  // back at the end of the update loop only
    rt.RunFrames(1);
    EXPECT_EQ(log, (CallLog{"C.Update", "A.Update", "B.LateUpdate", "C.LateUpdate"}));
}

// A headless run shows no frames, so what only changes how the scene looks is left out of the loops; its
// delayed calls still run, and a window showing the frames brings it back where it joins.
TEST(Behaviour, AVisualOnlyOneRunsItsFrameCallbacksOnlyWhileFramesAreShown) {
    Runtime rt;
    CallLog log;
    auto* look = GameObject::Create("Look")->AddComponent<Both>(&log);
    // Set after the object has already joined the loops, so it has to be taken out of them again
    // before the first frame.
    look->SetVisualOnly(true);
    auto* off = GameObject::Create("Off")->AddComponent<OnlyUpdate>(&log);
    off->SetVisualOnly(true);
    // Disabled as well as visual only: showing frames lifts just one of the two reasons to stay
    // out.
    off->SetEnabled(false);
    GameObject::Create("Logic")->AddComponent<OnlyUpdate>(&log);
    // A zero delay still waits for the frame, where the call comes after the updates.
    look->Invoke("Ping", 0.0f, [&log] { log.push_back("Look.Ping"); });
    rt.RunFrames(1);
    EXPECT_EQ(log, (CallLog{"Logic.Update", "Look.Ping"}));

    log.clear();
    // Look was created before Logic but now joins behind it, so its Update comes second.
    rt.SetFramesShown(true);
    rt.RunFrames(1);
    EXPECT_EQ(log, (CallLog{"Logic.Update", "Look.Update", "Look.LateUpdate"})) << "a disabled one stays out";

    log.clear();
    rt.SetFramesShown(false);
    rt.RunFrames(1);
    // With frames still hidden, dropping the mark is enough to bring it back. The first of these
    // two frames logs only Logic.Update, the second all three calls.
    look->SetVisualOnly(false);
    rt.RunFrames(1);
    EXPECT_EQ(log, (CallLog{"Logic.Update", "Logic.Update", "Look.Update", "Look.LateUpdate"}));

    log.clear();
    look->SetVisualOnly(true);  // while live: out from this frame
    rt.RunFrames(1);
    EXPECT_EQ(log, (CallLog{"Logic.Update"}));
}

}  // namespace
}  // namespace engine
