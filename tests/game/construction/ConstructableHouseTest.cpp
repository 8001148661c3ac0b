// The house's construction on a real scene: hit points split over the elements and restored from the saved
// damage, the crew's damage each frame, the order of an element's completion, the level end with its
// delayed load, and the faults a house shrugs off with one error.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/FloatArithmeticBalancer.h"
#include "core/IntArithmeticBalancer.h"
#include "core/Saving.h"
#include "tests/game/construction/HouseFixture.h"

namespace Game::test {
namespace {

using engine::AnimationCurve;
using Runtime::SavingSystem::Saving;

// The curve multiplies each element's even share of what is still unassigned: remaining /
// (elements left) * curve(i / (n - 1)). Because this one ends at 2, the last element takes twice
// the rest, and the parts add up to more than the total.
AnimationCurve Rising() { return AnimationCurve::Linear(0, 1, 1, 2); }
// With a constant 1 each element gets exactly its even share, so the parts add up to the total and
// the expected numbers below stay simple: 100 over two elements is 50 and 50.
AnimationCurve Flat() { return AnimationCurve::Constant(0, 1, 1); }

class ConstructableHouseTest : public HouseFixture {
protected:
    // Reads the hit points left, in build order, so a test can compare the whole house at once,
    // including elements that are still asleep.
    std::vector<float> Hp() const {
        std::vector<float> out;
        for (const BuildingObject* element : elements) out.push_back(element->CurrentHp());
        return out;
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
};

// The size check has to be fatal because the loop indexes both vectors by the size of actual. In a
// helper it leaves only the helper, so the calling test still runs its remaining checks and its
// clean-up.
void ExpectNear(const std::vector<float>& actual, const std::vector<float>& expected,
                float tolerance = 1e-3f) {
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], tolerance) << "element " << i;
}

// For the rising curve over 100: 100/4 * 1 = 25; 75/3 * 1.333 = 33.333; 41.667/2 * 1.667 = 34.722;
// 6.944/1 * 2 = 13.889. They sum to 106.944. A single element reads the curve at 0, so 100 * 1.5 =
// 150.
TEST_F(ConstructableHouseTest, SplitsTheTotalOverTheElementsByTheDistributionCurve) {
    struct Case {
        const char* name;
        int elements;
        AnimationCurve curve;
        std::vector<float> hp;
    };
    const std::vector<Case> cases = {
        {"rising curve", 4, Rising(), {25, 33.333f, 34.722f, 13.889f}},
        {"flat curve", 4, Flat(), {25, 25, 25, 25}},
        {"one element takes all at the curve's start", 1, AnimationCurve::Linear(0, 1.5f, 1, 3), {150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stages() reads everything the recording client has collected, so the events of the case
        // before must go or the single expected stage start would not match.
        clients.Clear();
        MakeHouse(c.elements, 100, c.curve);
        // The reported target stays at 100 even where the curve makes the parts add up to
        // something else.
        EXPECT_FLOAT_EQ(construction->TargetHouseHP(), 100);
        EXPECT_FLOAT_EQ(houseObserver->TargetHP(), 100);
        ExpectNear(Hp(), c.hp);
        EXPECT_TRUE(elements[0]->IsBuilding());
        for (std::size_t i = 1; i < elements.size(); ++i)
            EXPECT_FALSE(elements[i]->gameObject()->activeSelf());
        EXPECT_EQ(Stages(), std::vector<std::string>{"Start af_level_1_stage_1_start"});
        engine::Object::Destroy(houseObject);
        rt.Step();
    }
}

// 60 saved points first use up 25, then 33.333, which leaves 1.667 for the third element: 34.722 -
// 1.667 = 33.056. The fourth is untouched and stays asleep.
TEST_F(ConstructableHouseTest, SavedDamageIsUsedUpInElementOrder) {
    // The damage is stored together with the level it belongs to. Both values must be set before
    // MakeHouse, which wakes the house and lets it compose.
    Saving::SetSavedDamageOnLevel(1);
    Saving::SetDamagedHouseValue(60);
    MakeHouse(4, 100, Rising());

    EXPECT_TRUE(elements[0]->IsCompleted());
    EXPECT_TRUE(elements[1]->IsCompleted());
    EXPECT_TRUE(elements[0]->gameObject()->activeSelf());
    EXPECT_FALSE(elements[0]->IsBuilding());
    EXPECT_FALSE(ClipOn(elements[0]));
    EXPECT_TRUE(elements[2]->IsBuilding());
    EXPECT_NEAR(elements[2]->CurrentHp(), 33.056f, 1e-3f);
    EXPECT_TRUE(ClipOn(elements[2]));
    EXPECT_NEAR(elements[3]->CurrentHp(), 13.889f, 1e-3f);
    EXPECT_FALSE(elements[3]->gameObject()->activeSelf());
    // Resuming sends no events for the two elements restored as complete; the first stage reported
    // is the one being resumed.
    EXPECT_EQ(Stages(), std::vector<std::string>{"Start af_level_1_stage_3_start"});
    EXPECT_FLOAT_EQ(houseObserver->DamagedValue(), 60);
}

// Saved damage beyond the total must not leave the house with nothing to build, since then no
// completion could end the level. The last element keeps 0.01 hit points, and the next working
// frame finishes it.
TEST_F(ConstructableHouseTest, AHouseSavedCompleteResumesOnItsLastElementAndEndsAgain) {
    Saving::SetSavedDamageOnLevel(1);
    Saving::SetDamagedHouseValue(500);
    MakeHouse(4, 100, Flat());
    EXPECT_FLOAT_EQ(elements[3]->CurrentHp(), 0.01f);
    EXPECT_TRUE(elements[3]->IsBuilding());
    EXPECT_EQ(Stages(), std::vector<std::string>{"Start af_level_1_stage_4_start"});

    StartCrew({60});
    rt.Step();
    EXPECT_TRUE(elements[3]->IsCompleted());
    // The crew's 1 point a frame (60 / 60) is cut to the 0.01 that was left, and the cut value is
    // what gets reported.
    ExpectNear(damages, {0.01f}, 1e-6f);
    EXPECT_EQ(journal, (Journal{"HouseElementCompleted", "completed 3", "LevelEnded"}));
    EXPECT_EQ(Stages().back(), "Complete af_level_1_stage_4_complete");
}

TEST_F(ConstructableHouseTest, EachFrameTakesTheCrewsPowerTimesTheFrameTime) {
    // The damage of one frame is the summed power * (1 + speed) * tap / 60, limited to what the
    // current element has left. For the boosted case: 300 * 1.5 * 2 / 60 = 15. For the overshoot:
    // 6000 / 60 = 100 is cut to 50, and the second element keeps its 50.
    struct Case {
        const char* name;
        std::vector<float> powers;  // per second; the frame is 1/60 s
        float speed;
        float tap;
        int frames;
        // One entry is expected per frame in which somebody works, even when the amount is 0. With
        // no crew the list stays empty.
        std::vector<float> damages;
        std::vector<float> hp;  // of two 50-point elements
        Journal journal;
    };
    const std::vector<Case> cases = {
        {"nobody works", {}, 0, 1, 3, {}, {50, 50}, {}},
        {"a summed crew", {300, 300}, 0, 1, 2, {10, 10}, {30, 50}, {}},
        {"bought speed and tap boost", {300}, 0.5f, 2, 1, {15}, {35, 50}, {}},
        {"completion moves on to the next element",
         {1500},
         0,
         1,
         3,
         {25, 25, 25},
         {0, 25},
         {"HouseElementCompleted", "completed 0"}},
        {"the excess of an overshoot is not carried",
         {6000},
         0,
         1,
         1,
         {50},
         {0, 50},
         {"HouseElementCompleted", "completed 0"}},
        {"a negative factor takes nothing but still counts", {300}, 0, -1, 2, {0, 0}, {50, 50}, {}},
        {"a tap factor of 0 takes nothing but still counts", {300}, 0, 0, 2, {0, 0}, {50, 50}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Saving::SetSavedDamageOnLevel(-1);  // the damage of the case before is stored as it happens
        MakeHouse(2, 100, Flat());
        StartCrew(c.powers);
        // The journal belongs to the fixture and MakeHouse does not empty it, so entries of
        // earlier cases are dropped here. StartCrew has already cleared the damage log.
        journal.clear();
        StaticParameters::UpgradeSpeedAdjustment = c.speed;
        StaticParameters::TapAjustment = c.tap;
        for (int i = 0; i < c.frames; ++i) rt.Step();
        // The tuning values are static, so they go back to their defaults before the next case
        // builds its house.
        ResetTuning();

        ExpectNear(damages, c.damages);
        ExpectNear(Hp(), c.hp);
        EXPECT_EQ(journal, c.journal);
        // Workers are separate objects, not children of the house. Left alive, they would add
        // their power to the crew of the next case.
        for (auto* worker : engine::Runtime::Current().AllObjects())
            if (worker->GetComponent<Runtime::CharacterSystem::Character>()) engine::Object::Destroy(worker);
        engine::Object::Destroy(houseObject);
        rt.Step();
    }
}

// Both listeners note the last stage event at the moment they are called. Seeing stage 1 complete,
// and not stage 2 started, proves that the analytics report comes first and that the move to the
// next element waits for both.
TEST_F(ConstructableHouseTest, AnElementCompletionReportsThenRaisesThenStartsTheEffectsThenMovesOn) {
    MakeHouse(2, 100, Flat());
    std::vector<std::string> seen;
    // Created asleep so that the channel is assigned before the listener wakes up.
    engine::GameObject* spy = engine::GameObject::Create("spy", nullptr, false);
    auto* listener = spy->AddComponent<GameEventListener>();
    listener->gameEvent = elementCompleted;
    listener->response.Add([&] { seen.push_back("channel after " + Stages().back()); });
    spy->SetActive(true);
    construction->onAnyCompleted.Add(
        [&](BuildingObject*) { seen.push_back("effects after " + Stages().back()); });

    // 3000 / 60 = 50 points, exactly one element, so the single step below finishes the first and
    // must leave the second untouched.
    StartCrew({3000});
    rt.Step();
    EXPECT_EQ(seen, (std::vector<std::string>{"channel after Complete af_level_1_stage_1_complete",
                                              "effects after Complete af_level_1_stage_1_complete"}));
    EXPECT_EQ(Stages(), (std::vector<std::string>{"Start af_level_1_stage_1_start",
                                                  "Complete af_level_1_stage_1_complete",
                                                  "Start af_level_1_stage_2_start"}));
    EXPECT_TRUE(elements[1]->IsBuilding());
    EXPECT_TRUE(ClipOn(elements[1]));
    EXPECT_FALSE(ClipOn(elements[0]));

    // The completed part grows by one element at a time.
    std::vector<BuildingObject*> completed;
    for (BuildingObject* element : construction->GetAllCompletedObjects()) completed.push_back(element);
    EXPECT_EQ(completed, std::vector<BuildingObject*>{elements[0]});
}

// At 50 points a frame the two steps complete one element each. The crew stays hired afterwards,
// so the long wait also shows that a finished house takes no more damage and sends no more stages.
TEST_F(ConstructableHouseTest, TheLevelEndsOnceAndAsksForTheNextLevelAfterTheDelay) {
    MakeHouse(2, 100, Flat());
    StartCrew({3000});
    rt.Step();
    rt.Step();
    EXPECT_EQ(journal, (Journal{"HouseElementCompleted", "completed 0", "HouseElementCompleted",
                                "completed 1", "LevelEnded"}));
    EXPECT_TRUE(particles->isPlaying());
    EXPECT_FLOAT_EQ(houseObserver->DamagedValue(), 100);
    EXPECT_EQ(Stages().back(), "Complete af_level_1_stage_2_complete");

    // 5 s of scaled time by default: not at 4.9 s, once by 5.1 s, and never again.
    damages.clear();
    const int stagesBefore = static_cast<int>(Stages().size());
    // 294 frames of 1/60 s make 4.9 s, and the 12 below bring it to 5.1 s. The 600 after that are
    // ten more seconds in which a repeated request would show up.
    for (int i = 0; i < 294; ++i) rt.Step();
    EXPECT_EQ(Count("LoadNextLevel"), 0);
    for (int i = 0; i < 12; ++i) rt.Step();
    EXPECT_EQ(Count("LoadNextLevel"), 1);
    for (int i = 0; i < 600; ++i) rt.Step();
    EXPECT_EQ(Count("LoadNextLevel"), 1);
    EXPECT_EQ(Count("LevelEnded"), 1);
    EXPECT_TRUE(damages.empty());
    EXPECT_EQ(static_cast<int>(Stages().size()), stagesBefore);
}

// Level 3 has index 2, so the curve gives 100 + 2 * 50 = 200, while the analytics name keeps the
// level number 3. The fixed total passed to MakeHouse is 0, so the 200 can only come from the
// curve.
TEST_F(ConstructableHouseTest, TotalHitPointsComeFromTheCurveAtTheLevelIndex) {
    Saving::SetCurrentLevelNumber(3);
    auto* curve = engine::Resources::Create<Runtime::BalanceSystem::FloatArithmeticBalancer>("HouseHp");
    curve->startValue = 100;
    curve->addValue = 50;
    // The house is left asleep because it reads its hit point source when it composes, so the
    // curve has to be in place before it wakes.
    MakeHouse(2, 0, Flat(), false);
    construction->_isBalancerHp = true;
    construction->_houseLevelBalance = curve;
    houseObject->SetActive(true);
    rt.Step();
    EXPECT_FLOAT_EQ(construction->TargetHouseHP(), 200);
    ExpectNear(Hp(), {100, 100});
    EXPECT_EQ(Stages(), std::vector<std::string>{"Start af_level_3_stage_1_start"});
}

TEST_F(ConstructableHouseTest, ATargetOfNoHitPointsIsReportedOnce) {
    struct Case {
        const char* name;
        bool fromCurve;
    };
    for (const Case& c : {Case{"fixed total of 0", false}, Case{"a curve that gives nothing", true}}) {
        SCOPED_TRACE(c.name);
        // The capture lives as long as the test, and the check below wants exactly one error per
        // case.
        log.Clear();
        MakeHouse(2, 0, Flat(), false);
        if (c.fromCurve) {
            construction->_isBalancerHp = true;
            // The int curve answers only the int request; the house asks for the float one.
            construction->_houseLevelBalance =
                engine::Resources::Create<Runtime::BalanceSystem::IntArithmeticBalancer>(c.name);
        }
        houseObject->SetActive(true);
        rt.Step();
        // A crew at work makes the case meaningful: with power available, the house must still
        // neither damage nor complete an element, nor repeat the error on later frames.
        StartCrew({600});
        for (int i = 0; i < 10; ++i) rt.Step();
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log.Contains("0 hit points"));
        EXPECT_FALSE(elements[0]->IsCompleted());
        EXPECT_TRUE(damages.empty());
        engine::Object::Destroy(houseObject);
        rt.Step();
    }
}

TEST_F(ConstructableHouseTest, WithoutConstructionPowerTheHouseWaitsWithOneError) {
    // Replacing the list before the house exists leaves the observer host without the construction
    // power module, while house progress still works.
    observer->_modules = {houseObserver};
    MakeHouse(2, 100, Flat());
    // Ten more frames after the composing one show that the error is not logged per frame, and
    // that the first element stays in building state at full hit points.
    for (int i = 0; i < 10; ++i) rt.Step();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("construction power"));
    EXPECT_TRUE(elements[0]->IsBuilding());
    ExpectNear(Hp(), {50, 50});
}

// Each case on a fresh scene: the construction-power sums never recount, so a power that is no number
// stays in them once added.
struct NonFinite {
    const char* name;
    float power;
    float speed;
    float tap;
    // Whether the first element is expected to be finished after the five frames.
    bool completes;
};

class NonFiniteDamage : public ConstructableHouseTest, public ::testing::WithParamInterface<NonFinite> {};

// A NaN added to a running total would stay in it and then be stored, so the values are checked at
// every stage: reported damage, the observer's total, the saved value and the element's hit
// points.
TEST_P(NonFiniteDamage, NeverReachesTheSavedDamage) {
    const NonFinite& c = GetParam();
    MakeHouse(2, 100, Flat());
    StartCrew({c.power});
    StaticParameters::UpgradeSpeedAdjustment = c.speed;
    StaticParameters::TapAjustment = c.tap;
    // Several frames, so that a bad value let in by one of them would have time to spread into the
    // totals.
    for (int i = 0; i < 5; ++i) rt.Step();
    ResetTuning();
    for (float d : damages) EXPECT_TRUE(std::isfinite(d)) << d;
    EXPECT_TRUE(std::isfinite(houseObserver->DamagedValue()));
    houseObserver->Save();
    EXPECT_TRUE(std::isfinite(Saving::DamagedHouseValue()));
    EXPECT_TRUE(std::isfinite(elements[0]->CurrentHp()));
    EXPECT_EQ(elements[0]->IsCompleted(), c.completes);
}

constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// An infinite tap gives an infinite product, which the limit turns into the 50 points left, so the
// element completes. Infinite speed with a tap of 0 gives infinity * 0, which is NaN and must take
// nothing. An infinite power is expected to take nothing either. The names become test names, so
// they must be unique and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(ConstructableHouse, NonFiniteDamage,
                         ::testing::Values(NonFinite{"PowerNotANumber", kNan, 0, 1, false},
                                           NonFinite{"InfinitePower", kInf, 0, 1, false},
                                           NonFinite{"NegativeInfinitePower", -kInf, 0, 1, false},
                                           NonFinite{"TapNotANumber", 60, 0, kNan, false},
                                           NonFinite{"InfiniteSpeedWithNoTap", 60, kInf, 0, false},
                                           NonFinite{"InfiniteTapTakesWhatIsLeft", 60, 0, kInf, true}),
                         [](const ::testing::TestParamInfo<NonFinite>& p) { return p.param.name; });

}  // namespace
}  // namespace Game::test
