// The tap boost: taps raise the raw value and hold off the decay for a while in game time, the smoothed
// value follows in frames, the three tuning values are written every frame, and a tap buzzes while somebody
// works and counts toward the tutorial's tapping stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "core/TutorialObserver.h"
#include "engine/math/AnimationCurve.h"
#include "engine/services/Haptics.h"
#include "engine/time/Time.h"
#include "tests/game/workers/WorkingCrew.h"
#include "workers/TapAdjustment.h"

namespace Game::test {
namespace {

using engine::services::HapticPreset;
using Scripts::Runtime::Observers::StateObserverModule;
using Scripts::Runtime::Observers::TutorialObserver;

constexpr float kFrame = 1.0f / 60.0f;

class TapAdjustmentTest : public WorkingCrew {
protected:
    TapAdjustmentTest() {
        static_cast<StateObserverModule&>(tutorial).Init(nullptr);
        tap = MakeTap();
    }

    // As content adds it; the decay is a flat 1 unless a test shapes it.
    TapAdjustment* MakeTap(engine::GameObject* linked = nullptr) {
        engine::GameObject* object = engine::GameObject::Create("TapAdjustment", nullptr, false);
        auto* made = object->AddComponent<TapAdjustment>();
        made->_buildingObserver = buildingObserver;
        made->_tutorialObserver = &tutorial;
        made->_linkedTutorialObject = linked;
        made->_tapCounter.decrementCurve = engine::AnimationCurve::Constant(0.0f, 1.0f, 1.0f);
        object->SetActive(true);
        return made;
    }
    const TapAdjustment::Counter& counter() const { return tap->_tapCounter; }
    void Taps(int count) {
        for (int i = 0; i < count; ++i) tap->AdjustSpeed();
    }

    TutorialObserver tutorial;
    TapAdjustment* tap = nullptr;
};

TEST_F(TapAdjustmentTest, TenQuickTapsBringTheRawValueToOneWithNoDecayInBetween) {
    // Ten frames apart (1/6 s), each tap restarting the 0.25 s hold.
    for (int i = 1; i <= 12; ++i) {
        tap->AdjustSpeed();
        const float raw = counter().RawNormalizedTime();
        EXPECT_NEAR(raw, i < 10 ? 0.1f * static_cast<float>(i) : 1.0f, 1e-6f) << "tap " << i;
        for (int frame = 0; frame < 10; ++frame) {
            rt.Step();
            EXPECT_FALSE(counter().IsCanDecrement()) << "tap " << i;
            EXPECT_EQ(counter().RawNormalizedTime(), raw) << "tap " << i;
        }
    }
    EXPECT_EQ(counter().RawNormalizedTime(), 1.0f);
}

TEST_F(TapAdjustmentTest, TheHoldLastsAQuarterSecondOfGameTime) {
    struct Row {
        float timeScale;
        int firstFrame;  // the hold is over after this many frames of 1/60 s, or one more
    };
    for (const Row& row : {Row{1.0f, 15}, Row{0.5f, 30}, Row{2.0f, 8}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << row.timeScale);
        engine::Time::SetTimeScale(row.timeScale);
        TapAdjustment* fresh = MakeTap();
        fresh->AdjustSpeed();
        int frames = 0;
        while (!fresh->_tapCounter.IsCanDecrement() && frames < 100) {
            rt.Step();
            ++frames;
            if (!fresh->_tapCounter.IsCanDecrement()) {
                EXPECT_FLOAT_EQ(fresh->_tapCounter.RawNormalizedTime(), 0.1f);
            }
        }
        EXPECT_GE(frames, row.firstFrame);
        EXPECT_LE(frames, row.firstFrame + 1);
    }
}

TEST_F(TapAdjustmentTest, WhenTheDecayResumesTheRiseTheSmoothingHadNotFollowedIsLost) {
    // A decay that grows with the raw value, to see that it is evaluated there.
    tap->_tapCounter.decrementCurve = engine::AnimationCurve::Linear(0.0f, 0.5f, 1.0f, 1.5f);
    tap->AdjustSpeed();
    while (!counter().IsCanDecrement()) rt.Step();
    const float smoothed = counter().NormalizedValue();
    ASSERT_LT(smoothed, 0.1f);  // still climbing toward the raw 0.1
    rt.Step();
    // 10 × 0.4 × curve(0.1) × frame time below the smoothed value, not below the raw one.
    EXPECT_NEAR(counter().RawNormalizedTime(), smoothed - 4.0f * 0.6f * kFrame, 1e-6f);
    // Its momentum carries the smoothed value a little further, but it never reaches the tap's 0.1.
    float highest = 0.0f;
    for (int frame = 0; frame < 300; ++frame) {
        rt.Step();
        highest = std::max(highest, counter().NormalizedValue());
    }
    EXPECT_LT(highest, 0.095f);
    EXPECT_EQ(counter().RawNormalizedTime(), 0.0f);
    EXPECT_GE(counter().NormalizedValue(), 0.0f);
    EXPECT_LT(counter().NormalizedValue(), 1e-4f);
}

TEST_F(TapAdjustmentTest, TheSmoothedValueFollowsInFramesWhateverTheFrameRate) {
    struct Sample {
        int frames;
        float value;
    };
    // Critically damped with x = 0.25 in every frame: about 59 %, 91 % and 98 % of a step.
    const std::vector<Sample> samples = {{8, 0.5931f}, {16, 0.9080f}, {24, 0.9825f}};
    for (const float frameTime : {kFrame, 1.0f / 30.0f, 1.0f / 120.0f}) {
        SCOPED_TRACE(testing::Message() << "frame time " << frameTime);
        TapAdjustment* fresh = MakeTap();
        fresh->_tapCounter._delayAfterIncrement = 100.0f;  // no decay while the smoothing is watched
        for (int i = 0; i < 10; ++i) fresh->AdjustSpeed();
        int frames = 0;
        for (const Sample& sample : samples) {
            for (; frames < sample.frames; ++frames) rt.Step(frameTime);
            const float value = fresh->_tapCounter.NormalizedValue();
            EXPECT_NEAR(value, sample.value, 1e-3f) << sample.frames << " frames";
            // The newest boost wrote the tuning block this frame.
            EXPECT_FLOAT_EQ(StaticParameters::NormalizedTapAjustment, value);
            EXPECT_FLOAT_EQ(StaticParameters::TapAjustment, 1.0f + 0.5f * value);
            EXPECT_FLOAT_EQ(StaticParameters::IncomeRespawnTapAdjustment, 0.25f * value);
        }
        fresh->gameObject()->SetActive(false);
    }
}

TEST_F(TapAdjustmentTest, NearFullBoostTheValueCreepsPastOneButTheFactorsAndTheRawValueDoNot) {
    tap->_minIncomeResp = 1.0f;
    tap->_maxIncomeResp = 1.25f;
    Taps(10);
    float previous = 0.0f;
    for (int frame = 0; frame < 60; ++frame) {
        tap->AdjustSpeed();  // keeps the hold going
        rt.Step();
        EXPECT_GT(counter().NormalizedValue(), previous);
        previous = counter().NormalizedValue();
    }
    EXPECT_GT(StaticParameters::NormalizedTapAjustment, 1.0f);
    EXPECT_EQ(StaticParameters::TapAjustment, 1.5f);
    EXPECT_EQ(StaticParameters::IncomeRespawnTapAdjustment, 1.25f);
    // Once the hold ends the decay starts from above 1; the raw value still stays within 0..1.
    for (int frame = 0; frame < 120; ++frame) {
        rt.Step();
        EXPECT_LE(counter().RawNormalizedTime(), 1.0f);
        EXPECT_GE(counter().RawNormalizedTime(), 0.0f);
    }
    EXPECT_LT(counter().NormalizedValue(), 1.0f);
}

TEST_F(TapAdjustmentTest, AHoldOfAThousandthOfASecondOrLessIsNoHold) {
    struct Row {
        float hold;
        bool holds;
    };
    for (const Row& row : {Row{0.001f, false}, Row{0.0f, false}, Row{-1.0f, false}, Row{0.002f, true}}) {
        SCOPED_TRACE(testing::Message() << "hold " << row.hold);
        TapAdjustment* fresh = MakeTap();
        fresh->_tapCounter._delayAfterIncrement = row.hold;
        fresh->AdjustSpeed();
        EXPECT_EQ(fresh->_tapCounter.IsCanDecrement(), !row.holds);
        rt.Step();
        // Without a hold the decay starts from the smoothed value at rest: the tap is gone at once.
        EXPECT_FLOAT_EQ(fresh->_tapCounter.RawNormalizedTime(), row.holds ? 0.1f : 0.0f);
        fresh->gameObject()->SetActive(false);
    }
}

TEST_F(TapAdjustmentTest, AtRestTheBoostWritesItsRestingFactorsEveryFrame) {
    tap->_minIncomeResp = 1.0f;
    // Another writer's values last until the boost's next frame.
    StaticParameters::TapAjustment = 0.0f;
    StaticParameters::NormalizedTapAjustment = 1.0f;
    StaticParameters::IncomeRespawnTapAdjustment = 0.0f;
    rt.Step();
    EXPECT_EQ(StaticParameters::TapAjustment, 1.0f);
    EXPECT_EQ(StaticParameters::NormalizedTapAjustment, 0.0f);
    EXPECT_EQ(StaticParameters::IncomeRespawnTapAdjustment, 1.0f);
}

TEST_F(TapAdjustmentTest, ATapBuzzesOnlyWhileSomebodyWorks) {
    using Played = std::vector<HapticPreset>;
    tap->AdjustSpeed();
    EXPECT_EQ(haptics.Played(), Played{});
    EXPECT_FLOAT_EQ(counter().RawNormalizedTime(), 0.1f);  // the boost rises all the same

    Worker* worker = Hire(1);
    tap->AdjustSpeed();
    EXPECT_EQ(haptics.Played(), Played{}) << "hired, not working";

    PutToWork(worker, Zone({2.0f, 0.0f, 0.0f}));
    tap->AdjustSpeed();
    EXPECT_EQ(haptics.Played(), Played{HapticPreset::LightImpact});

    tap->_adjustHaptic = HapticPreset::MediumImpact;
    tap->AdjustSpeed();
    EXPECT_EQ(haptics.Played(), (Played{HapticPreset::LightImpact, HapticPreset::MediumImpact}));

    haptics.Clear();
    Drag(worker)->InteractDown();  // held by the player: paused, nobody works
    tap->AdjustSpeed();
    EXPECT_EQ(haptics.Played(), Played{});
    // Content may bind the pulse on its own; it always plays.
    tap->PlayAdjustHaptic();
    EXPECT_EQ(haptics.Played(), Played{HapticPreset::MediumImpact});
}

TEST_F(TapAdjustmentTest, TapsCountForTheTutorialOnlyWhileTheLinkedObjectsOwnFlagIsOn) {
    struct Row {
        const char* name;
        bool linked;
        bool linkedActive;
        bool parentActive;
        int storedStage;
        int clicksToEnd;
        int completedAtTap;  // 0: never within 12 taps
    };
    const std::vector<Row> rows = {
        {"linked object active", true, true, true, 2, 10, 10},
        {"linked object inactive", true, false, true, 2, 10, 0},
        {"own flag on under an inactive parent", true, true, false, 2, 10, 10},
        {"no linked object", false, false, true, 2, 10, 0},
        {"another stage is current", true, true, true, 1, 10, 0},
        {"fewer taps set in content", true, true, true, 2, 3, 3},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Saving::SetTutorialStage(row.storedStage);
        engine::GameObject* parent = engine::GameObject::Create("Hint", nullptr, row.parentActive);
        engine::GameObject* hint =
            engine::GameObject::Create("TapHint", parent->transform(), row.linkedActive);
        TapAdjustment* fresh = MakeTap(row.linked ? hint : nullptr);
        fresh->_clickToEndTutorial = row.clicksToEnd;
        int completedAt = 0;
        for (int i = 1; i <= 12 && completedAt == 0; ++i) {
            fresh->AdjustSpeed();
            if (Saving::TutorialStage() != row.storedStage) completedAt = i;
        }
        EXPECT_EQ(completedAt, row.completedAtTap);
        EXPECT_EQ(Saving::TutorialStage(), row.completedAtTap ? row.storedStage + 1 : row.storedStage);
        fresh->gameObject()->SetActive(false);
    }
}

TEST_F(TapAdjustmentTest, TheTutorialCountSurvivesTheLinkedObjectGoingInactive) {
    Saving::SetTutorialStage(2);
    engine::GameObject* hint = engine::GameObject::Create("TapHint");
    TapAdjustment* fresh = MakeTap(hint);
    for (int i = 0; i < 6; ++i) fresh->AdjustSpeed();
    hint->SetActive(false);
    for (int i = 0; i < 5; ++i) fresh->AdjustSpeed();  // not counted
    hint->SetActive(true);
    for (int i = 0; i < 3; ++i) fresh->AdjustSpeed();
    EXPECT_EQ(Saving::TutorialStage(), 2);
    fresh->AdjustSpeed();  // the tenth counted tap
    EXPECT_EQ(Saving::TutorialStage(), 3);
}

TEST_F(TapAdjustmentTest, EveryCountedTapPastTheTargetAsksForTheStageAgain) {
    Saving::SetTutorialStage(1);
    std::vector<int> completed;
    tutorial.onCompleted.Add([&](int stage) { completed.push_back(stage); });
    TapAdjustment* fresh = MakeTap(engine::GameObject::Create("TapHint"));
    for (int i = 0; i < 10; ++i) fresh->AdjustSpeed();
    EXPECT_EQ(Saving::TutorialStage(), 1);  // the tapping stage is not current yet
    Saving::SetTutorialStage(2);
    fresh->AdjustSpeed();
    fresh->AdjustSpeed();
    EXPECT_EQ(completed, std::vector<int>{2});
    EXPECT_EQ(Saving::TutorialStage(), 3);
}

TEST_F(TapAdjustmentTest, ItsPlayTestStepIsOneTap) {
    Scripts::Runtime::GameTest::IGameTestable& testable = *tap;
    EXPECT_EQ(testable.TestingOrder(), -10);
    testable.TryDoGameTest();
    EXPECT_FLOAT_EQ(counter().RawNormalizedTime(), 0.1f);
    EXPECT_FALSE(counter().IsCanDecrement());
    EXPECT_EQ(testable.GetGameTestResult(), "");
}

}  // namespace
}  // namespace Game::test
