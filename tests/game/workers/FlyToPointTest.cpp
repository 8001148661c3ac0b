// The snap flight: how long it lasts, how it eases, when it lands, and which landing listeners run.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "workers/Character.h"
#include "workers/FlyToPoint.h"

namespace Game::test {
namespace {

using Scripts::Runtime::CharacterSystem::Character;
using Scripts::Runtime::CharacterSystem::FlyToPoint;

// Flies a bare physics body with no level or crew around it: a test calls FlyTo, then steps the
// runtime one frame at a time and compares frame counts, body positions and the callbacks logged
// in `heard`. Landing happens inside a runtime step, so nothing lands until a test steps. The
// tests cover duration, easing, callback order, a flight replaced in mid-air, and how long a
// landing listener stays registered.
class FlyToPointTest : public testing::Test {
protected:
    FlyToPointTest() {
        // Created inactive so the character has its rigidbody assigned before activation;
        // ForceInit follows once the object is active.
        engine::GameObject* object = engine::GameObject::Create("Flyer", nullptr, false);
        body = object->AddComponent<engine::Rigidbody>();
        auto* character = object->AddComponent<Character>();
        character->_rigidbody = body;
        fly = object->AddComponent<FlyToPoint>();
        object->SetActive(true);
        character->ForceInit("flyer");
    }

    // Frames until the landing, counting the frame it lands in.
    int FramesToLand(int budget = 120) {
        for (int frame = 1; frame <= budget; ++frame) {
            rt.Step();
            if (!fly->IsFlying()) return frame;
        }
        // No expected frame count is negative, so a flight that outlasts the budget fails the
        // comparison instead of hanging the test.
        return -1;
    }

    // Declared before the runtime, so it is destroyed after it and callbacks that push into it
    // stay valid for the runtime's whole life.
    std::vector<std::string> heard;
    engine::Runtime rt;
    engine::Rigidbody* body = nullptr;
    FlyToPoint* fly = nullptr;
};

TEST_F(FlyToPointTest, DurationIsDistanceOverSpeedCappedAtTheLongestFlight) {
    struct Row {
        float distance;
        int frames;  // at 60 frames a second
    };
    // 2 units take 2/15 s (8 frames); 4.5 units and more take the 0.3 s cap (18 frames).
    for (const Row row : {Row{2.0f, 8}, Row{4.5f, 18}, Row{10.0f, 18}}) {
        // One body serves every row, so it goes back to the origin first; otherwise the second row
        // would measure 2.5 units instead of 4.5.
        body->SetPosition({0.0f, 0.0f, 0.0f});
        fly->FlyTo({row.distance, 0.0f, 0.0f}, nullptr);
        EXPECT_EQ(FramesToLand(), row.frames) << row.distance;
        EXPECT_EQ(body->position(), engine::Vector3(row.distance, 0.0f, 0.0f)) << row.distance;
    }
}

TEST_F(FlyToPointTest, TheBodyEasesOutOnTheWay) {
    // At the halfway frame the eased body should be near x = 7.07, where a linear flight would be
    // at 5.
    fly->FlyTo({10.0f, 0.0f, 0.0f}, nullptr);
    for (int i = 0; i < 9; ++i) rt.Step();
    // Out-sine: after half of the 0.3 s (9 frames), sin(pi/4) of the way.
    EXPECT_NEAR(body->position().x, 10.0f * std::sin(3.14159265f / 4.0f), 1e-3f);
    EXPECT_TRUE(fly->IsFlying());
}

TEST_F(FlyToPointTest, AFlightOfNoLengthLandsOnALaterUpdateInTheLandingOrder) {
    fly->onCompleteLastFly.Add(
        [this] { heard.push_back("listener (flying " + std::to_string(fly->IsFlying()) + ")"); });
    // The target is the body's own position, so the flight has zero length, yet it still counts as
    // flying until the next step.
    fly->FlyTo(body->position(), [this] { heard.push_back("complete"); });
    EXPECT_TRUE(fly->IsFlying());
    EXPECT_TRUE(heard.empty()) << "never inside FlyTo";
    EXPECT_EQ(FramesToLand(), 1);
    // The logged 0 shows that IsFlying is already false when the listener runs, and the order
    // shows the flight's own callback comes first.
    EXPECT_EQ(heard, (std::vector<std::string>{"complete", "listener (flying 0)"}));

    // One-shot: the next landing runs nothing of the last one.
    heard.clear();
    fly->FlyTo({1.0f, 0.0f, 0.0f}, nullptr);
    FramesToLand();
    EXPECT_TRUE(heard.empty());
}

TEST_F(FlyToPointTest, ASecondFlightDropsTheFirstOnesLandingAndStartsWhereTheBodyIs) {
    // Nine units hit the 18-frame cap, so after five frames this flight is still in the air when
    // the second one replaces it.
    fly->FlyTo({9.0f, 0.0f, 0.0f}, [this] { heard.push_back("first complete"); });
    fly->onCompleteLastFly.Add([this] { heard.push_back("first listener"); });
    for (int i = 0; i < 5; ++i) rt.Step();
    const engine::Vector3 killedAt = body->position();
    ASSERT_GT(killedAt.x, 0.0f);

    // From where the kill left it, 1.5 units: 0.1 s.
    const engine::Vector3 target = killedAt + engine::Vector3(0.0f, 0.0f, 1.5f);
    fly->FlyTo(target, [this] { heard.push_back("second complete"); });
    EXPECT_EQ(body->position(), killedAt) << "the kill leaves the body where it is";
    // 1.5 units at 15 units a second is 0.1 s, or 6 frames: the duration comes from the new start,
    // not from what was left of the first flight.
    EXPECT_EQ(FramesToLand(), 6);
    EXPECT_EQ(heard, std::vector<std::string>{"second complete"});
    EXPECT_EQ(body->position(), target);
}

TEST_F(FlyToPointTest, ListenersAddedAtRestWaitForTheNextLandingAndTheirOwnAdditionsAreCleared) {
    fly->onCompleteLastFly.Add([this] {
        heard.push_back("waiting");
        // Added while the landing is running its listeners: it must run neither in this landing
        // nor in the next.
        fly->onCompleteLastFly.Add([this] { heard.push_back("added while landing"); });
    });
    rt.Step();
    EXPECT_TRUE(heard.empty());
    fly->FlyTo({1.0f, 0.0f, 0.0f}, nullptr);
    FramesToLand();
    EXPECT_EQ(heard, std::vector<std::string>{"waiting"});
    fly->FlyTo({2.0f, 0.0f, 0.0f}, nullptr);
    FramesToLand();
    EXPECT_EQ(heard, std::vector<std::string>{"waiting"});
}

}  // namespace
}  // namespace Game::test
