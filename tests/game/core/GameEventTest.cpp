// Event channels with listeners on real scene objects: response order, listeners disabled, enabled and
// destroyed during a raise or between raises, nested raises, duplicates and failing responses.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace {

using Heard = std::vector<std::string>;

// One channel and listeners named by their objects; each response first notes the listener's name.
struct ChannelScene {
    GameEvent* channel = engine::Resources::Create<GameEvent>("Channel");
    Heard heard;
    std::map<std::string, GameEventListener*> listeners;

    // Wired as content does: the fields are set before the object wakes.
    GameEventListener* Listener(const std::string& name, bool active = true, GameEvent* gameEvent = nullptr) {
        // The object is created asleep because a listener joins its channel when it becomes
        // enabled, and it uses the channel held in its field at that moment.
        engine::GameObject* object = engine::GameObject::Create(name, nullptr, false);
        auto* listener = object->AddComponent<GameEventListener>();
        listener->gameEvent = gameEvent ? gameEvent : channel;
        // The response keeps a pointer to this scene, so the scene has to stay in place and
        // outlive its last raise.
        listener->response.Add([this, name] { heard.push_back(name); });
        object->SetActive(active);
        return listeners[name] = listener;
    }
    // The call is added behind the name note, so a listener's name is already in heard when its
    // extra call runs. An unknown name throws from at().
    void On(const std::string& name, std::function<void()> call) {
        listeners.at(name)->response.Add(std::move(call));
    }
    void SetActive(const std::string& name, bool active) {
        listeners.at(name)->gameObject()->SetActive(active);
    }
    // Clearing first makes the result cover one raise only. A response that raises again has to go
    // through the channel directly, or it would wipe the names heard so far.
    Heard Raise() {
        heard.clear();
        channel->Raise();
        return heard;
    }
};

struct RaiseCase {
    const char* name;
    // Runs after A, B and C have registered in that order.
    std::function<void(ChannelScene&)> wire;
    Heard firstRaise;
    Heard secondRaise;
};
// Lets the test framework print a case by its name.
void PrintTo(const RaiseCase& raiseCase, std::ostream* out) { *out << raiseCase.name; }

class ChannelRaise : public ::testing::TestWithParam<RaiseCase> {
protected:
    // Declared before the scene because members are built in order, and the scene creates its
    // channel within the running engine.
    engine::Runtime rt;
    ChannelScene scene;
};

TEST_P(ChannelRaise, ServesEachStandingRegistrationOnceNewestFirst) {
    for (const char* name : {"A", "B", "C"}) scene.Listener(name);
    GetParam().wire(scene);
    EXPECT_EQ(scene.Raise(), GetParam().firstRaise);
    // The second raise shows what the first left behind, such as listeners that were switched off
    // or on by a response.
    EXPECT_EQ(scene.Raise(), GetParam().secondRaise);
}

INSTANTIATE_TEST_SUITE_P(
    GameEvent, ChannelRaise,
    ::testing::Values(RaiseCase{"NewestFirst", [](ChannelScene&) {}, {"C", "B", "A"}, {"C", "B", "A"}},
                      RaiseCase{"EarlierResponseDisablesALaterListener",
                                [](ChannelScene& s) { s.On("C", [&s] { s.SetActive("B", false); }); },
                                {"C", "A"},
                                {"C", "A"}},
                      RaiseCase{"ResponseDisablesTheListenersOnBothSides",
                                [](ChannelScene& s) {
                                    // With the order C, B, A, C has already answered when B runs
                                    // and A is still waiting. Disabling A therefore drops it from
                                    // this raise, while disabling C shows only in the next one,
                                    // where B is alone.
                                    s.On("B", [&s] {
                                        s.SetActive("A", false);
                                        s.SetActive("C", false);
                                    });
                                },
                                {"C", "B"},
                                {"B"}},
                      RaiseCase{"ListenerEnabledDuringARaiseWaitsForTheNext",
                                [](ChannelScene& s) {
                                    // D is made asleep and so is not registered yet. A answers
                                    // last and wakes it, which puts D at the end of the list: too
                                    // late for the running raise, but first in the next.
                                    s.Listener("D", false);
                                    s.On("A", [&s] { s.SetActive("D", true); });
                                },
                                {"C", "B", "A"},
                                {"D", "C", "B", "A"}},
                      RaiseCase{"NestedRaiseCompletesBeforeTheOuterGoesOn",
                                [](ChannelScene& s) {
                                    // The flag lives in the closure, hence mutable. It lets B
                                    // raise once only; without it the nested raise would call B
                                    // again without end. The order is C, B, then the nested C, B,
                                    // A, and finally the outer A.
                                    s.On("B", [&s, again = true]() mutable {
                                        if (!std::exchange(again, false)) return;
                                        s.channel->Raise();
                                    });
                                },
                                {"C", "B", "C", "B", "A", "A"},
                                {"C", "B", "A"}}),
    [](const ::testing::TestParamInfo<RaiseCase>& param) { return std::string(param.param.name); });

class GameEventTest : public ::testing::Test {
protected:
    engine::Runtime rt;
    ChannelScene scene;
};

TEST_F(GameEventTest, DuplicatesRespondEachTimeAndUnregisterRemovesTheFirst) {
    // Listeners without a channel of their own, registered by hand.
    GameEvent* none = engine::Resources::Create<GameEvent>("Unused");
    // These listeners enable themselves on the other channel, so the tested one holds just the
    // registrations made by hand below.
    GameEventListener* x = scene.Listener("X", true, none);
    GameEventListener* y = scene.Listener("Y", true, none);
    scene.channel->RegisterListener(x);
    scene.channel->RegisterListener(y);
    scene.channel->RegisterListener(x);
    EXPECT_EQ(scene.Raise(), (Heard{"X", "Y", "X"}));

    // The list x, y, x becomes y, x, which answers X, Y. Had the last entry been removed instead,
    // x, y would answer Y, X.
    scene.channel->UnregisterListener(x);
    EXPECT_EQ(scene.Raise(), (Heard{"X", "Y"}));
    // Z is not in this list, so removing it must leave the two remaining entries alone for the
    // next calls.
    scene.channel->UnregisterListener(scene.Listener("Z", true, none));  // never registered here
    scene.channel->UnregisterListener(x);
    scene.channel->UnregisterListener(y);
    EXPECT_TRUE(scene.Raise().empty());
}

TEST_F(GameEventTest, AFailingResponseIsLoggedAndTheOthersStillRespond) {
    engine::LogCapture log;
    for (const char* name : {"A", "B", "C"}) scene.Listener(name);
    scene.On("B", [] { throw std::runtime_error("no coins label"); });
    // This call is expected to stay silent: a throw ends the rest of B's own response, while A,
    // which comes after B, still gets its turn.
    scene.On("B", [&] { scene.heard.push_back("after the failure"); });

    EXPECT_EQ(scene.Raise(), (Heard{"C", "B", "A"}));
    // One failing response gives one error entry, and the entry carries the exception's text.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("no coins label"));
}

TEST(GameEventListener, FollowsItsEnabledStateAndItsObjectsLife) {
    engine::Runtime rt;
    ChannelScene scene;
    scene.Listener("A");
    scene.Listener("B");
    // The listener is already awake and registered here, so clearing the field does not take it
    // off the channel.
    scene.Listener("Unwired")->gameEvent = nullptr;
    GameEventListener* silent = scene.Listener("Silent", false);
    // Silent wakes with no channel at all. Enabling it must do no harm, and its name stays out of
    // the raise below.
    silent->gameEvent = nullptr;
    scene.SetActive("Silent", true);
    EXPECT_EQ(scene.Raise(), (Heard{"Unwired", "B", "A"}));  // Unwired registered before losing its channel

    // Re-enabled, A registers again at the end and now answers first.
    scene.listeners.at("A")->SetEnabled(false);
    scene.listeners.at("A")->SetEnabled(true);
    // Disabling a listener that never joined a channel must be harmless too.
    scene.SetActive("Silent", false);
    // Its field is null by now, so leaving works only because the listener goes by the channel it
    // registered with and not by the current field.
    scene.SetActive("Unwired", false);  // leaves the channel it joined
    EXPECT_EQ(scene.Raise(), (Heard{"A", "B"}));

    // Destroying is deferred to the end of the frame; from then on B is gone.
    engine::Object::Destroy(scene.listeners.at("B")->gameObject());
    // B still answers although its destruction has been requested, because the frame has not ended
    // yet.
    EXPECT_EQ(scene.Raise(), (Heard{"A", "B"}));
    rt.Step();
    EXPECT_EQ(scene.Raise(), (Heard{"A"}));
}

}  // namespace
