// The tutorial's hints: entries of the current stage show when the manager is enabled, a completion hides
// its stage's entries and shows the next stage's at once or after their delay, custom entries never show by
// themselves, a delayed hint whose stage ended meanwhile stays hidden, the merge hint waits for a second
// worker, and the creative mode shows nothing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "interface/TutorialManager.h"
#include "tests/game/interface/TutorialWorld.h"

namespace workers_test {
namespace {

class TutorialManagerTest : public TutorialWorld {
protected:
    // One hint object per entry, named after it; the manager is enabled by Enable.
    void AddEntry(const std::string& name, int state, float delay = 0.0f, bool custom = false) {
        engine::GameObject* object = engine::GameObject::Create(name, nullptr, false);
        hints.push_back(object);
        TutorialManager::TutorialObject entry;
        entry.state = state;
        entry.tutorial = object;
        entry.isDelayedEnable = delay > 0.0f;
        entry.delayEnable = delay;
        entry._customEnableLogic = custom;
        entries.push_back(entry);
    }
    void Enable() {
        engine::GameObject* object = engine::GameObject::Create("TutorialManager", nullptr, false);
        manager = object->AddComponent<TutorialManager>();
        manager->_tutorialObserver = tutorial;
        manager->_workersContainer = roster;
        manager->_tutorialObjects = entries;
        object->SetActive(true);
    }
    // The names of the hints shown now.
    std::vector<std::string> Shown() const {
        std::vector<std::string> shown;
        for (const engine::GameObject* hint : hints)
            if (hint->activeSelf()) shown.push_back(hint->name());
        return shown;
    }
    void RunSeconds(float seconds) { rt.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }

    std::vector<engine::GameObject*> hints;
    std::vector<TutorialManager::TutorialObject> entries;
    TutorialManager* manager = nullptr;
};

using Names = std::vector<std::string>;

TEST_F(TutorialManagerTest, ACompletionHidesItsStageAndShowsTheNextAtOnceOrAfterItsDelay) {
    BootTutorial();
    AddEntry("hire", 0);
    AddEntry("place", 1);
    AddEntry("placeLater", 1, 2.0f);
    AddEntry("placeCustom", 1, 0.0f, true);
    AddEntry("tap", 2);
    Enable();
    EXPECT_EQ(Shown(), Names{"hire"});

    tutorial->TryCompleteState(0);
    EXPECT_EQ(Shown(), Names{"place"}) << "hidden and shown inside the completion";
    RunSeconds(1.9f);
    EXPECT_EQ(Shown(), Names{"place"});
    RunSeconds(0.2f);
    EXPECT_EQ(Shown(), (Names{"place", "placeLater"})) << "2 s of game time after the completion";

    tutorial->TryCompleteState(1);
    EXPECT_EQ(Shown(), Names{"tap"});
}

TEST_F(TutorialManagerTest, EnablingShowsTheCurrentStagesEntriesTheSameWay) {
    Saving::SetTutorialStage(1);
    BootTutorial();
    AddEntry("hire", 0);
    AddEntry("place", 1);
    AddEntry("placeLater", 1, 1.0f);
    AddEntry("placeCustom", 1, 0.0f, true);
    Enable();
    EXPECT_EQ(Shown(), Names{"place"});
    RunSeconds(1.1f);
    EXPECT_EQ(Shown(), (Names{"place", "placeLater"}));
}

TEST_F(TutorialManagerTest, ADelayedHintWhoseStageEndedMeanwhileNeverShows) {
    struct Row {
        const char* name;
        bool disableManager;  // else the stage is completed during the delay
    };
    BootTutorial();
    for (const Row& row : {Row{"its stage completed", false}, Row{"the manager disabled", true}}) {
        SCOPED_TRACE(row.name);
        hints.clear();
        entries.clear();
        Saving::SetTutorialStage(0);
        AddEntry("tapLater", 1, 2.0f);
        Enable();
        tutorial->TryCompleteState(0);
        RunSeconds(1.0f);
        if (row.disableManager)
            manager->gameObject()->SetActive(false);
        else
            tutorial->TryCompleteState(1);
        RunSeconds(3.0f);
        EXPECT_FALSE(hints[0]->activeSelf());
        manager->gameObject()->SetActive(false);
    }
}

TEST_F(TutorialManagerTest, TheMergeHintShowsOnlyWithASecondWorkerAtTheMergeStage) {
    Saving::SetTutorialStage(3);
    BootTutorial();
    AddEntry("mergePicture", 3, 5.0f, true);
    AddEntry("mergeText", 3);
    Hire("first", 1, spots[0]);
    Enable();
    EXPECT_EQ(Shown(), Names{"mergeText"}) << "a custom entry never shows by itself";
    Hire("second", 1, spots[1]);
    EXPECT_EQ(Shown(), (Names{"mergePicture", "mergeText"})) << "at once on the second worker's spawn";
}

TEST_F(TutorialManagerTest, TheCreativeModeShowsNothing) {
    StaticParameters::isCreoSceneActivated = true;
    Saving::SetTutorialStage(3);
    BootTutorial();
    AddEntry("mergePicture", 3, 0.0f, true);
    AddEntry("mergeText", 3);
    AddEntry("end", 4);
    Hire("first", 1, spots[0]);
    Enable();
    Hire("second", 1, spots[1]);
    tutorial->TryCompleteState(3);
    RunSeconds(1.0f);
    EXPECT_EQ(Shown(), Names{});
    EXPECT_EQ(Saving::TutorialStage(), 3);
}

}  // namespace
}  // namespace workers_test
