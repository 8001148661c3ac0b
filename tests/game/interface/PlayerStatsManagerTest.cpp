// The heads-up texts: the coin label counts below 1000 from the coins remembered before the last credit and
// shows the short format from 1000 on, a new coin text stops a running count, the level text resets the time
// scale and the tap factor, and the income label follows the working crew each physics step.
#include <gtest/gtest.h>

#include "core/BuildingObserver.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "interface/PlayerStatsManager.h"
#include "tests/game/core/ScopedStaticParameters.h"
#include "tests/game/workers/WorkingCrew.h"

namespace Game::test {
namespace {

using Scripts::Runtime::Observers::BuildingObserver;
using Scripts::Runtime::SavingSystem::Saving;

// The manager as the UI scene has it, started in the first frame.
struct StatsLabels {
    explicit StatsLabels(BuildingObserver* observer) {
        engine::GameObject* object = engine::GameObject::Create("PlayerStats", nullptr, false);
        auto label = [object](const char* name) {
            return engine::GameObject::Create(name, object->transform())->AddComponent<engine::ui::Text>();
        };
        manager = object->AddComponent<PlayerStatsManager>();
        manager->_buildingObserver = observer;
        manager->_levelTexts = {label("Level"), label("WinLevel")};
        manager->_incomeBar = label("Income");
        manager->CoinsText = label("Coins");
        object->SetActive(true);
    }
    const std::string& coins() const { return manager->CoinsText->text(); }
    PlayerStatsManager* manager = nullptr;
};

class PlayerStatsManagerTest : public testing::Test {
protected:
    PlayerStatsManagerTest() {
        observer = engine::Resources::Create<BuildingObserver>("TestBuildingObserver");
    }

    ScopedStaticParameters parameters;
    engine::ScopedPrefs prefs;
    engine::Runtime rt;
    BuildingObserver* observer = nullptr;
};

TEST_F(PlayerStatsManagerTest, StartShowsLevelIncomeAndCoinsAndRemembersTheCoins) {
    Saving::SetCoinsCount(250.0f);
    Saving::SetCurrentLevelNumber(3);
    engine::Time::SetTimeScale(10.0f);  // the speed cheat
    StaticParameters::TapAjustment = 0.0f;
    StatsLabels labels(observer);
    rt.Step();
    EXPECT_EQ(StaticParameters::CurrentMoney, 250.0f);
    EXPECT_EQ(labels.manager->_levelTexts[0]->text(), "LEVEL 3");
    EXPECT_EQ(labels.manager->_levelTexts[1]->text(), "LEVEL 3");
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_EQ(StaticParameters::TapAjustment, 1.0f);
    EXPECT_EQ(labels.manager->_incomeBar->text(), "0$/sec.") << "nobody works";
    rt.RunFrames(40);
    EXPECT_EQ(labels.coins(), "250");
}

TEST_F(PlayerStatsManagerTest, BelowAThousandTheLabelCountsFromTheRememberedCoins) {
    Saving::SetCoinsCount(100.0f);
    StatsLabels labels(observer);
    rt.Step();
    // A pop-up credit: the coins before it are remembered, then the label is told.
    StaticParameters::CurrentMoney = 100.0f;
    Saving::SetCoinsCount(999.6f);
    labels.manager->SetCoinsCountText();
    rt.Step();
    rt.Step();
    const int midway = std::stoi(labels.coins());
    EXPECT_GT(midway, 100);
    EXPECT_LT(midway, 1000);
    rt.RunFrames(40);
    EXPECT_EQ(labels.coins(), "1,000") << "the target rounds to 1000 and is grouped";
}

TEST_F(PlayerStatsManagerTest, FromAThousandTheShortTextStopsARunningCount) {
    struct Case {
        float coins;
        const char* text;
    };
    for (const Case& c : {Case{1000.0f, "1.0k"}, {1000.5f, "1.0k"}, {25500000.0f, "25.5m"}, {3e9f, "max"}}) {
        Saving::SetCoinsCount(0.0f);
        StatsLabels labels(observer);
        rt.Step();
        StaticParameters::CurrentMoney = 0.0f;
        Saving::SetCoinsCount(900.0f);
        labels.manager->SetCoinsCountText();  // a count that would run for half a second
        rt.Step();
        Saving::SetCoinsCount(c.coins);
        labels.manager->SetCoinsCountText();
        rt.RunFrames(40);
        EXPECT_EQ(labels.coins(), c.text) << c.coins << ": the earlier count must not overwrite it";
    }
}

using PlayerStatsIncome = WorkingCrew;

TEST_F(PlayerStatsIncome, TheIncomeLabelFollowsTheCrewWithTheSpeedAndTapFactors) {
    StatsLabels labels(buildingObserver);
    rt.Step();
    PutToWork(Hire(2), Zone({0, 0, 0}));  // income 12: 6 a second
    StaticParameters::UpgradeIncomeSpeedAdjustment = 0.5f;
    rt.Step(0.05f);
    EXPECT_EQ(labels.manager->_incomeBar->text(), "9.0$/sec.");
    // The restart's tap factor 0: a working crew earning nothing shows one decimal.
    StaticParameters::TapAjustment = 0.0f;
    rt.Step(0.05f);
    EXPECT_EQ(labels.manager->_incomeBar->text(), "0.0$/sec.");
}

}  // namespace
}  // namespace Game::test
