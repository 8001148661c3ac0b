// The level cycle: only the stored house shows, a restart moves the level on by one and the house to the
// next of the cycle with a non-negative remainder, and a stored index outside the list is brought into range
// when the level system is created, so a house always shows.
#include <gtest/gtest.h>

#include <vector>

#include "construction/House.h"
#include "core/LevelSystem.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ScopedPrefs.h"
#include "tests/game/core/ScopedStaticParameters.h"

namespace Game::test {
namespace {

using Scripts::Runtime::Building::House;
using Scripts::Runtime::SavingSystem::Saving;

// Create builds a level system with a given number of houses, and Shown reads back which of them
// are switched on. The stored house must be set before Create, since the system reads it as it
// wakes.
class LevelCycle : public testing::Test {
protected:
    LevelSystem* Create(int houses) {
        // Inactive until the list is filled; a system that woke at once would choose from an empty
        // list.
        engine::GameObject* object = engine::GameObject::Create("LevelSystem", nullptr, false);
        auto* system = object->AddComponent<LevelSystem>();
        // The houses start inactive too, so one that shows later was switched on by the level
        // system.
        for (int i = 0; i < houses; ++i)
            system->Houses.push_back(
                engine::GameObject::Create("House", nullptr, false)->AddComponent<House>());
        object->SetActive(true);
        return system;
    }
    std::vector<bool> Shown(const LevelSystem& system) const {
        std::vector<bool> shown;
        for (House* house : system.Houses) shown.push_back(house->gameObject()->activeSelf());
        return shown;
    }

    ScopedStaticParameters parameters;
    engine::ScopedPrefs prefs;
    engine::Runtime rt;
};

TEST_F(LevelCycle, ARestartMovesToTheNextHouseOfTheCycle) {
    struct Case {
        int stored;
        int houses;
        int next;
    };
    // The next house is stored + 1, taken modulo the list size and never negative: -3 + 1 = -2
    // becomes 1 of 3, and 5 + 1 = 6 becomes 0. An empty list gives 0 instead of a division by
    // zero.
    for (const Case& c : {Case{0, 3, 1}, {2, 3, 0}, {-2, 3, 2}, {-3, 3, 1}, {5, 3, 0}, {4, 0, 0}}) {
        Saving::SetCurrentLevelNumber(3);
        // This system sits on no game object, so it does not wake and correct the stored index
        // first. Null houses will do, as the restart needs just the length of the list.
        LevelSystem system;
        system.Houses.resize(c.houses, nullptr);
        Saving::SetCurrentHouse(c.stored);
        system.RestartLevel();
        EXPECT_EQ(Saving::CurrentHouse(), c.next) << c.stored << " of " << c.houses;
        EXPECT_EQ(Saving::CurrentLevelNumber(), 4);
    }
}

TEST_F(LevelCycle, OnlyTheStoredHouseShows) {
    Saving::SetCurrentHouse(1);
    LevelSystem* system = Create(3);
    EXPECT_EQ(Shown(*system), (std::vector<bool>{false, true, false}));
}

TEST_F(LevelCycle, AStoredIndexOutsideTheListIsBroughtIntoRange) {
    struct Case {
        int stored;
        int shown;
    };
    // The index wraps here without moving on by one: 5 becomes 2, 3 becomes 0 and -2 becomes 1.
    for (const Case& c : {Case{5, 2}, {3, 0}, {-2, 1}}) {
        Saving::SetCurrentHouse(c.stored);
        LevelSystem* system = Create(3);
        std::vector<bool> expected(3, false);
        expected[c.shown] = true;
        EXPECT_EQ(Shown(*system), expected) << c.stored;
        // The corrected index is also written back to the save, so a later restart counts from the
        // house on screen.
        EXPECT_EQ(Saving::CurrentHouse(), c.shown);
        engine::Object::Destroy(system->gameObject());
    }
}

TEST_F(LevelCycle, SetAdjustmentDownZeroesTheConstructionSpeedUp) {
    // Both start above zero, so the checks can tell the value that is cleared from the one that
    // must be left alone.
    StaticParameters::UpgradeSpeedAdjustment = 0.7f;
    StaticParameters::UpgradeIncomeSpeedAdjustment = 0.3f;
    LevelSystem* system = Create(1);
    system->SetAdjustmentDown();
    EXPECT_EQ(StaticParameters::UpgradeSpeedAdjustment, 0.0f);
    EXPECT_EQ(StaticParameters::UpgradeIncomeSpeedAdjustment, 0.3f);
}

}  // namespace
}  // namespace Game::test
