// Every value the game keeps between sessions, each named once with its type and default. Nothing is cached:
// each read goes to the preferences store and each write reaches it at once; a read never creates a key.
#pragma once

#include <limits>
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

    // What the content lets the game play from; the defaults limit nothing that content decides.
    struct PlayableRange {
        int highestLevelNumber = std::numeric_limits<int>::max();
        int highestSpeedUpgradeLevel = std::numeric_limits<int>::max();
        // Hires past the reach of the hire price curve.
        int highestPurchasedWorkers = std::numeric_limits<int>::max();
        // The spot button sells five spots.
        int highestPurchasedSpots = 5;
        int houseCount = std::numeric_limits<int>::max();
        // The stage after the last lesson: the tutorial is over.
        int highestTutorialStage = 4;
        // 0: the crew is left alone.
        int topWorkerLevel = 0;
    };

    // Once at start, after the first-launch wipe: stored values the game cannot play from (a damaged or
    // edited store) are written back in range, each with one warning naming its key, what it held and what it
    // now holds. A value stored with another type than the game writes is converted when it is a number (a
    // level 7.0 is 7) and otherwise reads as the key's default. The level number goes
    // to 1..highestLevelNumber, the house index into the house cycle, the upgrade levels and the tutorial
    // stage to 0 or more and at most their highest, coins and saved house damage that are not a finite amount
    // of 0 or more to 0. The crew loses repeated worker ids (the first record stays) and has its levels
    // brought into 1..topWorkerLevel; a crew worth less than the hires that "PurchasedWorkers" counts (a
    // level-n worker is worth 2^(n-1) hires) is damage, and the missing worth comes back as the fewest
    // workers that hold it (top-level ones, then one per remaining bit of the missing count), the crew at
    // most 100 workers. Values in range and absent keys are left exactly as they are.
    static void BringIntoPlayableRange(const PlayableRange& range);
};

}  // namespace Game::Scripts::Runtime::SavingSystem
