// Pointer and key state as game code reads it: fed events take effect at the start of the next frame, a
// press or release reads as "this frame" for exactly one frame, and the interface hears each press, drag and
// release with its position.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace engine {
namespace {

struct PointerState {
    bool down, held, up;
    int touches;
    bool operator==(const PointerState&) const = default;
};

PointerState Read() {
    return {Input::GetMouseButtonDown(0), Input::GetMouseButton(0), Input::GetMouseButtonUp(0),
            Input::touchCount()};
}

std::ostream& operator<<(std::ostream& out, const PointerState& s) {
    return out << "{down " << s.down << ", held " << s.held << ", up " << s.up << ", touches " << s.touches
               << "}";
}

TEST(Input, PressAndReleaseReadAsThisFrameForOneFrame) {
    Runtime runtime;
    EXPECT_EQ(Read(), (PointerState{false, false, false, 0}));

    Input::FeedPointer(100, 200, true);
    EXPECT_EQ(Read(), (PointerState{false, false, false, 0})) << "nothing changes before the frame starts";
    runtime.Step();
    EXPECT_EQ(Read(), (PointerState{true, true, false, 1}));
    EXPECT_EQ(Input::mousePosition(), Vector3(100, 200, 0));
    runtime.Step();
    EXPECT_EQ(Read(), (PointerState{false, true, false, 1}));

    Input::FeedPointer(150, 260, true);
    Input::FeedPointer(160, 270, false);
    runtime.Step();
    // The finger that lifted this frame still counts as a touch in it.
    EXPECT_EQ(Read(), (PointerState{false, false, true, 1}));
    EXPECT_EQ(Input::mousePosition(), Vector3(160, 270, 0)) << "the last fed position wins";
    runtime.Step();
    EXPECT_EQ(Read(), (PointerState{false, false, false, 0}));
    EXPECT_EQ(Input::mousePosition(), Vector3(160, 270, 0)) << "the position stays where the finger lifted";

    // A tap inside one frame: both edges in that frame, not held afterwards.
    Input::FeedPointer(10, 10, true);
    Input::FeedPointer(10, 10, false);
    runtime.Step();
    EXPECT_EQ(Read(), (PointerState{true, false, true, 1}));

    // Only the primary button exists.
    Input::FeedPointer(10, 10, true);
    runtime.Step();
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButtonDown(1));
    EXPECT_FALSE(Input::GetMouseButton(-1));
}

// A feed from game code in the middle of a frame must not change what the rest of that frame reads.
class MidFrameFeeder : public Behaviour {
public:
    std::vector<std::string> seen;
    void Update() override {
        if (Time::frameCount() == 2) Input::FeedPointer(5, 5, false);
        seen.push_back("Update " + std::to_string(Input::GetMouseButton(0)));
    }
    void LateUpdate() override { seen.push_back("LateUpdate " + std::to_string(Input::GetMouseButton(0))); }
};

TEST(Input, StateHoldsStillForTheWholeFrame) {
    Runtime runtime;
    auto* feeder = GameObject::Create("Feeder")->AddComponent<MidFrameFeeder>();
    Input::FeedPointer(5, 5, true);
    runtime.RunFrames(3);
    EXPECT_EQ(feeder->seen, (std::vector<std::string>{"Update 1", "LateUpdate 1", "Update 1", "LateUpdate 1",
                                                      "Update 0", "LateUpdate 0"}));
}

TEST(Input, KeysHaveTheirOwnEdges) {
    Runtime runtime;
    Input::FeedKey(Key::Space, true);
    runtime.Step();
    EXPECT_TRUE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Escape));
    Input::FeedKey(Key::Space, true);  // a repeat while held is no new press
    Input::FeedKey(Key::Escape, true);
    runtime.Step();
    EXPECT_FALSE(Input::GetKeyDown(Key::Space));
    EXPECT_TRUE(Input::GetKeyDown(Key::Escape));
    Input::FeedKey(Key::Space, false);
    runtime.Step();
    EXPECT_TRUE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Space));
    EXPECT_TRUE(Input::GetKey(Key::Escape));
    runtime.Step();
    EXPECT_FALSE(Input::GetKeyUp(Key::Space));
    EXPECT_FALSE(Input::GetKey(Key::Count)) << "not a key";
}

TEST(Input, PointerEventsCarryPhaseAndPosition) {
    Runtime runtime;
    std::vector<std::string> events;
    Input::onPointer().Add([&](const PointerEvent& e) {
        const char* phase = e.phase == PointerPhase::Down   ? "down"
                            : e.phase == PointerPhase::Drag ? "drag"
                                                            : "up";
        events.push_back(fmt::format("{} {},{} d{},{} at {}", phase, e.position.x, e.position.y, e.delta.x,
                                     e.delta.y, Input::mousePosition().x));
    });
    Input::FeedPointer(10, 20, false);  // hovering: no event
    Input::FeedPointer(10, 20, true);
    Input::FeedPointer(10, 20, true);  // pressed but not moved: no drag
    runtime.Step();
    Input::FeedPointer(30, 25, true);
    Input::FeedPointer(40, 25, false);
    runtime.Step();
    EXPECT_EQ(events, (std::vector<std::string>{"down 10,20 d0,0 at 10", "drag 30,25 d20,5 at 30",
                                                "up 40,25 d10,0 at 40"}));

    // A handler that throws is logged and the frame goes on.
    Input::onPointer().Add([](const PointerEvent&) { throw std::runtime_error("handler broke"); });
    LogCapture log;
    Input::FeedPointer(1, 1, true);
    runtime.Step();
    EXPECT_TRUE(log.Contains("handler broke"));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
}

TEST(Input, FeedersFeedTheFrameTheyRunIn) {
    Runtime runtime;
    std::vector<std::int64_t> pressedFrames;
    Input::AddFeeder([] {
        if (Time::frameCount() == 3) Input::FeedPointer(1, 2, true);
    });
    for (int i = 0; i < 4; ++i) {
        runtime.Step();
        if (Input::GetMouseButtonDown(0)) pressedFrames.push_back(Time::frameCount());
    }
    EXPECT_EQ(pressedFrames, (std::vector<std::int64_t>{3}));

    int calls = 0;
    const auto id = Input::AddFeeder([&] { ++calls; });
    runtime.Step();
    Input::RemoveFeeder(id);
    runtime.Step();
    EXPECT_EQ(calls, 1);
}

TEST(Input, EachRuntimeStartsFromNothing) {
    {
        Runtime first;
        Input::FeedPointer(3, 4, true);
        Input::FeedKey(Key::A, true);
        Input::SetMultiTouchEnabled(false);
        first.Step();
        Input::FeedPointer(3, 4, false);  // left queued when the run ends
    }
    EXPECT_EQ(Read(), (PointerState{false, false, false, 0}));
    EXPECT_FALSE(Input::GetKey(Key::A));
    EXPECT_TRUE(Input::multiTouchEnabled());

    Runtime second;
    Input::FeedKey(Key::B, true);
    second.Step();
    EXPECT_EQ(Read(), (PointerState{false, false, false, 0}))
        << "nothing of the first run's queue is replayed";
    EXPECT_TRUE(Input::GetKeyDown(Key::B)) << "the new run hears its own input";
    // A reset while hooked must not leave two input phases per frame (the second would clear this press).
    Input::Reset();
    Input::FeedPointer(7, 8, true);
    second.Step();
    EXPECT_EQ(Read(), (PointerState{true, true, false, 1}));
}

}  // namespace
}  // namespace engine
