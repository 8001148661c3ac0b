// The merge hint: its dismissal acts only while the merge stage is current outside the creative mode, and
// then completes that stage through the stage module (stored stage 4), hides the hint and reports the
// tutorial's end once; its loop drags the first picture onto the second, shows the merged one and starts
// over, for as long as it shows.
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/RectTransform.h"
#include "interface/Phase04TutorLogic.h"
#include "interface/TutorialManager.h"
#include "tests/game/interface/TutorialWorld.h"

namespace workers_test {
namespace {

class Phase04TutorLogicTest : public TutorialWorld {
protected:
    void Build() {
        BootTutorial();
        engine::GameObject* object = engine::GameObject::Create("MergeHint", canvas->transform(), false);
        auto* cover = object->AddComponent<engine::ui::RectTransform>();
        cover->anchorMin = {0, 0};
        cover->anchorMax = {1, 1};
        cover->sizeDelta = {0, 0};
        hint = object->AddComponent<Phase04TutorLogic>();
        hint->_worker02 = Element("Worker02", {400, 300}, object->transform());
        hint->_workerUpgraded = Element("WorkerUpgraded", {400, 300}, object->transform());
        hint->_workerUpgraded->gameObject()->SetActive(false);
        hint->_worker01 = Element("Worker01", {100, 300}, object->transform());
        hint->_finger = Element("Finger", {100, 300}, object->transform());
        hint->_observer = tutorial;
    }
    bool Active(engine::ui::RectTransform* rect) const { return rect->gameObject()->activeSelf(); }

    Phase04TutorLogic* hint = nullptr;
};

TEST_F(Phase04TutorLogicTest, DismissalEndsTheMergeStageOnceAndOnlyThere) {
    struct Row {
        const char* name;
        int stored;
        bool creative;
        int storedAfter;
        std::vector<int> completed;
        int endEvents;
    };
    const Row rows[] = {
        {"merge stage", 3, false, 4, {3}, 1},
        {"tapping stage still current", 2, false, 2, {}, 0},
        {"tutorial over", 4, false, 4, {}, 0},
        {"creative mode", 3, true, 3, {}, 0},
    };
    Build();
    // An entry of the merge stage, as content wires the hint: the stage's completion hides it.
    TutorialManager::TutorialObject entry;
    entry.state = 3;
    entry.tutorial = hint->gameObject();
    entry._customEnableLogic = true;
    entry.SubscribeObserver(tutorial);
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Saving::SetTutorialStage(row.stored);
        StaticParameters::isCreoSceneActivated = row.creative;
        completed.clear();
        clients.Clear();
        hint->gameObject()->SetActive(true);
        hint->DeactTutor();
        hint->DeactTutor();  // a second merge right after
        EXPECT_EQ(Saving::TutorialStage(), row.storedAfter);
        EXPECT_EQ(completed, row.completed);
        EXPECT_EQ(TutorialEndEvents(), row.endEvents);
        EXPECT_EQ(hint->gameObject()->activeSelf(), row.endEvents == 0) << "hidden only when it acted";
    }
    entry.UnsubscribeObserver(tutorial);
}

TEST_F(Phase04TutorLogicTest, TheLoopDragsTheFirstPictureOntoTheSecondThenStartsOver) {
    Build();
    hint->gameObject()->SetActive(true);
    const engine::Vector3 start = hint->StartPos();
    const engine::Vector3 end = hint->EndPos();
    EXPECT_EQ(start, (engine::Vector3{100, 300, 0})) << "the finger's place on the screen";
    EXPECT_EQ(end, (engine::Vector3{400, 300, 0})) << "the second picture's";
    auto at = [](engine::ui::RectTransform* rect) { return rect->ScreenPosition(); };

    rt.RunFrames(30);
    EXPECT_GT(at(hint->_finger).x, 100.0f);
    EXPECT_LT(at(hint->_finger).x, 400.0f);
    EXPECT_EQ(at(hint->_finger), at(hint->_worker01)) << "the finger carries the first picture";
    rt.RunFrames(32);  // past 1 s: the pictures merged
    EXPECT_EQ(at(hint->_finger), (engine::Vector2{400, 300}));
    EXPECT_FALSE(Active(hint->_worker01));
    EXPECT_FALSE(Active(hint->_worker02));
    EXPECT_TRUE(Active(hint->_workerUpgraded));
    rt.RunFrames(60);  // past 2 s: back at the start, waiting a quarter second
    EXPECT_EQ(at(hint->_finger), (engine::Vector2{100, 300}));
    EXPECT_EQ(at(hint->_worker01), (engine::Vector2{100, 300}));
    EXPECT_TRUE(Active(hint->_worker01));
    EXPECT_TRUE(Active(hint->_worker02));
    EXPECT_FALSE(Active(hint->_workerUpgraded));
    rt.RunFrames(30);  // the next round is under way
    EXPECT_GT(at(hint->_finger).x, 100.0f);

    hint->gameObject()->SetActive(false);
    rt.RunFrames(200);
    EXPECT_TRUE(Active(hint->_worker01)) << "no round runs while the hint is hidden";
}

}  // namespace
}  // namespace workers_test
