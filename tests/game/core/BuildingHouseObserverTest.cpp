// House progress: which stored damage a new house resumes from, how damage adds up to the progress
// fraction, what a house without a construction module changes, and when and under which level the damage
// reaches the store.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "construction/ConstructableHouse.h"
#include "construction/House.h"
#include "core/Saving.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/workers/WorkerWorld.h"

namespace workers_test {
namespace {

using engine::PlayerPrefs;
using Game::Scripts::Runtime::Building::ConstructableHouse;
using Game::Scripts::Runtime::Building::House;
using Game::Scripts::Runtime::SavingSystem::Saving;

class HouseProgress : public BootedWorld {
protected:
    // A composed house with a fixed total; without one it has no construction module. Its construction
    // module is given no progress module, so the test binds the house itself, when it chooses.
    House* MakeHouse(std::optional<float> hitPoints, ConstructableHouse** module = nullptr) {
        engine::GameObject* object = engine::GameObject::Create("House", nullptr, false);
        auto* house = object->AddComponent<House>();
        if (hitPoints) {
            auto* construction = object->AddComponent<ConstructableHouse>();
            construction->_isBalancerHp = false;
            construction->_adjustHp = *hitPoints;
            if (module) *module = construction;
        }
        object->SetActive(true);
        house->ForceInit();
        return house;
    }
};

TEST_F(HouseProgress, NewHouseResumesOnlyTheDamageStoredForItsLevel) {
    struct Row {
        const char* name;
        std::optional<int> savedOnLevel;
        std::optional<float> storedDamage;
        std::optional<int> currentLevel;
        float damagedValue;
        int storedLevelAfter;
        float storedDamageAfter;
    };
    const std::vector<Row> rows = {
        {"first start: nothing stored", {}, {}, {}, 0.0f, 1, 0.0f},
        {"damage stored for this level", 4, 250.5f, 4, 250.5f, 4, 250.5f},
        {"damage stored for the previous level", 4, 250.5f, 5, 0.0f, 5, 0.0f},
    };
    for (const Row& row : rows) {
        PlayerPrefs::DeleteAll();
        if (row.savedOnLevel) Saving::SetSavedDamageOnLevel(*row.savedOnLevel);
        if (row.storedDamage) Saving::SetDamagedHouseValue(*row.storedDamage);
        if (row.currentLevel) Saving::SetCurrentLevelNumber(*row.currentLevel);

        House* house = MakeHouse(100.0f);
        houseProgress->SetupHouse(house);

        EXPECT_EQ(houseProgress->ActiveHouse(), house) << row.name;
        EXPECT_EQ(houseProgress->TargetHP(), 100.0f) << row.name;
        EXPECT_EQ(houseProgress->DamagedValue(), row.damagedValue) << row.name;
        EXPECT_EQ(PlayerPrefs::GetInt(Saving::kSavedDamageOnLevelKey, -99), row.storedLevelAfter) << row.name;
        EXPECT_EQ(PlayerPrefs::GetFloat(Saving::kDamagedHouseValueKey, -99.0f), row.storedDamageAfter)
            << row.name;
        EXPECT_EQ(PlayerPrefs::HasKey(Saving::kCurrentLevelNumberKey), row.currentLevel.has_value())
            << row.name << ": the level number is only read here";
        engine::Object::Destroy(house->gameObject());
        rt.Step();
    }
}

TEST_F(HouseProgress, DamageOfTheBoundHouseAddsUpToTheProgressAndTheStore) {
    EXPECT_EQ(houseProgress->ActiveHouse(), nullptr);

    ConstructableHouse* construction = nullptr;
    House* house = MakeHouse(100.0f, &construction);
    houseProgress->SetupHouse(house);
    for (float hp : {3.0f, 4.5f, 2.5f}) construction->onAnyDamaged(hp);

    EXPECT_EQ(houseProgress->DamagedValue(), 10.0f);
    EXPECT_FLOAT_EQ(houseProgress->NormalizedProgress(), 0.1f);
    EXPECT_EQ(PlayerPrefs::GetFloat(Saving::kDamagedHouseValueKey), 10.0f) << "stored as it grows";

    // Once its scene has gone the house reads as none.
    UnloadPlay();
    EXPECT_EQ(houseProgress->ActiveHouse(), nullptr);
    EXPECT_EQ(houseProgress->DamagedValue(), 10.0f);
}

TEST_F(HouseProgress, HouseWithoutAConstructionModuleKeepsTheTotalButStillReloadsTheDamage) {
    ConstructableHouse* first = nullptr;
    houseProgress->SetupHouse(MakeHouse(100.0f, &first));
    first->onAnyDamaged(5.0f);
    rt.NotifyPause(true);
    first->onAnyDamaged(1.0f);

    House* bare = MakeHouse(std::nullopt);
    houseProgress->SetupHouse(bare);
    EXPECT_EQ(houseProgress->ActiveHouse(), bare);
    EXPECT_EQ(houseProgress->TargetHP(), 100.0f);
    EXPECT_EQ(houseProgress->DamagedValue(), 6.0f) << "the damage stored for this level comes back";
}

TEST_F(HouseProgress, ProgressIsZeroWhileThereIsNoTotal) {
    EXPECT_EQ(houseProgress->NormalizedProgress(), 0.0f) << "no house yet";
    ConstructableHouse* construction = nullptr;
    houseProgress->SetupHouse(MakeHouse(0.0f, &construction));
    construction->onAnyDamaged(0.0f);
    EXPECT_EQ(houseProgress->NormalizedProgress(), 0.0f) << "a house of no hit points";
}

// The level system moves the level number on before the finished house's scene goes; a pause in between must
// not file the finished house under the next level, which would then start complete and be skipped.
TEST_F(HouseProgress, DamageIsStoredUnderTheLevelItsHouseWasSetUpFor) {
    Saving::SetCurrentLevelNumber(3);
    ConstructableHouse* construction = nullptr;
    houseProgress->SetupHouse(MakeHouse(200.0f, &construction));
    construction->onAnyDamaged(200.0f);

    Saving::SetCurrentLevelNumber(4);
    rt.NotifyPause(true);
    rt.NotifyQuit();
    EXPECT_EQ(Saving::DamagedHouseValue(), 200.0f);
    EXPECT_EQ(Saving::SavedDamageOnLevel(), 3);

    houseProgress->SetupHouse(MakeHouse(300.0f, &construction));
    EXPECT_EQ(houseProgress->DamagedValue(), 0.0f) << "level 4 starts from nothing";
    EXPECT_EQ(Saving::DamagedHouseValue(), 0.0f);
    EXPECT_EQ(Saving::SavedDamageOnLevel(), 4);
}

// A pause while the first game scene still loads must leave an unfinished house of the last run alone.
TEST_F(HouseProgress, SaveBeforeTheFirstHouseWritesNothing) {
    Saving::SetCurrentLevelNumber(4);
    Saving::SetSavedDamageOnLevel(4);
    Saving::SetDamagedHouseValue(250.5f);
    rt.NotifyPause(true);
    rt.NotifyPause(false);
    rt.NotifyQuit();
    rt.Step();
    EXPECT_EQ(Saving::DamagedHouseValue(), 250.5f);
    EXPECT_EQ(Saving::SavedDamageOnLevel(), 4);

    houseProgress->SetupHouse(MakeHouse(500.0f));
    EXPECT_EQ(houseProgress->DamagedValue(), 250.5f);
}

}  // namespace
}  // namespace workers_test
