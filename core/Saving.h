// Every value the game keeps between sessions, each named once with its type and default. Nothing is cached:
// each read goes to the preferences store and each write reaches it at once; a read never creates a key.
#pragma once

#include <string>
#include <vector>

#include "core/ResourcesContainers.h"
#include "core/SavedWorkerData.h"

namespace Game::Scripts::Runtime::SavingSystem {

class Saving {
public:
    Saving() = delete;

    using ResourceType = Observers::ResourcesContainers::ResourceType;

    static constexpr char kHouseToLoadKey[] = "HouseToLoad";
    static constexpr char kSavedDamageOnLevelKey[] = "SavedDamageOnLevel";
    static constexpr char kDamagedHouseValueKey[] = "DamagedHouseValue";
    static constexpr char kCurrentLevelNumberKey[] = "CurrentLevelNumber";
    static constexpr char kCurrentHouseKey[] = "CurrentHouse_";
    static constexpr char kPurchasedWorkersKey[] = "PurchasedWorkers";
    static constexpr char kWokersMergeCountKey[] = "WokersMergeCount";
    static constexpr char kPurchasedSpotsKey[] = "PurchasedSpots";
    static constexpr char kSpeedUpgradeLevelKey[] = "SpeedUpgradeLevel";
    static constexpr char kCoinsCountKey[] = "CoinsCount";
    static constexpr char kOpenedZonesKey[] = "OpenedZones";
    static constexpr char kTutorialStageKey[] = "TutorialStage";
    static constexpr char kFirstOpenedLevelKey[] = "FirstOpenedLevel";
    static constexpr char kStackReachedKey[] = "StackReached";
    static constexpr char kWorkersDatasKey[] = "WorkersDatas";

    // Nothing in the game reads or writes this key.
    static int HouseToLoad();
    static void SetHouseToLoad(int value);
    // -1 matches no level number, so a fresh game has no saved house damage.
    static int SavedDamageOnLevel();
    static void SetSavedDamageOnLevel(int value);
    static float DamagedHouseValue();
    static void SetDamagedHouseValue(float value);
    static int CurrentLevelNumber();
    static void SetCurrentLevelNumber(int value);
    static int CurrentHouse();
    static void SetCurrentHouse(int value);
    static int PurchasedWorkers();
    static void SetPurchasedWorkers(int value);
    // Nothing in the game reads or writes this key.
    static int WokersMergeCount();
    static void SetWokersMergeCount(int value);
    static int PurchasedSpots();
    static void SetPurchasedSpots(int value);
    static int SpeedUpgradeLevel();
    static void SetSpeedUpgradeLevel(int value);
    static float CoinsCount();
    static void SetCoinsCount(float value);
    // Nothing in the game reads or writes this key.
    static int OpenedZones();
    static void SetOpenedZones(int value);
    static int TutorialStage();
    static void SetTutorialStage(int value);
    static int FirstOpenedLevel();
    static void SetFirstOpenedLevel(int value);

    static bool IsResourcesContainerOpened(ResourceType type);
    static void SetResourcesContainerOpened(ResourceType type, bool value);
    // "SandZoneOpened", "PipesZoneOpened"; a value without a member by its number ("0Opened").
    static std::string ResourcesContainerOpenedKey(ResourceType type);

    static bool IsStackReached();
    static void SetIsStackReached(bool value);

    // Entries that are not worker records are dropped with one warning and the others read. A stored text
    // that is not a list at all is copied to a file beside the store, logged once and reads as an empty
    // roster; it stays in the store until the roster next saves over it.
    static std::vector<SavedWorkerData> WorkersDatas();
    static void SetWorkersDatas(const std::vector<SavedWorkerData>& value);

    // Once at start: stored values the game cannot play from (a damaged or edited store) are written back in
    // range, each with one warning naming its key. The level number goes to 1..highestLevelNumber, the
    // upgrade levels to 0 or more (the speed level at most highestSpeedUpgradeLevel), coins and saved house
    // damage that are not a finite amount of 0 or more to 0. Values in range and absent keys are left exactly
    // as they are.
    static void BringIntoPlayableRange(int highestLevelNumber, int highestSpeedUpgradeLevel);
};

}  // namespace Game::Scripts::Runtime::SavingSystem
