// Assets live in Resources for the whole run; asking again finds the same one.
#include "content/GameAssets.h"

#include <fmt/format.h>

#include <cmath>
#include <cstddef>
#include <string>

#include "content/TapBoost.h"
#include "content/TapDecayCurve.h"
#include "content/WorkerSkins.h"
#include "core/BuildingHouseObserver.h"
#include "core/BuildingObserver.h"
#include "core/FloatArithmeticBalancer.h"
#include "core/GameEvent.h"
#include "core/ResourcesContainers.h"
#include "core/Saving.h"
#include "core/TutorialObserver.h"
#include "core/WorkerStats.h"
#include "core/WorkersContainer.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "sdk/Quillary.h"
#include "sdk/Settings.h"
#include "workers/DelayedMoneyPopup.h"

namespace content {

namespace {

using Game::Scripts::Runtime::BalanceSystem::FloatArithmeticBalancer;
using Game::Scripts::Runtime::BalanceSystem::WorkerStats;

// For assets that need no setup after creation; those that do, such as the roster, have a function
// of their own.
template <class T>
T* Made(const char* name) {
    if (T* existing = engine::Resources::Load<T>(name)) return existing;
    return engine::Resources::Create<T>(name);
}

const char* const kPriceCurves[] = {"HirePrice", "SpeedPrice", "SpotPrice"};
const char* const kSpeedCurves[] = {"SpeedAdjustment", "IncomeSpeedAdjustment"};
constexpr char kHitPointCurve[] = "HouseHitPoints";
constexpr char kWorkerStats[] = "WorkerStats";

// Curves are evaluated at the level index as a float time; past 2^24 neighbouring levels share one time.
constexpr int kHighestExactLevelIndex = 1 << 24;

// Returns false in every case, so a check can report the fault and fail in one statement.
bool Refuse(const char* asset, const std::string& field, const char* what) {
    engine::Log::Error("Asset {}: field '{}': {}", engine::Resources::AssetPath(asset).string(), field, what);
    return false;
}

// Growth that is negative makes prices fall below 0 (a purchase that pays) and hit points shrink.
bool CheckCurve(const char* name, bool needsStart) {
    auto* curve = engine::Resources::Load<FloatArithmeticBalancer>(name);
    if (!curve) return false;
    // Written as a negated comparison so that NaN is refused too; a plain test for 0 or below
    // would let it through.
    if (needsStart && !(curve->startValue > 0))
        return Refuse(name, "startValue", "must be above 0: a house without hit points is never built");
    // Reached by the price and speed curves, for which a start of exactly 0 is allowed.
    if (curve->startValue < 0) return Refuse(name, "startValue", "must not be negative");
    if (curve->addValue < 0) return Refuse(name, "addValue", "must not be negative");
    // The multiplier curve is optional. A refused key is named by its index, counted from 0, so
    // the third key appears as multiplyCurve[2].
    if (curve->multiplyCurve) {
        const auto& keys = curve->multiplyCurve->keys();
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (keys[i].value < 0)
                return Refuse(name, fmt::format("multiplyCurve[{}]", i), "value must not be negative");
    }
    return true;
}

bool CheckWorkerStats() {
    RegisterWorkerSkins();  // the stats name them
    auto* stats = engine::Resources::Load<WorkerStats>(kWorkerStats);
    if (!stats) return false;
    for (std::size_t i = 0; i < stats->LevelStats.size(); ++i) {
        if (stats->LevelStats[i].Damage < 0)
            return Refuse(kWorkerStats, fmt::format("LevelStats[{}].Damage", i), "must not be negative");
        if (stats->LevelStats[i].Income < 0)
            return Refuse(kWorkerStats, fmt::format("LevelStats[{}].Income", i), "must not be negative");
    }
    return true;
}

// Gives 0 when the curve is missing. For hit points that reads as an unplayable level, so
// HighestPlayableLevel keeps going down.
float CurveAt(const char* name, int levelIndex) {
    float value = 0;
    if (auto* curve = engine::Resources::Load<FloatArithmeticBalancer>(name))
        curve->GetFloatValue(value, levelIndex);
    return value;
}

}  // namespace

bool LoadGameAssets() {
    // In order, stopping at the first fault: the player sees one line, the one to mend first.
    for (const char* name : kPriceCurves)
        if (!CheckCurve(name, false)) return false;
    for (const char* name : kSpeedCurves)
        if (!CheckCurve(name, false)) return false;
    // Only the hit-point curve has to start above 0.
    if (!CheckCurve(kHitPointCurve, true)) return false;
    if (!CheckWorkerStats()) return false;
    if (!engine::Resources::Load<TapDecayCurve>(kTapDecayAsset)) return false;
    return engine::Resources::Load<QuillarySDK::Settings>(QuillarySDK::Quillary::QUILLARY_SETTINGS) !=
           nullptr;
}

// Halves down from the top until the hit points are finite and above 0, so the result is a level
// that works, not the exact edge. If overflow began at level 5,000,000, then 16,777,216 and
// 8,388,608 would fail and 4,194,304 would be returned. Level 1 is the floor and is returned
// untested.
int HighestPlayableLevel() {
    // Checked curves never give fewer hit points than at level 1; this only guards float overflow.
    int highest = kHighestExactLevelIndex;
    while (highest > 1) {
        // Level numbers start at 1 and curve indices at 0, hence the subtraction. The speed search
        // below passes its level to the curve unchanged.
        const float hp = CurveAt(kHitPointCurve, highest - 1);
        if (std::isfinite(hp) && hp > 0) break;
        highest /= 2;
    }
    return highest;
}

namespace {

// The last level at which a test that holds up to some level and fails above it still holds, found by
// halving (0 when it fails at once).
template <class Holds>
int LastLevelWhere(const Holds& holds) {
    if (!holds(0)) return 0;
    int low = 0;  // holds
    int high = kHighestExactLevelIndex;
    if (holds(high)) return high;
    while (high - low > 1) {
        const int middle = low + (high - low) / 2;
        (holds(middle) ? low : high) = middle;
    }
    return low;
}

}  // namespace

int HighestPlayableSpeedLevel() {
    // The income interval is the pop-up delay less this adjustment: the last level where it stays above 0.
    // The adjustment grows with the level, so the edge is found by halving.
    const auto incomeComes = [](int level) {
        const float adjustment = CurveAt("IncomeSpeedAdjustment", level);
        return std::isfinite(adjustment) &&
               adjustment < Game::Scripts::Runtime::CharacterSystem::DelayedMoneyPopup::SPAWN_DELAY;
    };
    return LastLevelWhere(incomeComes);
}

namespace {

int HighestPlayablePurchase(const char* priceCurve) {
    // A price that is not a finite amount can never be paid: the last level with one, found by halving.
    const auto priced = [priceCurve](int level) {
        const float price = CurveAt(priceCurve, level);
        return std::isfinite(price) && price >= 0;
    };
    return LastLevelWhere(priced);
}

}  // namespace

void BringSavedValuesIntoRange() {
    using Game::Scripts::Runtime::SavingSystem::Saving;
    Saving::PlayableRange range;
    range.highestLevelNumber = HighestPlayableLevel();
    range.highestSpeedUpgradeLevel = HighestPlayableSpeedLevel();
    range.highestPurchasedWorkers = HighestPlayablePurchase("HirePrice");
    range.houseCount = kHouseCount;
    RegisterWorkerSkins();  // the stats name them
    if (auto* stats = engine::Resources::Load<WorkerStats>(kWorkerStats))
        range.topWorkerLevel = static_cast<int>(stats->LevelStats.size());
    Saving::BringIntoPlayableRange(range);
}

GameEvent* Channel(const std::string& name) {
    if (auto* existing = engine::Resources::Load<GameEvent>(name)) return existing;
    // The name is passed twice: once as the key a later Load finds, once for the event itself.
    return engine::Resources::Create<GameEvent>(name, name);
}

Game::Scripts::Runtime::Observers::WorkersContainer* RosterModule() {
    using Game::Scripts::Runtime::Observers::WorkersContainer;
    if (auto* existing = engine::Resources::Load<WorkersContainer>("WorkersContainer")) return existing;
    auto* roster = engine::Resources::Create<WorkersContainer>("WorkersContainer");
    // Wired only on creation; a roster found above already has its channel. Channel makes the
    // event if nobody has asked for it yet, so it does not matter whether a listener or the roster
    // comes first.
    roster->_tryUpdateBackstageEvent = Channel(channels::kTryUpdateBackstage);
    return roster;
}

Game::Scripts::Runtime::Observers::BuildingObserver* BuildingModule() {
    return Made<Game::Scripts::Runtime::Observers::BuildingObserver>("BuildingObserver");
}

Game::Scripts::Runtime::Observers::BuildingHouseObserver* HouseProgressModule() {
    return Made<Game::Scripts::Runtime::Observers::BuildingHouseObserver>("BuildingHouseObserver");
}

Game::Scripts::Runtime::Observers::ResourcesContainers* ResourcesModule() {
    return Made<Game::Scripts::Runtime::Observers::ResourcesContainers>("ResourcesContainers");
}

Game::Scripts::Runtime::Observers::TutorialObserver* TutorialModule() {
    return Made<Game::Scripts::Runtime::Observers::TutorialObserver>("TutorialObserver");
}

}  // namespace content
