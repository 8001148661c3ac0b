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
        MakeHint();
    }
    // A fresh hint, asleep, with its finger and three pictures.
    void MakeHint() {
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
    using Picture = engine::Ref<engine::ui::RectTransform>;
    bool Active(const Picture& rect) const { return rect->gameObject()->activeSelf(); }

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
    auto at = [](const Picture& rect) { return rect->ScreenPosition(); };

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

// Content may take a picture away while the hint plays (a scene change, a rebuilt interface): the loop
// then says so once and ends, or, for the merged picture it only shows and hides, plays on without it.
TEST_F(Phase04TutorLogicTest, APictureDestroyedMidLoopIsOneErrorNeverACrash) {
    struct Row {
        const char* name;
        Picture Phase04TutorLogic::*picture;
        int frame;  // 30: mid-drag; 70: while the merged picture shows
        int errors;
    };
    const Row rows[] = {
        {"finger mid-drag", &Phase04TutorLogic::_finger, 30, 1},
        {"first picture while merged", &Phase04TutorLogic::_worker01, 70, 1},
        {"second picture mid-drag", &Phase04TutorLogic::_worker02, 30, 1},
        {"merged picture while shown", &Phase04TutorLogic::_workerUpgraded, 70, 0},
    };
    BootTutorial();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        MakeHint();
        log.Clear();
        hint->gameObject()->SetActive(true);
        rt.RunFrames(row.frame);
        engine::Object::Destroy((hint->*row.picture)->gameObject());
        rt.RunFrames(300);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), row.errors);
        if (row.errors == 0) {
            EXPECT_TRUE(rt.RunUntil([this] { return hint->_finger->ScreenPosition().x > 100.0f; }, 140))
                << "the rounds go on";
        }
        engine::Object::Destroy(hint->gameObject());
        rt.Step();
    }
}

}  // namespace
}  // namespace workers_test
