// A worker's income pop-ups: when they come, how many, what each pays, and what a strange interval does.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "content/TapBoost.h"
#include "engine/time/Time.h"
#include "tests/game/workers/WorkingCrew.h"
#include "workers/TapAdjustment.h"

namespace Game::test {
namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// Frames in which pop-ups paid, counted from the frame the worker started working, with their counts.
struct Payment {
    int frame;
    int popUps;
    bool operator==(const Payment&) const = default;
};
std::ostream& operator<<(std::ostream& out, const Payment& p) {
    return out << p.popUps << " in frame " << p.frame;
}

class DelayedMoneyPopupTest : public WorkingCrew {
protected:
    // The worker's payments over the frames that follow, numbered by the frames it has worked so far.
    std::vector<Payment> Record(Worker* worker, int frames, float frameTime = kFrame) {
        std::vector<Payment> payments;
        for (int i = 0; i < frames; ++i) {
            const int paid = StepCountingPopUps(frameTime);
            if (worker->IsWorking()) ++worked;
            if (paid > 0) payments.push_back({worked, paid});
        }
        return payments;
    }
    // Dropped onto a zone where it already stands: the flight has no length and lands at the end of the
    // next frame, and the worker works from the frame after.
    Worker* StartWorking(int level = 1) {
        Worker* worker = Hire(level, {3.0f, 0.0f, 0.0f});
        Drag(worker)->SetToContainableCharacter(Zone({3.0f, 0.0f, 0.0f}));
        rt.Step();
        EXPECT_TRUE(worker->IsWorking());
        worked = 0;
        return worker;
    }

    int worked = 0;
};

struct CrossingRow {
    const char* name;
    float frameTime;
    float timeScale;
    int frames;
    std::vector<Payment> payments;
};

class Crossings : public DelayedMoneyPopupTest, public testing::WithParamInterface<CrossingRow> {};

// At 1/60 s the timer passes 2 s in its 121st frame (2.0167 s): ceil(1.008) is 2, and the overshoot carries
// on, so the next two come 120 frames later. Quarter seconds add up to exactly 2 s in the 8th frame: one.
// The timer counts game time: at half the time scale the interval takes twice the frames.
INSTANTIATE_TEST_SUITE_P(
    DelayedMoneyPopup, Crossings,
    testing::Values(CrossingRow{"SixtiethSecondFrames", kFrame, 1.0f, 250, {{121, 2}, {241, 2}}},
                    CrossingRow{"QuarterSecondFrames", 0.25f, 1.0f, 17, {{8, 1}, {16, 1}}},
                    CrossingRow{"HalfTheTimeScale", kFrame, 0.5f, 250, {{241, 2}}}),
    [](const testing::TestParamInfo<CrossingRow>& row) { return std::string(row.param.name); });

TEST_P(Crossings, NothingBeforeTheIntervalThenTwoAtTheCrossingFrameOrOneWhenTheTimerLandsOnIt) {
    engine::Time::SetTimeScale(GetParam().timeScale);
    Worker* worker = StartWorking();
    EXPECT_EQ(Record(worker, GetParam().frames, GetParam().frameTime), GetParam().payments);
    int popUps = 0;
    for (const Payment& p : GetParam().payments) popUps += p.popUps;
    EXPECT_FLOAT_EQ(Saving::CoinsCount(), popUps * kIncome[0]);
}

TEST_F(DelayedMoneyPopupTest, EachPopUpPaysTheLevelsIncomeTimesTheCreativeMultiplier) {
    struct Row {
        int level;
        float multiplier;
    };
    for (const Row& row : {Row{1, 1.0f}, Row{2, 1.0f}, Row{1, 5.0f}, Row{3, 5.0f}}) {
        SCOPED_TRACE(testing::Message() << "level " << row.level << ", multiplier " << row.multiplier);
        StaticParameters::CreoMultiplyer = row.multiplier;
        Saving::SetCoinsCount(0.0f);
        Worker* worker = StartWorking(row.level);
        ASSERT_EQ(Record(worker, 122), (std::vector<Payment>{{121, 2}}));
        EXPECT_FLOAT_EQ(Saving::CoinsCount(), 2 * kIncome[row.level - 1] * row.multiplier);
        for (PopUp* popUp : LivePopUps())
            EXPECT_FLOAT_EQ(popUp->MoneySum, kIncome[row.level - 1] * row.multiplier);
        Drag(worker)->SetToContainableCharacter(nullptr);
        rt.RunFrames(200);  // the labels go back to the pool
    }
}

TEST_F(DelayedMoneyPopupTest, PopUpsRiseFourUnitsAboveTheIncomeModuleAndFollowTheWorker) {
    Worker* worker = StartWorking();
    Record(worker, 121);
    const std::vector<PopUp*> popUps = LivePopUps();
    ASSERT_EQ(popUps.size(), 2u);
    // The zone is at (3, 0, 0) and the module sits 1 unit above the body.
    for (PopUp* popUp : popUps) {
        EXPECT_EQ(popUp->transform()->position(), engine::Vector3(3.0f, 5.0f, 0.0f));
        EXPECT_EQ(popUp->FollowObject.get(),
                  worker->Owner()->GetComponentInChildren<DelayedMoneyPopup>()->transform());
        EXPECT_EQ(popUp->transform()->rotation(), popUpTemplate->rotation);
    }
}

TEST_F(DelayedMoneyPopupTest, APickUpJustBeforeTheCrossingLosesTheTimeWorked) {
    Worker* worker = StartWorking();
    EXPECT_TRUE(Record(worker, 115).empty());  // 1.9 s worked after the landing frame
    Drag(worker)->InteractDown();
    ASSERT_FALSE(worker->IsWorking());
    EXPECT_TRUE(Record(worker, 30).empty());
    // Dropped back: it flies to its zone (no distance: it lands at the end of the next frame) and works
    // again from the landing.
    Drag(worker)->StopInteract(false);
    rt.Step();
    ASSERT_TRUE(worker->IsWorking());
    EXPECT_EQ(Record(worker, 122), (std::vector<Payment>{{115 + 121, 2}}));
}

TEST_F(DelayedMoneyPopupTest, AfterAMergeTheNextPopUpsPayTheNewLevelsIncome) {
    Worker* worker = StartWorking(1);
    Worker* other = Hire(1, {-3.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Record(worker, 60).empty());
    worker->Merge(other);
    ASSERT_EQ(worker->Level(), 2);
    ASSERT_TRUE(worker->IsWorking());
    // The merge leaves the timer alone: the crossing comes at the same frame.
    EXPECT_EQ(Record(worker, 62), (std::vector<Payment>{{121, 2}}));
    EXPECT_FLOAT_EQ(Saving::CoinsCount(), 2 * kIncome[1]);
}

TEST_F(DelayedMoneyPopupTest, BeforeTheTapBoostsFirstFrameNoPopUpSpawns) {
    StaticParameters::IncomeRespawnTapAdjustment = 0.0f;  // the tuning block's own default
    Worker* worker = StartWorking();
    EXPECT_TRUE(Record(worker, 300).empty());

    engine::GameObject* object = engine::GameObject::Create("TapAdjustment", nullptr, false);
    auto* tap = object->AddComponent<TapAdjustment>();
    content::ConfigureTapBoost(*tap);
    object->SetActive(true);
    // From its first frame the income factor is the resting 1, and the 5 s counted so far pay out.
    const std::vector<Payment> payments = Record(worker, 5);
    ASSERT_FALSE(payments.empty());
    EXPECT_LE(payments.front().frame, 302);
    EXPECT_FLOAT_EQ(StaticParameters::IncomeRespawnTapAdjustment, 1.0f);
}

// The tuning values the interval is made from: (2 × IncomeRespawnAdjustment − UpgradeIncomeSpeedAdjustment)
// / IncomeRespawnTapAdjustment.
struct Tuning {
    const char* name;
    float respawn;
    float upgrade;
    float tap;
};

class UnusableInterval : public DelayedMoneyPopupTest, public testing::WithParamInterface<Tuning> {};

INSTANTIATE_TEST_SUITE_P(
    DelayedMoneyPopup, UnusableInterval,
    testing::Values(Tuning{"InfiniteFromAnIncomeFactorOfZero", 1.0f, 0.0f, 0.0f},
                    Tuning{"NegativeInfinite", 1.0f, 3.0f, 0.0f}, Tuning{"NotANumber", 0.0f, 0.0f, 0.0f},
                    Tuning{"NotANumberFromTheTuningBlock", kNaN, 0.0f, 1.0f},
                    Tuning{"Zero", 1.0f, 2.0f, 1.0f}, Tuning{"Negative", 1.0f, 3.0f, 1.0f}),
    [](const testing::TestParamInfo<Tuning>& row) { return std::string(row.param.name); });

TEST_P(UnusableInterval, IsNoCrossingAndTheCountedTimePaysOutOnceTheIntervalIsSaneAgain) {
    StaticParameters::IncomeRespawnAdjustment = GetParam().respawn;
    StaticParameters::UpgradeIncomeSpeedAdjustment = GetParam().upgrade;
    StaticParameters::IncomeRespawnTapAdjustment = GetParam().tap;
    Worker* worker = StartWorking();
    EXPECT_TRUE(Record(worker, 181).empty());  // 3 s worked, the landing frame included

    // Nothing was subtracted meanwhile: 3 s + one frame at 2 s pays ceil(1.51) = 2, then 1.02 s is left.
    StaticParameters::IncomeRespawnAdjustment = 1.0f;
    StaticParameters::UpgradeIncomeSpeedAdjustment = 0.0f;
    StaticParameters::IncomeRespawnTapAdjustment = 1.0f;
    EXPECT_EQ(Record(worker, 30), (std::vector<Payment>{{182, 2}}));
}

TEST_F(DelayedMoneyPopupTest, CountedTimeAfterAnIncomeFactorOfZeroPaysOutOneIntervalAFrame) {
    StaticParameters::IncomeRespawnTapAdjustment = 0.0f;
    Worker* worker = StartWorking();
    Record(worker, 600);  // 10 s
    StaticParameters::IncomeRespawnTapAdjustment = 1.0f;
    // 10.02 s: ceil(5.01) = 6, then 8.03 s: 5, 6.05 s: 4, 4.07 s: 3, 2.08 s: 2; 0.1 s is left.
    EXPECT_EQ(Record(worker, 10), (std::vector<Payment>{{601, 6}, {602, 5}, {603, 4}, {604, 3}, {605, 2}}));
}

struct CountRow {
    const char* name;
    float respawn;
    float tap;
    int popUpsPerFrame;
};

class CountRule : public DelayedMoneyPopupTest, public testing::WithParamInterface<CountRow> {};

// An interval far below a frame: the count ceil(timer / interval) is huge, infinite or beyond the int range.
INSTANTIATE_TEST_SUITE_P(
    DelayedMoneyPopup, CountRule,
    testing::Values(
        // 1 ms: a frame's 17 and more are capped at 10 a frame.
        CountRow{"AboveTheFrameBound", 1.0f, 2000.0f, DelayedMoneyPopup::MAX_POPUPS_PER_FRAME},
        // 1e-9 s: about 1.7e7 and rising, still an int: the bound pays 10.
        CountRow{"LargeButAnInt", 1.0f, 2e9f, DelayedMoneyPopup::MAX_POPUPS_PER_FRAME},
        // 1e-12 s: about 1.7e10, beyond the int range: nothing.
        CountRow{"BeyondTheIntRange", 1.0f, 2e12f, 0},
        // The smallest float: timer / interval overflows to infinity: nothing.
        CountRow{"Infinite", 1e-30f, 1e15f, 0}),
    [](const testing::TestParamInfo<CountRow>& row) { return std::string(row.param.name); });

TEST_P(CountRule, PaysAtMostTheFrameBoundAndNothingForACountThatIsNoInt) {
    StaticParameters::IncomeRespawnAdjustment = GetParam().respawn;
    StaticParameters::IncomeRespawnTapAdjustment = GetParam().tap;
    Worker* worker = StartWorking();
    const std::vector<Payment> payments = Record(worker, 20);
    if (GetParam().popUpsPerFrame == 0) {
        EXPECT_TRUE(payments.empty());
        return;
    }
    ASSERT_EQ(payments.size(), 20u);  // every frame worked, the landing frame first
    for (const Payment& p : payments) EXPECT_EQ(p.popUps, GetParam().popUpsPerFrame);
}

}  // namespace
}  // namespace Game::test
