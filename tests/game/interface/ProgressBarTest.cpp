// The build progress bar: 0% at creation and after a reset, following the house from 1.5 s later, halves of
// a percent rounding away from zero, nothing while no house is active, and 0 for a house without hit points.
#include <gtest/gtest.h>

#include <optional>

#include "construction/ConstructableHouse.h"
#include "construction/House.h"
#include "core/BuildingHouseObserver.h"
#include "core/Saving.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interface/ProgressBar.h"
#include "tests/game/core/ScopedStaticParameters.h"

namespace Game::test {
namespace {

using Scripts::Runtime::Building::ConstructableHouse;
using Scripts::Runtime::Building::House;
using Scripts::Runtime::Observers::BuildingHouseObserver;

// The tests damage a house, run frames and read the bar's text and fill. Damage reaches the bar
// through the observer: BindHouse hands it the house, and the bar, wired to the same observer,
// turns the share of hit points worked off into a percentage. A refresh needs an active house and
// a finished waiting time, so tests run 95 frames, about 1.58 s, before expecting a value.
class ProgressBarTest : public testing::Test {
protected:
    ProgressBarTest() {
        progress = engine::Resources::Create<BuildingHouseObserver>("TestHouseProgress");
        // Kept inactive until the observer, the fill and the text are assigned, since the bar
        // needs them once it is active.
        engine::GameObject* object = engine::GameObject::Create("ProgressBar", nullptr, false);
        bar = object->AddComponent<ProgressBar>();
        bar->_houseObserver = progress;
        bar->Fill =
            engine::GameObject::Create("Fill", object->transform())->AddComponent<engine::ui::Image>();
        bar->PercentageText =
            engine::GameObject::Create("Percent", object->transform())->AddComponent<engine::ui::Text>();
        object->SetActive(true);
    }

    // A house of the given hit points, bound to the progress module.
    ConstructableHouse* BindHouse(float hitPoints) {
        // The hit points are set while the object is inactive, and the house is initialised before
        // the observer receives it, so the observer never gets a half-prepared house.
        engine::GameObject* object = engine::GameObject::Create("House", nullptr, false);
        auto* house = object->AddComponent<House>();
        auto* construction = object->AddComponent<ConstructableHouse>();
        construction->_isBalancerHp = false;
        construction->_adjustHp = hitPoints;
        object->SetActive(true);
        house->ForceInit();
        progress->SetupHouse(house);
        return construction;
    }

    const std::string& percent() const { return bar->PercentageText->text(); }

    ScopedStaticParameters parameters;
    engine::ScopedPrefs prefs;
    engine::Runtime rt;
    BuildingHouseObserver* progress = nullptr;
    ProgressBar* bar = nullptr;
};

TEST_F(ProgressBarTest, FollowsTheHouseFromOneAndAHalfSecondsAfterAReset) {
    ConstructableHouse* house = BindHouse(1000);
    house->onAnyDamaged(500);
    EXPECT_EQ(percent(), "0%");
    // Together with the 10 frames below this brackets the wait: 85 frames fall short of 1.5 s and
    // 95 pass it.
    rt.RunFrames(85);  // 1.42 s
    EXPECT_EQ(percent(), "0%") << "still waiting";
    rt.RunFrames(10);
    EXPECT_EQ(percent(), "50%");
    EXPECT_FLOAT_EQ(bar->Fill->fillAmount, 0.5f);

    bar->FinalChange();
    house->onAnyDamaged(250);
    // Two seconds, longer than the starting delay, so an unchanged 50% means the bar has stopped
    // and is not merely waiting.
    rt.RunFrames(120);
    EXPECT_EQ(percent(), "50%") << "the end of a level freezes the bar";

    bar->UpdateBar();
    EXPECT_EQ(percent(), "0%");
    EXPECT_EQ(bar->Fill->fillAmount, 0.0f);
    // The damage dealt while the bar was frozen still counts: 500 + 250 of 1000 gives 75%.
    rt.RunFrames(95);
    EXPECT_EQ(percent(), "75%");
}

// The first row decides the rounding rule: 12.5 becomes 13, where rounding halves to even would
// give 12. Then 99.4 stays at 99, and 99.5 already shows 100 with the house unfinished.
TEST_F(ProgressBarTest, HalvesOfAPercentRoundAwayFromZero) {
    ConstructableHouse* house = BindHouse(1000);
    rt.RunFrames(95);
    float damaged = 0;
    struct Case {
        float progress;
        const char* text;
    };
    for (const Case& c : {Case{0.125f, "13%"}, {0.5f, "50%"}, {0.994f, "99%"}, {0.995f, "100%"}}) {
        // Damage is an amount, not a total, so each row adds just the difference from the one
        // before: 125, 375, 494, then 1.
        house->onAnyDamaged(c.progress * 1000 - damaged);
        damaged = c.progress * 1000;
        rt.Step();
        EXPECT_EQ(percent(), c.text) << c.progress;
    }
}

TEST_F(ProgressBarTest, NoActiveHouseOrNoHitPointsShowNothingButZero) {
    rt.RunFrames(95);
    EXPECT_EQ(percent(), "0%") << "no active house: not refreshed";
    BindHouse(0);
    // One step is enough, because the wait ran out before the house was bound. Zero hit points
    // must not turn into a division by zero: a NaN fill would fail the comparison with 0.
    rt.Step();
    EXPECT_EQ(percent(), "0%");
    EXPECT_EQ(bar->Fill->fillAmount, 0.0f);
}

}  // namespace
}  // namespace Game::test
