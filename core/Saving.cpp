// The game's keys over the preferences store. Flags are ints that count as set only when exactly 1.
#include "core/Saving.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/PrefsStore.h"

namespace Game::Scripts::Runtime::SavingSystem {

using engine::PlayerPrefs;

namespace {

bool GetFlag(const std::string& key) { return PlayerPrefs::GetInt(key, 0) == 1; }
void SetFlag(const std::string& key, bool value) { PlayerPrefs::SetInt(key, value ? 1 : 0); }

const char* MemberName(Saving::ResourceType type) {
    switch (type) {
        case Saving::ResourceType::SandZone:
            return "SandZone";
        case Saving::ResourceType::PipesZone:
            return "PipesZone";
    }
    return nullptr;
}

// The roster text that last failed to parse: reported once, not on every read until the roster saves again.
std::optional<std::string>& LastBadRoster() {
    static std::optional<std::string> text;
    return text;
}

}  // namespace

int Saving::HouseToLoad() { return PlayerPrefs::GetInt(kHouseToLoadKey, 0); }
void Saving::SetHouseToLoad(int value) { PlayerPrefs::SetInt(kHouseToLoadKey, value); }

int Saving::SavedDamageOnLevel() { return PlayerPrefs::GetInt(kSavedDamageOnLevelKey, -1); }
void Saving::SetSavedDamageOnLevel(int value) { PlayerPrefs::SetInt(kSavedDamageOnLevelKey, value); }

float Saving::DamagedHouseValue() { return PlayerPrefs::GetFloat(kDamagedHouseValueKey, 0.0f); }
void Saving::SetDamagedHouseValue(float value) { PlayerPrefs::SetFloat(kDamagedHouseValueKey, value); }

int Saving::CurrentLevelNumber() { return PlayerPrefs::GetInt(kCurrentLevelNumberKey, 1); }
void Saving::SetCurrentLevelNumber(int value) {
    PlayerPrefs::SetInt(kCurrentLevelNumberKey, value);
    PlayerPrefs::SaveAtEndOfFrame();  // a level ends
}

int Saving::CurrentHouse() { return PlayerPrefs::GetInt(kCurrentHouseKey, 0); }
void Saving::SetCurrentHouse(int value) { PlayerPrefs::SetInt(kCurrentHouseKey, value); }

int Saving::PurchasedWorkers() { return PlayerPrefs::GetInt(kPurchasedWorkersKey, 0); }
void Saving::SetPurchasedWorkers(int value) {
    PlayerPrefs::SetInt(kPurchasedWorkersKey, value);
    PlayerPrefs::SaveAtEndOfFrame();  // a purchase
}

int Saving::WokersMergeCount() { return PlayerPrefs::GetInt(kWokersMergeCountKey, 0); }
void Saving::SetWokersMergeCount(int value) { PlayerPrefs::SetInt(kWokersMergeCountKey, value); }

int Saving::PurchasedSpots() { return PlayerPrefs::GetInt(kPurchasedSpotsKey, 0); }
void Saving::SetPurchasedSpots(int value) {
    PlayerPrefs::SetInt(kPurchasedSpotsKey, value);
    PlayerPrefs::SaveAtEndOfFrame();  // a purchase
}

int Saving::SpeedUpgradeLevel() { return PlayerPrefs::GetInt(kSpeedUpgradeLevelKey, 0); }
void Saving::SetSpeedUpgradeLevel(int value) {
    PlayerPrefs::SetInt(kSpeedUpgradeLevelKey, value);
    PlayerPrefs::SaveAtEndOfFrame();  // a purchase
}

float Saving::CoinsCount() { return PlayerPrefs::GetFloat(kCoinsCountKey, 0.0f); }
void Saving::SetCoinsCount(float value) { PlayerPrefs::SetFloat(kCoinsCountKey, value); }

int Saving::OpenedZones() { return PlayerPrefs::GetInt(kOpenedZonesKey, 1); }
void Saving::SetOpenedZones(int value) { PlayerPrefs::SetInt(kOpenedZonesKey, value); }

int Saving::TutorialStage() { return PlayerPrefs::GetInt(kTutorialStageKey, 0); }
void Saving::SetTutorialStage(int value) { PlayerPrefs::SetInt(kTutorialStageKey, value); }

int Saving::FirstOpenedLevel() { return PlayerPrefs::GetInt(kFirstOpenedLevelKey, 1); }
void Saving::SetFirstOpenedLevel(int value) { PlayerPrefs::SetInt(kFirstOpenedLevelKey, value); }

std::string Saving::ResourcesContainerOpenedKey(ResourceType type) {
    if (const char* name = MemberName(type)) return fmt::format("{}Opened", name);
    return fmt::format("{}Opened", static_cast<int>(type));
}

bool Saving::IsResourcesContainerOpened(ResourceType type) {
    return GetFlag(ResourcesContainerOpenedKey(type));
}
void Saving::SetResourcesContainerOpened(ResourceType type, bool value) {
    SetFlag(ResourcesContainerOpenedKey(type), value);
}

bool Saving::IsStackReached() { return GetFlag(kStackReachedKey); }
void Saving::SetIsStackReached(bool value) { SetFlag(kStackReachedKey, value); }

std::vector<SavedWorkerData> Saving::WorkersDatas() {
    const std::string text = PlayerPrefs::GetString(kWorkersDatasKey, "[]");
    std::vector<SavedWorkerData> workers;
    std::string error;
    std::vector<std::string> dropped;
    const bool isRecord = ParseWorkersDatas(text, workers, &error, &dropped);
    if (isRecord && dropped.empty()) {
        LastBadRoster().reset();
        return workers;
    }
    if (LastBadRoster() == text) return workers;
    LastBadRoster() = text;
    if (isRecord) {
        engine::Log::Warning("Saving: \"{}\" keeps {} workers and drops {} entries that are not worker records: {}",
                             kWorkersDatasKey, workers.size(), dropped.size(), fmt::join(dropped, "; "));
        return workers;
    }
    // The next save of the roster writes over it, so what the player owned is copied out first.
    std::string why;
    const auto copy = engine::PrefsStore::Current().KeepCopyBeside(kWorkersDatasKey, text, why);
    constexpr std::size_t kShown = 80;
    engine::Log::Error("Saving: \"{}\" is not a list of worker records ({}); reading an empty roster; {}: {}{}",
                       kWorkersDatasKey, error, copy ? "copied to " + copy->string() : "no copy kept (" + why + ")",
                       text.substr(0, kShown), text.size() > kShown ? "..." : "");
    return {};
}

void Saving::SetWorkersDatas(const std::vector<SavedWorkerData>& value) {
    PlayerPrefs::SetString(kWorkersDatasKey, WriteWorkersDatas(value));
}

namespace {

void ClampInt(const char* key, int fallback, int lowest, int highest) {
    const int stored = PlayerPrefs::GetInt(key, fallback);
    const int playable = std::clamp(stored, lowest, highest);
    if (playable == stored) return;
    engine::Log::Warning("Saving: \"{}\" held {}, which the game cannot play from; it now holds {}", key,
                         stored, playable);
    PlayerPrefs::SetInt(key, playable);
}

void ClampAmount(const char* key) {
    const float stored = PlayerPrefs::GetFloat(key, 0.0f);
    if (std::isfinite(stored) && stored >= 0.0f) return;
    engine::Log::Warning("Saving: \"{}\" held {}, which the game cannot play from; it now holds 0", key,
                         stored);
    PlayerPrefs::SetFloat(key, 0.0f);
}

}  // namespace

void Saving::BringIntoPlayableRange(int highestLevelNumber, int highestSpeedUpgradeLevel) {
    // Below 1 a house has negative hit points; past the curves' reach it cannot be told from the next.
    ClampInt(kCurrentLevelNumberKey, 1, 1, std::max(highestLevelNumber, 1));
    // Upgrade levels below 0 price a purchase below 0, which pays instead of costs.
    ClampInt(kPurchasedWorkersKey, 0, 0, std::numeric_limits<int>::max());
    ClampInt(kPurchasedSpotsKey, 0, 0, std::numeric_limits<int>::max());
    // Past the highest speed level income stops and the crew builds a house in moments.
    ClampInt(kSpeedUpgradeLevelKey, 0, 0, std::max(highestSpeedUpgradeLevel, 0));

    // NaN coins never cover a price and infinite ones cover every price for ever.
    ClampAmount(kCoinsCountKey);
    // Infinite saved damage would build the whole house at once.
    ClampAmount(kDamagedHouseValueKey);
}

}  // namespace Game::Scripts::Runtime::SavingSystem
