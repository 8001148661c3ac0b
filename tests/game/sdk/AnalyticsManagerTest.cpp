// The game's analytics integration: every event of the game with its service, ids and parameters; which
// events wait for the SDK and in what order they are released; the game start; and the instance game code
// sends through.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/ResourcesContainers.h"
#include "core/Saving.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/IntegrationManager.h"
#include "tests/game/sdk/SdkFixture.h"

namespace sdk_test {
namespace {

using Game::Scripts::Runtime::Integrations::AnalyticsManager;
using Game::Scripts::Runtime::Integrations::IntegrationInstance;
using Game::Scripts::Runtime::Integrations::IntegrationManager;
using Game::Scripts::Runtime::Observers::ResourcesContainers;
using Game::Scripts::Runtime::SavingSystem::Saving;
using QuillarySDK::Quillary;
using ResourceType = ResourcesContainers::ResourceType;

// The builders below spell an expected call as service, method and argument array, the shape in
// which the fixture compares calls. A change in how a service is called is then edited in one
// place.
Call Design(const std::string& name) { return {"GameAnalytics", "DesignEvent", Json::array({name})}; }
Call Progression(const char* status, const std::string& id) {
    return {"GameAnalytics", "ProgressionEvent", Json::array({status, id})};
}
// With a second id the argument array has three elements instead of two, so an event that lost or
// gained an id does not compare equal.
Call Progression(const char* status, const std::string& id, const std::string& id2) {
    return {"GameAnalytics", "ProgressionEvent", Json::array({status, id, id2})};
}
// The inner braces make an object, so level 3 is expected as the number in {"level_number": 3},
// not as text.
Call Metrica(const std::string& event, int level) {
    return {"AppMetrica", "ReportEvent", Json::array({event, {{"level_number", level}}})};
}
// Expected right after the app-metrics report of a level event. The game start is the report that
// goes out without it.
Call Flush() { return {"AppMetrica", "SendBufferedEvents", Json::array()}; }

// Tests build a manager with CreateManager, signal readiness with RaiseInitialized or a real
// facade, and compare Calls() with the exact list expected. Calls() accumulates until
// clients.Clear(), so a test clears it before the part it wants to look at alone.
class Analytics : public SdkFixture {
protected:
    // The integration manager with the analytics manager on a child, as content places them.
    AnalyticsManager* CreateManager() {
        // The root is created inactive because the integration manager initialises its list when
        // it wakes. On an active object that would happen before the list below is filled.
        engine::GameObject* root = engine::GameObject::Create("IntegrationManager", nullptr, false);
        auto* manager = root->AddComponent<IntegrationManager>();
        auto* analytics = engine::GameObject::Create("AnalyticsManager", root->transform())
                              ->AddComponent<AnalyticsManager>();
        manager->_integrations = {analytics};
        // Activation wakes both components and initialises the listed one. The manager is
        // subscribed when this returns, so a test may raise readiness without running a frame
        // first.
        root->SetActive(true);
        return analytics;
    }
    // What the facade does at the end of its start-up.
    static void RaiseInitialized() { Quillary::OnInitialized.Invoke(); }
};

TEST_F(Analytics, EveryGameEventGoesToItsServiceWithItsIdsAndParameters) {
    // For each row, store prepares the saved values, send makes the one call under test, and calls
    // is the complete expected list. An extra, missing or reordered call fails the row.
    struct Row {
        const char* name;
        std::function<void()> store;
        std::function<void(AnalyticsManager&)> send;
        std::vector<Call> calls;
    };
    // The number is captured by value, since the returned function runs long after this lambda has
    // returned.
    auto level = [](int n) { return [n] { Saving::SetCurrentLevelNumber(n); }; };
    // Storing nothing exercises the defaults, such as level 1 when no level is saved.
    auto none = [] {};
    // Stage indexes count from zero and the ids from one, so index 0 gives stage_1 and index 9
    // stage_10. Spots also add one to the stored count: 1 gives spot_2, nothing stored gives
    // spot_1. Worker levels are used as stored. Zone numbers are padded to two digits, 1 becoming
    // 01 while 12 stays 12. Completing level 20 adds an AppsFlyer event between the progression
    // and the app-metrics report; levels 3 and 1234 do not.
    const std::vector<Row> rows = {
        {"level start, level 3",
         level(3),
         [](AnalyticsManager& m) { m.SendLevelStartEvent(); },
         {Progression("Start", "af_level_start", "af_level_number_3"), Metrica("game_start_level", 3),
          Flush()}},
        {"level start, first level by default",
         none,
         [](AnalyticsManager& m) { m.SendLevelStartEvent(); },
         {Progression("Start", "af_level_start", "af_level_number_1"), Metrica("game_start_level", 1),
          Flush()}},
        {"level complete, level 3",
         level(3),
         [](AnalyticsManager& m) { m.SendLevelCompleteEvent(); },
         {Progression("Complete", "af_level_complete", "af_level_number_3"),
          Metrica("game_complete_level", 3), Flush()}},
        {"level complete, level 1234",
         level(1234),
         [](AnalyticsManager& m) { m.SendLevelCompleteEvent(); },
         {Progression("Complete", "af_level_complete", "af_level_number_1234"),
          Metrica("game_complete_level", 1234), Flush()}},
        {"level complete, milestone level 20",
         level(20),
         [](AnalyticsManager& m) { m.SendLevelCompleteEvent(); },
         {Progression("Complete", "af_level_complete", "af_level_number_20"),
          {"AppsFlyer", "SendEvent", Json::array({"af_level_achieved20", Json::object()})},
          Metrica("game_complete_level", 20),
          Flush()}},
        {"stage start, level 3, first element",
         level(3),
         [](AnalyticsManager& m) { m.SendStartBuildHouseStageEvent(0); },
         {Progression("Start", "af_level_3_stage_1_start")}},
        {"stage complete, level 3, first element",
         level(3),
         [](AnalyticsManager& m) { m.SendCompleteBuildHouseStageEvent(0); },
         {Progression("Complete", "af_level_3_stage_1_complete")}},
        {"stage start, level 12, tenth element",
         level(12),
         [](AnalyticsManager& m) { m.SendStartBuildHouseStageEvent(9); },
         {Progression("Start", "af_level_12_stage_10_start")}},
        {"zone of type 1",
         none,
         [](AnalyticsManager& m) { m.SendResourcesContainerOpened(ResourceType::SandZone); },
         {Design("af_zone_01_opened")}},
        {"zone of type 2",
         none,
         [](AnalyticsManager& m) { m.SendResourcesContainerOpened(ResourceType::PipesZone); },
         {Design("af_zone_02_opened")}},
        {"zone of type 12",
         none,
         [](AnalyticsManager& m) { m.SendResourcesContainerOpened(static_cast<ResourceType>(12)); },
         {Design("af_zone_12_opened")}},
        {"first spot purchase",
         [] { Saving::SetPurchasedSpots(1); },
         [](AnalyticsManager& m) { m.SendSpotsOpened(); },
         {Design("af_spot_2_opened")}},
        {"spot with no purchase stored",
         none,
         [](AnalyticsManager& m) { m.SendSpotsOpened(); },
         {Design("af_spot_1_opened")}},
        {"first worker level by default",
         none,
         [](AnalyticsManager& m) { m.SendOpenedWorkers(); },
         {Design("af_worker_1_opened")}},
        {"worker level 6",
         [] { Saving::SetFirstOpenedLevel(6); },
         [](AnalyticsManager& m) { m.SendOpenedWorkers(); },
         {Design("af_worker_6_opened")}},
        {"full bench",
         none,
         [](AnalyticsManager& m) { m.SendStackEvent(); },
         {Design("af_workers_stack_reached")}},
        {"tutorial end",
         none,
         [](AnalyticsManager& m) { m.SendTutorEndEvent(); },
         {Design("af_tutorial_complete")}},
    };

    AnalyticsManager* manager = CreateManager();
    // Readiness comes before the loop, because level and stage starts would otherwise be held and
    // their rows would see no calls.
    RaiseInitialized();
    for (const Row& row : rows) {
        // Without this, a row that relies on defaults would read the level or count stored by an
        // earlier row.
        engine::PlayerPrefs::DeleteAll();
        row.store();
        // On the first pass this also drops the game start sent by RaiseInitialized. No frame runs
        // inside the loop, so the delayed app-metrics game start cannot land in a row.
        clients.Clear();
        row.send(*manager);
        EXPECT_EQ(Calls(), row.calls) << row.name;
    }
}

TEST_F(Analytics, StartsWaitForTheSdkWhileCompletionsGoOutAtOnce) {
    AnalyticsManager* manager = CreateManager();
    Saving::SetCurrentLevelNumber(3);
    manager->SendLevelStartEvent();
    manager->SendStartBuildHouseStageEvent(0);
    manager->SendLevelCompleteEvent();
    manager->SendCompleteBuildHouseStageEvent(0);
    // Passing frames alone must not release the held starts; only readiness does.
    rt.RunFrames(3);
    // Both starts were sent first, yet only the completions appear, in the order they were sent.
    EXPECT_EQ(Calls(), (std::vector<Call>{Progression("Complete", "af_level_complete", "af_level_number_3"),
                                          Metrica("game_complete_level", 3), Flush(),
                                          Progression("Complete", "af_level_3_stage_1_complete")}));

    // The held events read the level when they go out.
    Saving::SetCurrentLevelNumber(4);
    clients.Clear();
    // The game start goes out inside the callback itself, while the held starts need the next
    // frame. That is why the list is checked both before and after the step.
    RaiseInitialized();
    EXPECT_EQ(Calls(), std::vector<Call>{Design("af_game_start")});
    rt.Step();
    // Level 4 appears although 3 was stored when the events were sent, and they keep their sending
    // order. The app-metrics game start is not in the list, as only one frame has passed.
    EXPECT_EQ(Calls(), (std::vector<Call>{Design("af_game_start"),
                                          Progression("Start", "af_level_start", "af_level_number_4"),
                                          Metrica("game_start_level", 4), Flush(),
                                          Progression("Start", "af_level_4_stage_1_start")}));

    // From now on starts pass at once.
    clients.Clear();
    // Index 1 gives stage 2, and no frame is run before the check.
    manager->SendStartBuildHouseStageEvent(1);
    EXPECT_EQ(Calls(), std::vector<Call>{Progression("Start", "af_level_4_stage_2_start")});
}

TEST_F(Analytics, TheGameStartReachesAppMetricsFiveEndsOfFrameAfterTheAnalyticsOne) {
    // With the policy popup off, the start-up does not stop at the consent gate and finishes
    // within one frame.
    settings->SetPrivacyPolicy(false);
    CreateFacade();
    // The manager must exist before the step, so that it is subscribed when OnInitialized is
    // raised.
    CreateManager();
    rt.Step();  // the SDK starts and raises OnInitialized at this frame's end
    const Call analyticsStart = Design("af_game_start");
    // Only the last call is compared, since the start-up itself has already recorded GameAnalytics
    // calls.
    ASSERT_EQ(Calls("GameAnalytics").back(), analyticsStart);
    clients.Clear();
    const Call metricaStart = {"AppMetrica", "ReportEvent", Json::array({"af_game_start"})};
    // The frame that raised OnInitialized does not count: the next four stay silent and the fifth
    // delivers the report.
    for (int frame = 1; frame <= 4; ++frame) {
        rt.Step();
        EXPECT_TRUE(Calls().empty()) << "end of frame " << frame;
    }
    rt.Step();
    EXPECT_EQ(Calls(), std::vector<Call>{metricaStart}) << "by name only and not flushed";
    rt.RunFrames(10);
    EXPECT_EQ(Calls().size(), 1u) << "once per run";
}

TEST_F(Analytics, EveryManagerSubscribedWhenTheSdkIsReadySendsItsOwnGameStart) {
    CreateManager();
    CreateManager();
    RaiseInitialized();
    EXPECT_EQ(Calls(), (std::vector<Call>{Design("af_game_start"), Design("af_game_start")}));
    // Five frames are just enough for both delayed app-metrics reports; each manager runs its own
    // count.
    rt.RunFrames(5);
    EXPECT_EQ(clients.appMetrica.CallsOf("ReportEvent").size(), 2u);
}

TEST_F(Analytics, ADestroyedManagerSendsNothingItStillHeld) {
    AnalyticsManager* held = CreateManager();
    held->SendLevelStartEvent();
    held->SendStartBuildHouseStageEvent(0);
    engine::Object::Destroy(held->gameObject());
    // A frame passes between the destruction and the readiness, so the manager is gone when the
    // callback is raised.
    rt.Step();
    RaiseInitialized();
    rt.RunFrames(10);
    EXPECT_TRUE(Calls().empty());

    AnalyticsManager* counting = CreateManager();
    RaiseInitialized();
    // Two of the five frames pass, so the manager dies in the middle of its count. The ten frames
    // afterwards would reveal a count that went on.
    rt.RunFrames(2);
    engine::Object::Destroy(counting->gameObject());
    rt.RunFrames(10);
    // Calls were not cleared since the start of the test, so this also shows that the first
    // manager added nothing.
    EXPECT_EQ(Calls(), std::vector<Call>{Design("af_game_start")})
        << "the app-metrics game start died with it";
}

// A manager on an inactive object is set up (and subscribed) but never wakes, so it gets no destroy callback
// to leave the readiness list: the SDK's readiness must still not reach it once it is gone.
TEST_F(Analytics, AManagerDestroyedBeforeItEverWokeHearsNoReadiness) {
    engine::GameObject* root = engine::GameObject::Create("IntegrationManager", nullptr, false);
    auto* manager = root->AddComponent<IntegrationManager>();
    // The child is inactive in its own right, so activating the root below does not wake it. It is
    // still in the list and is therefore initialised.
    engine::GameObject* asleep = engine::GameObject::Create("AnalyticsManager", root->transform(), false);
    manager->_integrations = {asleep->AddComponent<AnalyticsManager>()};
    root->SetActive(true);
    engine::Object::Destroy(asleep);
    rt.RunFrames(2);
    RaiseInitialized();
    rt.RunFrames(10);
    EXPECT_TRUE(Calls().empty());
}

TEST_F(Analytics, AManagerArrivingAfterTheSdkStartedIsReadyAtOnceWithoutASecondGameStart) {
    settings->SetPrivacyPolicy(false);
    CreateFacade();
    // This first manager takes the game start, so any further one would have to come from the late
    // manager.
    CreateManager();
    rt.Step();
    // An assertion, because the rest means nothing unless the SDK is already running.
    ASSERT_TRUE(Quillary::IsInitialized());
    clients.Clear();

    Saving::SetCurrentLevelNumber(2);
    AnalyticsManager* late = CreateManager();
    late->SendLevelStartEvent();
    EXPECT_EQ(Calls(), (std::vector<Call>{Progression("Start", "af_level_start", "af_level_number_2"),
                                          Metrica("game_start_level", 2), Flush()}));
    rt.RunFrames(10);
    // Only GameAnalytics is checked here. The first manager is still alive and its delayed
    // app-metrics game start falls within these ten frames, so Calls() as a whole is not empty.
    EXPECT_TRUE(clients.gameAnalytics.CallsOf("DesignEvent").empty());
}

TEST_F(Analytics, TheInstanceIsTheLatestLiveManagerAndNullWithAWarningOtherwise) {
    EXPECT_EQ(IntegrationInstance<AnalyticsManager>::instance(), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("AnalyticsManager"));

    AnalyticsManager* first = CreateManager();
    EXPECT_EQ(IntegrationInstance<AnalyticsManager>::instance(), first);
    AnalyticsManager* second = CreateManager();
    EXPECT_EQ(IntegrationInstance<AnalyticsManager>::instance(), second);
    engine::Object::Destroy(second->gameObject());
    rt.Step();
    // The first manager still lives, but the instance does not fall back to it.
    EXPECT_EQ(IntegrationInstance<AnalyticsManager>::instance(), nullptr);
}

// An integration that notes when it is initialised, and by whom.
class NotingIntegration : public IntegrationInstance<NotingIntegration> {
public:
    // Static, so it outlives a test; the test that uses it clears it first.
    static inline std::vector<std::pair<NotingIntegration*, IntegrationManager*>> inits;
    void Init(IntegrationManager* parent) override { inits.push_back({this, parent}); }
};

TEST_F(Analytics, TheIntegrationManagerInitialisesItsIntegrationsInOrderWhenCreated) {
    NotingIntegration::inits.clear();
    engine::GameObject* root = engine::GameObject::Create("IntegrationManager", nullptr, false);
    auto* manager = root->AddComponent<IntegrationManager>();
    auto* a = engine::GameObject::Create("A", root->transform())->AddComponent<NotingIntegration>();
    auto* b = engine::GameObject::Create("B", root->transform())->AddComponent<NotingIntegration>();
    // The list reverses the order of creation, so the result shows that the list decides the order
    // of initialisation, not the hierarchy.
    manager->_integrations = {b, a};
    EXPECT_TRUE(NotingIntegration::inits.empty());
    root->SetActive(true);
    EXPECT_EQ(NotingIntegration::inits,
              (std::vector<std::pair<NotingIntegration*, IntegrationManager*>>{{b, manager}, {a, manager}}));
    // b was initialised before a and is still the instance, so being initialised last is not what
    // makes an integration the instance.
    EXPECT_EQ(IntegrationInstance<NotingIntegration>::instance(), b) << "each type keeps its own instance";
    // Nothing is stored, so the level number is the default of 1.
    EXPECT_EQ(manager->LevelNumber(), 1);
}

}  // namespace
}  // namespace sdk_test
