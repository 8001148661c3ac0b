// The game's keys over the preferences store. Flags are ints that count as set only when exactly 1.
#include "core/Saving.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <unordered_set>

#include "engine/core/Log.h"
#include "engine/math/Random.h"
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

namespace {

// The roster as stored, read and reported: entries that are no worker record are dropped with one warning,
// and a text that is no list at all is copied beside the store first, since the next save writes over it.
struct ReadRoster {
    std::vector<SavedWorkerData> workers;
    bool isList = true;
    std::size_t dropped = 0;
};

ReadRoster ReadStoredRoster() {
    const std::string text = PlayerPrefs::GetString(Saving::kWorkersDatasKey, "[]");
    ReadRoster read;
    std::string error;
    std::vector<std::string> dropped;
    read.isList = ParseWorkersDatas(text, read.workers, &error, &dropped);
    read.dropped = dropped.size();
    if (read.isList && dropped.empty()) {
        LastBadRoster().reset();
        return read;
    }
    if (LastBadRoster() == text) return read;
    LastBadRoster() = text;
    if (read.isList) {
        // Thousands of bad entries must not make a line no one reads.
        constexpr std::size_t kListed = 8;
        const std::size_t listed = std::min(dropped.size(), kListed);
        engine::Log::Warning(
            "Saving: \"{}\" keeps {} workers and drops {} entries that are not worker records: {}{}",
            Saving::kWorkersDatasKey, read.workers.size(), dropped.size(),
            fmt::join(dropped.begin(), dropped.begin() + static_cast<std::ptrdiff_t>(listed), "; "),
            dropped.size() > listed ? fmt::format("; and {} more", dropped.size() - listed) : "");
        return read;
    }
    std::string why;
    const auto copy = engine::PrefsStore::Current().KeepCopyBeside(Saving::kWorkersDatasKey, text, why);
    constexpr std::size_t kShown = 80;
    engine::Log::Error(
        "Saving: \"{}\" is not a list of worker records ({}); reading an empty roster; {}: {}{}",
        Saving::kWorkersDatasKey, error, copy ? "copied to " + copy->string() : "no copy kept (" + why + ")",
        text.substr(0, kShown), text.size() > kShown ? "..." : "");
    read.workers.clear();
    return read;
}

}  // namespace

std::vector<SavedWorkerData> Saving::WorkersDatas() { return ReadStoredRoster().workers; }

void Saving::SetWorkersDatas(const std::vector<SavedWorkerData>& value) {
    PlayerPrefs::SetString(kWorkersDatasKey, WriteWorkersDatas(value));
}

namespace {

// The store keeps a key with the type it was last written with; the game reads each key with one type, so
// a key written with another reads as absent. Telling which type it holds takes reads with two defaults.
struct Stored {
    enum class Kind { Absent, Int, Float, Text } kind = Kind::Absent;
    int i = 0;
    float f = 0;
    std::string text;
};

Stored Probe(const char* key) {
    Stored stored;
    if (!PlayerPrefs::HasKey(key)) return stored;
    if (const int i = PlayerPrefs::GetInt(key, 0); i == PlayerPrefs::GetInt(key, 1)) {
        stored.kind = Stored::Kind::Int;
        stored.i = i;
        return stored;
    }
    const float f = PlayerPrefs::GetFloat(key, 0.0f);
    const float g = PlayerPrefs::GetFloat(key, 1.0f);
    if (f == g || (std::isnan(f) && std::isnan(g))) {
        stored.kind = Stored::Kind::Float;
        stored.f = f;
        return stored;
    }
    stored.kind = Stored::Kind::Text;
    stored.text = PlayerPrefs::GetString(key);
    return stored;
}

std::string Shown(const Stored& stored) {
    constexpr std::size_t kShown = 40;
    switch (stored.kind) {
        case Stored::Kind::Int:
            return fmt::format("the int {}", stored.i);
        case Stored::Kind::Float:
            return fmt::format("the float {}", stored.f);
        case Stored::Kind::Text:
            return fmt::format("the text \"{}{}\"", stored.text.substr(0, kShown),
                               stored.text.size() > kShown ? "..." : "");
        case Stored::Kind::Absent:
            break;
    }
    return "nothing";
}

// A number written as text counts as that number.
std::optional<double> Number(const Stored& stored) {
    if (stored.kind == Stored::Kind::Int) return stored.i;
    if (stored.kind == Stored::Kind::Float) return stored.f;
    double value = 0;
    const char* end = stored.text.data() + stored.text.size();
    const auto [at, ec] = std::from_chars(stored.text.data(), end, value);
    if (ec != std::errc() || at != end) return std::nullopt;
    return value;
}

using Bring = std::function<long long(long long)>;

Bring Clamp(long long lowest, long long highest) {
    return [lowest, highest](long long v) { return std::clamp(v, lowest, std::max(lowest, highest)); };
}

Bring Keep() { return Clamp(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()); }

void CheckInt(const char* key, int fallback, const Bring& bring) {
    const Stored stored = Probe(key);
    if (stored.kind == Stored::Kind::Absent) return;
    long long kept = fallback;
    if (stored.kind == Stored::Kind::Int) {
        kept = bring(stored.i);
        if (kept == stored.i) return;
    } else if (const auto number = Number(stored); number && std::isfinite(*number)) {
        // Half to even, as the game turns every amount into a whole number.
        const double whole = std::nearbyint(*number);
        constexpr double kWidest = 9.0e18;
        kept = bring(static_cast<long long>(std::clamp(whole, -kWidest, kWidest)));
    }
    const auto value = static_cast<int>(kept);
    if (stored.kind == Stored::Kind::Int) {
        engine::Log::Warning("Saving: \"{}\" held {}, which the game cannot play from; it now holds {}", key,
                             stored.i, value);
    } else {
        engine::Log::Warning("Saving: \"{}\" held {}, where the game keeps a whole number; it now holds {}",
                             key, Shown(stored), value);
    }
    PlayerPrefs::SetInt(key, value);
}

void CheckAmount(const char* key) {
    const Stored stored = Probe(key);
    if (stored.kind == Stored::Kind::Absent) return;
    const auto playable = [](double v) { return std::isfinite(v) && v >= 0 && v <= FLT_MAX; };
    if (stored.kind == Stored::Kind::Float && playable(stored.f)) return;
    const auto number = Number(stored);
    const float kept = stored.kind != Stored::Kind::Float && number && playable(*number)
                           ? static_cast<float>(*number)
                           : 0.0f;
    if (stored.kind == Stored::Kind::Float) {
        engine::Log::Warning("Saving: \"{}\" held {}, which the game cannot play from; it now holds 0", key,
                             stored.f);
    } else {
        engine::Log::Warning("Saving: \"{}\" held {}, where the game keeps an amount; it now holds {}", key,
                             Shown(stored), kept);
    }
    PlayerPrefs::SetFloat(key, kept);
}

// A level-n worker stands for the 2^(n-1) hires merged into it.
std::uint64_t Worth(int level) {
    constexpr int kWidest = 62;
    return std::uint64_t{1} << std::clamp(level - 1, 0, kWidest);
}

std::string LevelsText(const std::vector<int>& levels) {
    std::vector<std::string> parts;
    for (std::size_t i = 0; i < levels.size();) {
        std::size_t same = i;
        while (same < levels.size() && levels[same] == levels[i]) ++same;
        parts.push_back(same - i > 1 ? fmt::format("{} of level {}", same - i, levels[i])
                                     : fmt::format("one of level {}", levels[i]));
        i = same;
    }
    return fmt::format("{}", fmt::join(parts, ", "));
}

// A restored crew the bench and the zones could never hold is no help; with the crew at this size the next
// start finds nothing more to restore.
constexpr std::size_t kMostWorkers = 100;

void CheckCrew(int topLevel) {
    const char* key = Saving::kWorkersDatasKey;
    const Stored stored = Probe(key);
    if (stored.kind == Stored::Kind::Int || stored.kind == Stored::Kind::Float) {
        engine::Log::Warning("Saving: \"{}\" held {}, not a crew record; it now reads as an empty crew", key,
                             Shown(stored));
        PlayerPrefs::DeleteKey(key);
    }
    const std::string text = PlayerPrefs::GetString(key, "[]");
    ReadRoster read = ReadStoredRoster();
    bool lost = read.isList && read.dropped > 0;  // what the rewrite below leaves out of a readable list

    std::vector<SavedWorkerData> crew;
    std::unordered_set<std::string> seen;
    std::size_t repeated = 0;
    std::string firstRepeated;
    for (SavedWorkerData& worker : read.workers) {
        if (!seen.insert(worker.guid).second) {
            if (repeated++ == 0) firstRepeated = worker.guid;
            continue;
        }
        crew.push_back(std::move(worker));
    }
    if (repeated > 0) {
        constexpr std::size_t kShown = 40;
        engine::Log::Warning(
            "Saving: \"{}\" held {} more records of worker ids already in it (the first \"{}{}\"); the first "
            "record of each id is kept",
            key, repeated, firstRepeated.substr(0, kShown), firstRepeated.size() > kShown ? "..." : "");
        lost = true;
    }

    std::vector<std::string> moved;
    for (SavedWorkerData& worker : crew) {
        const int level = std::clamp(worker.level, 1, topLevel);
        if (level == worker.level) continue;
        moved.push_back(fmt::format("{} as {}", worker.level, level));
        worker.level = level;
    }
    if (!moved.empty()) {
        constexpr std::size_t kListed = 8;
        const std::size_t listed = std::min(moved.size(), kListed);
        engine::Log::Warning(
            "Saving: \"{}\" held {} worker levels outside 1 to {}; kept {}{}", key, moved.size(), topLevel,
            fmt::join(moved.begin(), moved.begin() + static_cast<std::ptrdiff_t>(listed), ", "),
            moved.size() > listed ? fmt::format(" and {} more", moved.size() - listed) : "");
        lost = true;
    }

    std::uint64_t worth = 0;
    for (const SavedWorkerData& worker : crew) worth = std::min(worth + Worth(worker.level), Worth(63));
    const auto hires = static_cast<std::uint64_t>(std::max(Saving::PurchasedWorkers(), 0));
    std::vector<int> restored;
    if (worth < hires && crew.size() < kMostWorkers) {
        // The fewest workers that hold the missing worth: top-level ones for all it holds of them, then one
        // per remaining bit.
        const std::size_t kMostRestored = kMostWorkers - crew.size();
        const std::uint64_t missing = hires - worth;
        const int topBit = std::min(topLevel - 1, 62);
        std::uint64_t tops = missing >> topBit;
        while (tops-- > 0 && restored.size() < kMostRestored) restored.push_back(topBit + 1);
        for (int bit = topBit - 1; bit >= 0 && restored.size() < kMostRestored; --bit)
            if (missing >> bit & 1) restored.push_back(bit + 1);
        std::uint64_t back = 0;
        for (const int level : restored) {
            back += Worth(level);
            // A run with a fixed seed draws the ids of the last one again.
            std::string guid = engine::Random::NewGuid();
            while (!seen.insert(guid).second) guid = engine::Random::NewGuid();
            crew.push_back({std::move(guid), level});
        }
        engine::Log::Warning(
            "Saving: \"{}\" held a crew worth {} hires where \"{}\" counts {}; restored {} workers ({}){}",
            key, worth, Saving::kPurchasedWorkersKey, hires, restored.size(), LevelsText(restored),
            back < missing
                ? fmt::format(", the crew at most {}: worth {} is not restored", kMostWorkers, missing - back)
                : "");
    }

    if (!lost && restored.empty()) return;
    if (lost) {
        std::string why;
        if (const auto copy = engine::PrefsStore::Current().KeepCopyBeside(key, text, why))
            engine::Log::Info("Saving: \"{}\" as it was is copied to {}", key, copy->string());
        else if (!engine::PrefsStore::Current().Origin().empty())
            engine::Log::Warning("Saving: \"{}\" as it was could not be copied ({}); it is written over", key,
                                 why);
    }
    Saving::SetWorkersDatas(crew);
}

}  // namespace

void Saving::BringIntoPlayableRange(const PlayableRange& range) {
    // Below 1 a house has negative hit points; past the curves' reach it cannot be told from the next.
    CheckInt(kCurrentLevelNumberKey, 1, Clamp(1, range.highestLevelNumber));
    // The level cycle's own arithmetic: the non-negative remainder.
    const long long houses = std::max(range.houseCount, 1);
    CheckInt(kCurrentHouseKey, 0, [houses](long long v) { return (v % houses + houses) % houses; });
    // Upgrade levels below 0 price a purchase below 0, which pays instead of costs; past the price curve's
    // reach the price never moves again.
    CheckInt(kPurchasedWorkersKey, 0, Clamp(0, range.highestPurchasedWorkers));
    CheckInt(kPurchasedSpotsKey, 0, Clamp(0, range.highestPurchasedSpots));
    // Past the highest speed level income stops and the crew builds a house in moments.
    CheckInt(kSpeedUpgradeLevelKey, 0, Clamp(0, range.highestSpeedUpgradeLevel));
    CheckInt(kTutorialStageKey, 0, Clamp(0, range.highestTutorialStage));
    // Any whole number is a value for these; only another type loses them.
    CheckInt(kFirstOpenedLevelKey, 1, Keep());
    CheckInt(kSavedDamageOnLevelKey, -1, Keep());
    CheckInt(kStackReachedKey, 0, Keep());
    for (const ResourceType type : {ResourceType::SandZone, ResourceType::PipesZone})
        CheckInt(ResourcesContainerOpenedKey(type).c_str(), 0, Keep());

    // NaN coins never cover a price and infinite ones cover every price for ever.
    CheckAmount(kCoinsCountKey);
    // Infinite saved damage would build the whole house at once.
    CheckAmount(kDamagedHouseValueKey);

    if (range.topWorkerLevel >= 1) CheckCrew(range.topWorkerLevel);
}

}  // namespace Game::Scripts::Runtime::SavingSystem
