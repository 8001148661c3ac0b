// The run's shared configuration assets as the editor made them: every event channel and the five state
// modules, created once per run under fixed names, so each scene builder can wire its own listeners to
// the same channel without knowing who else listens; and the value assets the game cannot run without,
// checked before anything is played.
#pragma once

#include <string>

class GameEvent;

namespace Game::Scripts::Runtime::Observers {
class WorkersContainer;
class BuildingObserver;
class BuildingHouseObserver;
class ResourcesContainers;
class TutorialObserver;
}  // namespace Game::Scripts::Runtime::Observers

namespace content {

// Channel names (the asset names content gives them).
namespace channels {
inline constexpr const char* kSceneLoaded = "OnSceneLoaded";
inline constexpr const char* kTryUpdateBackstage = "TryUpdateBackstage";
inline constexpr const char* kAllAreasEmpty = "AllAreasEmpty";
inline constexpr const char* kAllAreasNotEmpty = "AllAreasNotEmpty";
inline constexpr const char* kHouseElementCompleted = "HouseElementCompleted";
inline constexpr const char* kLevelEnded = "LevelEnded";
inline constexpr const char* kLoadNextLevel = "LoadNextLevel";
inline constexpr const char* kHireButtonTap = "HireButtonTap";
inline constexpr const char* kSpeedButtonTap = "SpeedButtonTap";
inline constexpr const char* kIncomeSpeedChanged = "IncomeSpeedChanged";
inline constexpr const char* kSpotButtonTap = "SpotButtonTap";
inline constexpr const char* kMoneyCountChanged = "MoneyCountChanged";
inline constexpr const char* kPopUpMoneyCountChange = "PopUpMoneyCountChange";
inline constexpr const char* kLevelStartReload = "LevelStartReload";
inline constexpr const char* kCheatBusFinalReached = "CheatBusFinalReached";
inline constexpr const char* kCheatMoneyCountChange = "CheatMoneyCountChange";
}  // namespace channels

// The channel asset of this name, made on first use.
GameEvent* Channel(const std::string& name);

// The state modules of the run, made (and wired to their channels) on first use.
Game::Scripts::Runtime::Observers::WorkersContainer* RosterModule();
Game::Scripts::Runtime::Observers::BuildingObserver* BuildingModule();
Game::Scripts::Runtime::Observers::BuildingHouseObserver* HouseProgressModule();
Game::Scripts::Runtime::Observers::ResourcesContainers* ResourcesModule();
Game::Scripts::Runtime::Observers::TutorialObserver* TutorialModule();

// Loads every value asset the game needs (balance curves, worker stats, tap decay, SDK settings) and checks
// what the loaders cannot: no price, hit point, speed or worker value below 0, a house of some hit points.
// False after one error line naming the file and the field; the game must not start then.
bool LoadGameAssets();

// The highest level number the hit-point curve still tells apart from the next one, and the highest speed
// level at which income still comes (its interval above 0); both from the loaded curves.
int HighestPlayableLevel();
int HighestPlayableSpeedLevel();

// The houses of the level cycle (content/houses): a stored house index beyond them shows no house.
constexpr int kHouseCount = 3;

// Brings the saved values the game cannot play from into range (see Saving::BringIntoPlayableRange). The
// boot scene runs it right after the first-launch wipe, before anything else reads the store.
void BringSavedValuesIntoRange();

}  // namespace content
