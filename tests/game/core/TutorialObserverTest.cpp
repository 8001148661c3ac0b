// The tutorial stage: only the stored stage completes, completing tells the tutorial first and stores the
// next stage after, the last stage reports the end of the tutorial, and the creative scene has no tutorial.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "core/TutorialObserver.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/IntegrationManager.h"
#include "tests/game/core/ScopedStaticParameters.h"
#include "tests/game/sdk/SdkFixture.h"

namespace Game::test {
namespace {

// As the observer host does it once per run.
void Initialise(Scripts::Runtime::Observers::StateObserverModule& module) { module.Init(nullptr); }

using Scripts::Runtime::Integrations::AnalyticsManager;
using Scripts::Runtime::Integrations::IntegrationManager;
using Scripts::Runtime::Observers::TutorialObserver;
using Scripts::Runtime::SavingSystem::Saving;

// Runs one TutorialObserver against the stored stage and checks what completing and selecting do.
// The constructor initialises the observer and then subscribes a handler that notes every
// completion together with the stage the store holds at that moment, so the notes show whether the
// handler ran before the store moved on. The end of the tutorial is read from the recorded
// analytics calls, and tests that expect it build the integration first with CreateAnalytics. The
// stored stage and the creative flag are shared state, so the table tests set both before each
// row.
class TutorialObserverTest : public sdk_test::SdkFixture {
protected:
    TutorialObserverTest() {
        tutorial = std::make_unique<TutorialObserver>();
        // Init has to come before the subscription: it drops handlers already on onCompleted, and
        // a handler added earlier would never fill the list.
        Initialise(*tutorial);
        tutorial->onCompleted.Add([this](int stage) {
            // The store is read inside the handler on purpose. Completing stage 2 notes {2, 2};
            // had the next stage been stored first, it would note {2, 3}.
            completed.push_back({stage, Saving::TutorialStage()});
        });
    }

    // The integration manager with the analytics manager on a child, as content places them.
    void CreateAnalytics() {
        // The root starts inactive and is switched on last, so the list of integrations is filled
        // before the manager becomes active.
        engine::GameObject* root = engine::GameObject::Create("IntegrationManager", nullptr, false);
        auto* manager = root->AddComponent<IntegrationManager>();
        auto* analytics = engine::GameObject::Create("AnalyticsManager", root->transform())
                              ->AddComponent<AnalyticsManager>();
        manager->_integrations = {analytics};
        root->SetActive(true);
    }

    std::vector<std::string> TutorialEndEvents() const {
        std::vector<std::string> out;
        // Both the name and the whole argument list must match, so other design events do not
        // count as the end of the tutorial.
        for (const sdk_test::Call& call : Calls("GameAnalytics"))
            if (call.call == "DesignEvent" && call.args == sdk_test::Json::array({"af_tutorial_complete"}))
                out.push_back(call.call);
        return out;
    }

    struct Completion {
        int stage;
        int storedWhileRunning;
        bool operator==(const Completion&) const = default;
    };

    ScopedStaticParameters parameters;
    std::unique_ptr<TutorialObserver> tutorial;
    std::vector<Completion> completed;
};

TEST_F(TutorialObserverTest, OnlyTheStoredStageCompletesAndTheLastOneEndsTheTutorial) {
    struct Row {
        const char* name;
        std::optional<int> stored;  // none: the key is absent
        int lastState;
        bool creative;
        int complete;
        bool completes;
        int storedAfter;
        bool tutorialEnd;
    };
    // The end is reported when the completed stage equals the last state, not at a fixed number:
    // stage 2 with last state 4 only stores 3, while stage 2 with last state 2 stores 3 and
    // reports the end too.
    const std::vector<Row> rows = {
        {"a fresh game is at stage 0", std::nullopt, 4, false, 0, true, 1, false},
        {"another stage than the stored one", 0, 4, false, 1, false, 0, false},
        {"a stage already done", 3, 4, false, 2, false, 3, false},
        {"a middle stage", 2, 4, false, 2, true, 3, false},
        {"the last stage", 4, 4, false, 4, true, 5, true},
        {"a last stage set in content", 2, 2, false, 2, true, 3, true},
        {"past the last stage nothing more is reported", 5, 4, false, 5, true, 6, false},
        {"the creative scene", 0, 4, true, 0, false, 0, false},
        {"the creative scene at the last stage", 4, 4, true, 4, false, 4, false},
    };
    CreateAnalytics();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Preferences, recorded calls and completions are all emptied, because one observer and
        // one analytics object serve every row and the checks below count only this row's effects.
        engine::PlayerPrefs::DeleteAll();
        clients.Clear();
        completed.clear();
        if (row.stored) Saving::SetTutorialStage(*row.stored);
        tutorial->_lastTutorialState = row.lastState;
        StaticParameters::isCreoSceneActivated = row.creative;

        tutorial->TryCompleteState(row.complete);

        // The same number stands twice: the handler must still find the completed stage in the
        // store.
        const std::vector<Completion> expected =
            row.completes ? std::vector<Completion>{{row.complete, row.complete}} : std::vector<Completion>{};
        EXPECT_EQ(completed, expected);
        EXPECT_EQ(Saving::TutorialStage(), row.storedAfter);
        EXPECT_EQ(TutorialEndEvents().size(), row.tutorialEnd ? 1u : 0u);
    }
}

TEST_F(TutorialObserverTest, OnlyTheStoredStageIsSelectedAndNoneInTheCreativeScene) {
    struct Row {
        const char* name;
        int stored;
        bool creative;
        std::vector<int> selected;  // among stages 0..6
    };
    // Stage 5 is what the store holds once stage 4 is done, so the loop runs on to 6 to catch it
    // and its upper neighbour.
    const std::vector<Row> rows = {
        {"stage 0", 0, false, {0}},
        {"stage 3", 3, false, {3}},
        {"after the last stage", 5, false, {5}},
        {"the creative scene", 0, true, {}},
        {"the creative scene at stage 3", 3, true, {}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Saving::SetTutorialStage(row.stored);
        StaticParameters::isCreoSceneActivated = row.creative;
        std::vector<int> selected;
        for (int stage = 0; stage <= 6; ++stage)
            if (tutorial->IsSelected(stage)) selected.push_back(stage);
        EXPECT_EQ(selected, row.selected);
    }
}

TEST_F(TutorialObserverTest, CompletingTheLastStageLeavesNoStageBelowItSelected) {
    CreateAnalytics();
    Saving::SetTutorialStage(4);
    tutorial->TryCompleteState(4);
    for (int stage = 0; stage < 5; ++stage) EXPECT_FALSE(tutorial->IsSelected(stage)) << stage;
    EXPECT_TRUE(tutorial->IsSelected(5));
}

TEST_F(TutorialObserverTest, StagesAdvanceOneByOneThroughEveryStage) {
    CreateAnalytics();
    for (int stage = 0; stage <= 4; ++stage) {
        // The store still holds the current stage, so this call changes nothing; the same number
        // is accepted in the next round. The last state keeps the observer's default, which must
        // be one of these stages for the single end event below.
        tutorial->TryCompleteState(stage + 1);  // not yet
        tutorial->TryCompleteState(stage);
    }
    EXPECT_EQ(completed, (std::vector<Completion>{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}));
    EXPECT_EQ(Saving::TutorialStage(), 5);
    EXPECT_EQ(TutorialEndEvents().size(), 1u);
}

TEST_F(TutorialObserverTest, InitDropsTheHandlersOfEarlierScenes) {
    // The second Init removes the handler added in the constructor, yet the stage still advances
    // from 0 to 1, so storing does not depend on a subscriber.
    Initialise(*tutorial);
    tutorial->TryCompleteState(0);
    EXPECT_TRUE(completed.empty());
    EXPECT_EQ(Saving::TutorialStage(), 1);
}

TEST_F(TutorialObserverTest, WithoutTheAnalyticsIntegrationTheLastStageStillCompletes) {
    Saving::SetTutorialStage(4);
    tutorial->TryCompleteState(4);
    EXPECT_EQ(completed, (std::vector<Completion>{{4, 4}}));
    EXPECT_EQ(Saving::TutorialStage(), 5);
    EXPECT_TRUE(TutorialEndEvents().empty());
    // The absent integration is mentioned in the log, while the handler and the store have done
    // their work as usual.
    EXPECT_TRUE(log.Contains("AnalyticsManager"));
}

}  // namespace
}  // namespace Game::test
