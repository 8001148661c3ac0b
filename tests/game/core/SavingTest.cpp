// The saved keys as the game sees them: one name, type and default per key, flags that mean exactly 1, reads
// that leave the store alone, and the roster text with its mend for a damaged save.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "core/Saving.h"
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefs.h"

namespace Game::Scripts::Runtime::SavingSystem {
namespace {

using engine::PlayerPrefs;
using ResourceType = Saving::ResourceType;

// Sentinels no accessor uses, so a raw read can tell "stored with this type" from "absent or other type".
constexpr int kNoInt = -987654;
// The value fits a float exactly, so comparing it with == after a round trip through the store's
// default argument is reliable.
constexpr float kNoFloat = -987654.5f;
const std::string kNoString = "<none>";

// Reading a key with the wrong type gives back the default passed in, so one matching read and two
// sentinels prove value and type together. A float 1.0 under the key makes GetInt return kNoInt,
// and the check for int 1 fails. Never pass a sentinel as the expected value: an absent key would
// then match.
bool StoredInt(const std::string& key, int value) {
    return PlayerPrefs::GetInt(key, kNoInt) == value && PlayerPrefs::GetFloat(key, kNoFloat) == kNoFloat &&
           PlayerPrefs::GetString(key, kNoString) == kNoString;
}
// The comparison is exact, which suits the samples used here, and a stored NaN matches nothing,
// not even an expected NaN.
bool StoredFloat(const std::string& key, float value) {
    return PlayerPrefs::GetFloat(key, kNoFloat) == value && PlayerPrefs::GetInt(key, kNoInt) == kNoInt &&
           PlayerPrefs::GetString(key, kNoString) == kNoString;
}
// Compares the raw text, so a roster with the same records but other spacing or member order does
// not match.
bool StoredString(const std::string& key, const std::string& value) {
    return PlayerPrefs::GetString(key, kNoString) == value && PlayerPrefs::GetInt(key, kNoInt) == kNoInt &&
           PlayerPrefs::GetFloat(key, kNoFloat) == kNoFloat;
}
std::string Flag(bool value) { return value ? "true" : "false"; }

// One row per saved key with its type erased: values travel as text, so ints, floats, flags and
// the roster go through the same loops. The closures act on whichever store is current when they
// are called, which lets one table serve many stores.
struct KeyCase {
    std::string key;
    std::function<std::string()> read;  // the accessor's value as text
    std::string fresh;                  // what it reads on an empty store
    std::function<void()> write;        // the setter with a sample value
    std::function<bool()> stored;       // the store now holds the sample under the key's type
    std::string written;                // what the accessor reads back
};

// The key names are spelled out here instead of being taken from the constants in Saving, so a
// renamed key shows up as a failure; saves already on a device are found only under these exact
// spellings. Each sample differs from its key's default, otherwise a setter that did nothing would
// still read back correctly. A new saved key needs a row here to be covered.
std::vector<KeyCase> Keys() {
    // The closures capture by value because the rows outlive this call. The default is a parameter
    // since it is not 0 for every int: SavedDamageOnLevel starts at -1, and CurrentLevelNumber,
    // OpenedZones and FirstOpenedLevel start at 1.
    auto intKey = [](std::string key, int (*get)(), void (*set)(int), int fresh, int sample) {
        return KeyCase{key,
                       [get] { return std::to_string(get()); },
                       std::to_string(fresh),
                       [set, sample] { set(sample); },
                       [key, sample] { return StoredInt(key, sample); },
                       std::to_string(sample)};
    };
    // fmt prints the shortest text that reads back as the same float, so 0 becomes "0" and 12.5
    // becomes "12.5"; std::to_string would pad both to six decimals.
    auto floatKey = [](std::string key, float (*get)(), void (*set)(float), float sample) {
        return KeyCase{key,
                       [get] { return fmt::format("{}", get()); },
                       "0",
                       [set, sample] { set(sample); },
                       [key, sample] { return StoredFloat(key, sample); },
                       fmt::format("{}", sample)};
    };
    // Takes std::function rather than plain function pointers because some rows pass lambdas that
    // bind a ResourceType. In the store a flag is an int, so the raw check looks for int 1.
    auto flagKey = [](std::string key, std::function<bool()> get, std::function<void(bool)> set) {
        return KeyCase{key,
                       [get] { return Flag(get()); },
                       "false",
                       [set] { set(true); },
                       [key] { return StoredInt(key, 1); },
                       "true"};
    };
    // One text serves both as the raw value expected in the store and as what the accessor's
    // records give when written out again.
    const std::string roster = R"([{"guid":"a","level":2}])";
    return {
        intKey("HouseToLoad", Saving::HouseToLoad, Saving::SetHouseToLoad, 0, 3),
        intKey("SavedDamageOnLevel", Saving::SavedDamageOnLevel, Saving::SetSavedDamageOnLevel, -1, 4),
        floatKey("DamagedHouseValue", Saving::DamagedHouseValue, Saving::SetDamagedHouseValue, 125.25f),
        intKey("CurrentLevelNumber", Saving::CurrentLevelNumber, Saving::SetCurrentLevelNumber, 1, 12),
        intKey("CurrentHouse_", Saving::CurrentHouse, Saving::SetCurrentHouse, 0, 2),
        intKey("PurchasedWorkers", Saving::PurchasedWorkers, Saving::SetPurchasedWorkers, 0, 7),
        intKey("WokersMergeCount", Saving::WokersMergeCount, Saving::SetWokersMergeCount, 0, 5),
        intKey("PurchasedSpots", Saving::PurchasedSpots, Saving::SetPurchasedSpots, 0, 5),
        intKey("SpeedUpgradeLevel", Saving::SpeedUpgradeLevel, Saving::SetSpeedUpgradeLevel, 0, 9),
        floatKey("CoinsCount", Saving::CoinsCount, Saving::SetCoinsCount, 12.5f),
        intKey("OpenedZones", Saving::OpenedZones, Saving::SetOpenedZones, 1, 3),
        intKey("TutorialStage", Saving::TutorialStage, Saving::SetTutorialStage, 0, 4),
        intKey("FirstOpenedLevel", Saving::FirstOpenedLevel, Saving::SetFirstOpenedLevel, 1, 6),
        flagKey(
            "SandZoneOpened", [] { return Saving::IsResourcesContainerOpened(ResourceType::SandZone); },
            [](bool v) { Saving::SetResourcesContainerOpened(ResourceType::SandZone, v); }),
        flagKey(
            "PipesZoneOpened", [] { return Saving::IsResourcesContainerOpened(ResourceType::PipesZone); },
            [](bool v) { Saving::SetResourcesContainerOpened(ResourceType::PipesZone, v); }),
        flagKey("StackReached", Saving::IsStackReached, Saving::SetIsStackReached),
        KeyCase{"WorkersDatas", [] { return WriteWorkersDatas(Saving::WorkersDatas()); }, "[]",
                [] {
                    Saving::SetWorkersDatas({{"a", 2}});
                },
                [roster] { return StoredString("WorkersDatas", roster); }, roster},
    };
}

// Covers the defaults the rest of the game relies on at a first start, including a roster that
// reads as empty without being reported as damaged.
TEST(Saving, EmptyStoreReadsEveryDefaultAndReadsCreateNoKey) {
    engine::ScopedPrefs prefs;
    engine::LogCapture log;
    for (const KeyCase& c : Keys()) {
        // Reading several times shows that the first read leaves nothing behind that changes the
        // next one. The key check that follows catches an accessor that stores its default.
        for (int read = 0; read < 3; ++read) EXPECT_EQ(c.read(), c.fresh) << c.key;
        EXPECT_FALSE(PlayerPrefs::HasKey(c.key)) << c.key;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST(Saving, EachSetterWritesOnlyItsOwnKeyWithItsType) {
    // The table is built once, outside the stores. That works because its closures look up the
    // current store at each call and keep no hold on one.
    const std::vector<KeyCase> keys = Keys();
    for (const KeyCase& c : keys) {
        // Every key gets its own empty store. With a shared one, the keys written by earlier rows
        // would be blamed on this setter in the inner loop.
        engine::ScopedPrefs prefs;
        c.write();
        EXPECT_TRUE(c.stored()) << c.key;
        EXPECT_EQ(c.read(), c.written) << c.key;
        for (const KeyCase& other : keys) {
            if (other.key != c.key) {
                EXPECT_FALSE(PlayerPrefs::HasKey(other.key)) << c.key << " wrote " << other.key;
            }
        }
    }
}

TEST(Saving, FlagIsTrueOnlyForAStoredOneAndTheSetterWritesOneOrZero) {
    // Inside this test the struct hides the Flag function above, so the name means the row type
    // here and the helper cannot be called by it.
    struct Flag {
        const char* key;
        std::function<bool()> get;
        std::function<void(bool)> set;
    };
    const Flag flags[] = {
        {"StackReached", Saving::IsStackReached, Saving::SetIsStackReached},
        {"SandZoneOpened", [] { return Saving::IsResourcesContainerOpened(ResourceType::SandZone); },
         [](bool v) { Saving::SetResourcesContainerOpened(ResourceType::SandZone, v); }},
    };
    for (const Flag& flag : flags) {
        engine::ScopedPrefs prefs;
        // Besides 0 and 1, the values catch looser readings: 2 and -1 are true for a plain nonzero
        // test, and 257 is 0x101, whose low byte is 1, so narrowing it to a byte would also read
        // as set.
        for (int stored : {0, 1, 2, -1, 257}) {
            PlayerPrefs::SetInt(flag.key, stored);
            EXPECT_EQ(flag.get(), stored == 1) << flag.key << " holding " << stored;
        }
        // Storing a float replaces the int under the same key. The flag then reads false, and the
        // setter called next has to bring the key back to an int.
        PlayerPrefs::SetFloat(flag.key, 1.0f);
        EXPECT_FALSE(flag.get()) << flag.key << " holding a float 1";
        flag.set(true);
        EXPECT_TRUE(StoredInt(flag.key, 1)) << flag.key;
        flag.set(false);
        // Clearing a flag stores 0 and does not delete the key, so a cleared flag can still be
        // told from one that was never set.
        EXPECT_TRUE(StoredInt(flag.key, 0)) << flag.key;
    }
}

// A value with a name gives name plus "Opened"; any other gives its number, so 7 becomes "7Opened"
// and -3 becomes "-3Opened". The keys are part of the save, so renaming an enum member would cut
// off the flag stored under the old name.
TEST(Saving, ResourceContainerKeyIsTheMemberNameOrTheNumber) {
    const std::pair<ResourceType, const char*> cases[] = {
        {ResourceType::SandZone, "SandZoneOpened"},  {ResourceType::PipesZone, "PipesZoneOpened"},
        {static_cast<ResourceType>(0), "0Opened"},   {static_cast<ResourceType>(7), "7Opened"},
        {static_cast<ResourceType>(-3), "-3Opened"},
    };
    for (const auto& [type, key] : cases) {
        engine::ScopedPrefs prefs;
        EXPECT_EQ(Saving::ResourcesContainerOpenedKey(type), key);
        EXPECT_FALSE(Saving::IsResourcesContainerOpened(type)) << key;
        Saving::SetResourcesContainerOpened(type, true);
        EXPECT_TRUE(StoredInt(key, 1)) << key;
        EXPECT_TRUE(Saving::IsResourcesContainerOpened(type)) << key;
        // The store still holds the one flag set above. Every other type has to read as closed,
        // which fails if two types share a key.
        for (const auto& [otherType, otherKey] : cases) {
            if (otherType != type) {
                EXPECT_FALSE(Saving::IsResourcesContainerOpened(otherType)) << otherKey;
            }
        }
    }
}

TEST(Saving, StoredEmptyRosterAndAbsentRosterReadTheSame) {
    engine::ScopedPrefs prefs;
    // Read before anything is stored, so this is the result for an absent key, kept for comparison
    // with a stored empty list.
    const std::vector<SavedWorkerData> absent = Saving::WorkersDatas();
    PlayerPrefs::SetString("WorkersDatas", "[]");
    EXPECT_EQ(Saving::WorkersDatas(), absent);
    EXPECT_TRUE(absent.empty());
    Saving::SetWorkersDatas({});
    // An empty roster is written as "[]" and the key stays in place.
    EXPECT_TRUE(StoredString("WorkersDatas", "[]"));
}

TEST(Saving, RosterRoundTripKeepsTheExactText) {
    engine::ScopedPrefs prefs;
    const std::vector<SavedWorkerData> roster = {{"a", 2}, {"b", 1}};
    Saving::SetWorkersDatas(roster);
    // The raw text is checked as well as the round trip: a reader and writer changed together
    // would still agree with each other while no longer matching rosters saved earlier.
    EXPECT_EQ(PlayerPrefs::GetString("WorkersDatas"), R"([{"guid":"a","level":2},{"guid":"b","level":1}])");
    EXPECT_EQ(Saving::WorkersDatas(), roster);
}

// Reading never repairs the text. The damaged roster stays in the store until something writes a
// new one, and it is reported once for each distinct damaged text rather than once for each read.
TEST(Saving, DamagedRosterIsLoggedOnceReadsEmptyAndStaysStored) {
    engine::ScopedPrefs prefs;
    engine::LogCapture log;
    const std::string damaged = R"([{"guid":"a","level":2},{"guid":"b",)";  // cut off mid-write
    PlayerPrefs::SetString("WorkersDatas", damaged);
    for (int read = 0; read < 3; ++read) EXPECT_TRUE(Saving::WorkersDatas().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("WorkersDatas"));
    EXPECT_EQ(PlayerPrefs::GetString("WorkersDatas"), damaged);

    // Another damaged text is news and is reported too.
    PlayerPrefs::SetString("WorkersDatas", R"({"guid":"a","level":2})");
    // This text is valid JSON but an object and not a list, so it counts as damaged too, and the
    // error count goes from 1 to 2.
    EXPECT_TRUE(Saving::WorkersDatas().empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);

    // The roster's next save replaces it.
    Saving::SetWorkersDatas({{"c", 3}});
    EXPECT_EQ(Saving::WorkersDatas(), (std::vector<SavedWorkerData>{{"c", 3}}));
    // Replacing the damaged roster and reading the new one adds no error, so the count stays at 2.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 2);
}

// Values edited into the store or left by a damaged one: each is written back in range with one warning
// naming its key, and nothing else moves. Highest level 1000 and speed level 180 stand for the curves' reach.
TEST(Saving, ValuesTheGameCannotPlayFromAreBroughtIntoRangeWithOneWarningEach) {
    // NaN needs a row of its own because every ordered comparison with it is false: a check
    // written only as "below the minimum or above the maximum" would let it through.
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        const char* key;
        std::function<void()> store;
        std::function<bool()> after;
    };
    // Returns a closure instead of storing at once, since the table is built before the loop opens
    // the store that the value belongs in.
    const auto storeInt = [](const char* key, int v) { return [key, v] { PlayerPrefs::SetInt(key, v); }; };
    const auto coins = [](float v) { return [v] { PlayerPrefs::SetFloat(Saving::kCoinsCountKey, v); }; };
    const auto coinsAre0 = [] { return StoredFloat(Saving::kCoinsCountKey, 0.0f); };
    // The rows cover both sides of a range and the extremes. Speed 181 is one above the limit and
    // becomes 180, while -1 becomes 0. The smallest int is written as -2147483647 - 1 because
    // 2147483648 does not fit an int before the minus is applied. Coins that are not finite fall
    // to 0 rather than to a largest value.
    const Case cases[] = {
        {Saving::kCurrentLevelNumberKey, storeInt(Saving::kCurrentLevelNumberKey, 0),
         [] { return StoredInt(Saving::kCurrentLevelNumberKey, 1); }},
        {Saving::kCurrentLevelNumberKey, storeInt(Saving::kCurrentLevelNumberKey, -900),
         [] { return StoredInt(Saving::kCurrentLevelNumberKey, 1); }},
        {Saving::kCurrentLevelNumberKey, storeInt(Saving::kCurrentLevelNumberKey, 2147483647),
         [] { return StoredInt(Saving::kCurrentLevelNumberKey, 1000); }},
        {Saving::kSpeedUpgradeLevelKey, storeInt(Saving::kSpeedUpgradeLevelKey, 181),
         [] { return StoredInt(Saving::kSpeedUpgradeLevelKey, 180); }},
        {Saving::kSpeedUpgradeLevelKey, storeInt(Saving::kSpeedUpgradeLevelKey, -1),
         [] { return StoredInt(Saving::kSpeedUpgradeLevelKey, 0); }},
        {Saving::kPurchasedWorkersKey, storeInt(Saving::kPurchasedWorkersKey, -10),
         [] { return StoredInt(Saving::kPurchasedWorkersKey, 0); }},
        {Saving::kPurchasedSpotsKey, storeInt(Saving::kPurchasedSpotsKey, -2147483647 - 1),
         [] { return StoredInt(Saving::kPurchasedSpotsKey, 0); }},
        {Saving::kCoinsCountKey, coins(nan), coinsAre0},
        {Saving::kCoinsCountKey, coins(inf), coinsAre0},
        {Saving::kCoinsCountKey, coins(-inf), coinsAre0},
        {Saving::kCoinsCountKey, coins(-0.5f), coinsAre0},
        {Saving::kDamagedHouseValueKey, [inf] { PlayerPrefs::SetFloat(Saving::kDamagedHouseValueKey, inf); },
         [] { return StoredFloat(Saving::kDamagedHouseValueKey, 0.0f); }},
    };
    for (const Case& c : cases) {
        engine::ScopedPrefs prefs;
        c.store();
        // A bystander with a value already in range; it shows that the pass touches only the
        // damaged key.
        PlayerPrefs::SetInt("TutorialStage", 3);
        // The capture starts after the values are stored, so the line count below belongs to the
        // range pass alone.
        engine::LogCapture log;
        // Only two limits are given; the others keep the defaults of PlayableRange, and the rows
        // on hires, spots, coins and damage have to hold with those.
        Saving::BringIntoPlayableRange({.highestLevelNumber = 1000, .highestSpeedUpgradeLevel = 180});
        SCOPED_TRACE(log.Lines().empty() ? std::string(c.key) : log.Lines().front().text);
        EXPECT_TRUE(c.after());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        // The key is looked for with its quotes, so a longer key that merely contains this one
        // does not satisfy the check.
        EXPECT_TRUE(log.Contains(fmt::format("\"{}\"", c.key)));
        EXPECT_TRUE(StoredInt("TutorialStage", 3));

        // A second pass over the mended store must stay silent. If a mended value were still out
        // of range or of the wrong type, the player would get the warning at every start.
        Saving::BringIntoPlayableRange({.highestLevelNumber = 1000, .highestSpeedUpgradeLevel = 180});
        EXPECT_EQ(log.Lines().size(), 1u) << "warned once: the value stays in range";
    }
}

// What the content lets a test play from: 1000 levels, speed 180, hires to 2^24, three houses, level 8 on
// top.
Saving::PlayableRange TestRange(int topWorkerLevel = 8) {
    // With a top level of 8, one worker is worth at most 1 << 7 = 128, which the crew cases below
    // count with. The level is a parameter so that a row can pass 0, and the hire limit is
    // 16777216.
    return {.highestLevelNumber = 1000,
            .highestSpeedUpgradeLevel = 180,
            .highestPurchasedWorkers = 1 << 24,
            .houseCount = 3,
            .topWorkerLevel = topWorkerLevel};
}

// A value stored with another type than the game writes, or past what the game plays from: one warning that
// names the key and what it held, the value kept as a number of the right type, and nothing else moves.
TEST(Saving, EachOddStoredValueIsKeptInRangeWithOneWarningSayingWhatItHeld) {
    // The top level has a default so that only the hires row sets it. That row stores a huge hire
    // count and no crew and still expects a single warning; with 0 as the top level, no line about
    // a restored crew is expected beside it.
    struct Case {
        const char* key;
        std::function<void()> store;
        const char* held;  // what the warning quotes
        std::function<bool()> after;
        int topWorkerLevel = 8;
    };
    // These helpers copy the key pointer, not its characters. The keys passed in are literals and
    // the constants of Saving, which outlive the table.
    const auto text = [](const char* key, const char* v) { return [=] { PlayerPrefs::SetString(key, v); }; };
    const auto integer = [](const char* key, int v) { return [=] { PlayerPrefs::SetInt(key, v); }; };
    const auto real = [](const char* key, float v) { return [=] { PlayerPrefs::SetFloat(key, v); }; };
    const auto isInt = [](const char* key, int v) { return [=] { return StoredInt(key, v); }; };
    const auto isFloat = [](const char* key, float v) { return [=] { return StoredFloat(key, v); }; };
    // Compares the records through the accessor rather than the raw text, because the subject here
    // is which workers remain and at what level.
    const auto crew = [](std::vector<SavedWorkerData> expected) {
        return [expected] { return Saving::WorkersDatas() == expected; };
    };
    const char* coins = Saving::kCoinsCountKey;
    const char* level = Saving::kCurrentLevelNumberKey;
    const char* house = Saving::kCurrentHouseKey;
    const char* roster = Saving::kWorkersDatasKey;
    // Floats lose their fraction, so level 2.5 becomes 2. The level 1e11 is far beyond any int and
    // must be limited before the conversion, which C++ leaves undefined out of range. House
    // indexes wrap instead of stopping at the edge: with three houses, 5 becomes 2 and -1 also
    // becomes 2. Of two workers with one id the first stays, so "a" keeps level 2 and loses the 5.
    // A roster stored as an int has no records to save, and its key is removed.
    const Case cases[] = {
        {coins, integer(coins, 5), "the int 5", isFloat(coins, 5.0f)},
        {coins, text(coins, "12.5"), "the text \"12.5\"", isFloat(coins, 12.5f)},
        {coins, text(coins, "lots"), "the text \"lots\"", isFloat(coins, 0.0f)},
        {Saving::kDamagedHouseValueKey, integer(Saving::kDamagedHouseValueKey, 40), "the int 40",
         isFloat(Saving::kDamagedHouseValueKey, 40.0f)},
        {level, real(level, 7.0f), "the float 7", isInt(level, 7)},
        {level, real(level, 2.5f), "the float 2.5", isInt(level, 2)},
        {level, text(level, "12"), "the text \"12\"", isInt(level, 12)},
        {level, real(level, 1e11f), "the float 1", isInt(level, 1000)},
        {house, integer(house, 5), "held 5", isInt(house, 2)},
        {house, integer(house, -1), "held -1", isInt(house, 2)},
        {Saving::kPurchasedSpotsKey, integer(Saving::kPurchasedSpotsKey, 2147483647), "held 2147483647",
         isInt(Saving::kPurchasedSpotsKey, 5)},
        {Saving::kPurchasedWorkersKey, integer(Saving::kPurchasedWorkersKey, 2147483647), "held 2147483647",
         isInt(Saving::kPurchasedWorkersKey, 1 << 24), 0},
        {Saving::kTutorialStageKey, integer(Saving::kTutorialStageKey, 9), "held 9",
         isInt(Saving::kTutorialStageKey, 4)},
        {Saving::kTutorialStageKey, integer(Saving::kTutorialStageKey, -1), "held -1",
         isInt(Saving::kTutorialStageKey, 0)},
        {Saving::kStackReachedKey, real(Saving::kStackReachedKey, 1.0f), "the float 1",
         isInt(Saving::kStackReachedKey, 1)},
        {"SandZoneOpened", text("SandZoneOpened", "1"), "the text \"1\"", isInt("SandZoneOpened", 1)},
        {roster, text(roster, R"([{"guid":"a","level":0},{"guid":"b","level":99},{"guid":"c","level":3}])"),
         "0 as 1, 99 as 8", crew({{"a", 1}, {"b", 8}, {"c", 3}})},
        {roster, text(roster, R"([{"guid":"a","level":2},{"guid":"b","level":1},{"guid":"a","level":5}])"),
         "\"a\"", crew({{"a", 2}, {"b", 1}})},
        {roster, integer(roster, 3), "the int 3", [roster] { return !PlayerPrefs::HasKey(roster); }},
    };
    for (const Case& c : cases) {
        engine::ScopedPrefs prefs;
        c.store();
        // The bystander is a different key from the one in the test above, since TutorialStage is
        // itself a damaged value in this table.
        PlayerPrefs::SetInt("FirstOpenedLevel", 3);
        engine::LogCapture log;
        Saving::BringIntoPlayableRange(TestRange(c.topWorkerLevel));
        // Once a warning exists it names the key by itself; without one, the trace falls back to
        // the row's key and held text so that a failure can still be placed.
        SCOPED_TRACE(log.Lines().empty() ? std::string(c.key) + " " + c.held : log.Lines().front().text);
        EXPECT_TRUE(c.after());
        ASSERT_EQ(log.Lines().size(), 1u);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log.Contains(fmt::format("\"{}\"", c.key)));
        EXPECT_TRUE(log.Contains(c.held));
        EXPECT_TRUE(StoredInt("FirstOpenedLevel", 3));

        // The values now have the right type and range, so the second pass finds nothing to
        // report. This also shows that the type was repaired in the store and not only during the
        // read.
        Saving::BringIntoPlayableRange(TestRange(c.topWorkerLevel));
        EXPECT_EQ(log.Lines().size(), 1u) << "warned once: the value is kept in range and with its type";
    }
}

// A level counts as 2 to the power of level - 1, so two workers of one level equal one of the
// next: levels 3 and 1 give 4 + 1 = 5. Levels must be at least 1, since shifting by a negative
// count is undefined.
int Worth(const std::vector<SavedWorkerData>& crew) {
    int worth = 0;
    for (const SavedWorkerData& worker : crew) worth += 1 << (worker.level - 1);
    return worth;
}

// Every commit keeps the crew worth the hires: a crew worth less is damage, and the missing worth comes back
// as the fewest workers that hold it, the readable records kept beside them.
TEST(Saving, ACrewWorthLessThanItsHiresGetsTheMissingWorthBack) {
    struct Case {
        const char* name;
        std::optional<std::string> text;  // none: absent, as a row the store cannot read leaves it
        int hires;
        std::vector<SavedWorkerData> kept;  // the readable records that stay
        std::size_t restored;
        int worth;
    };
    // The missing worth is split into powers of two. Levels 3 and 1 hold 5 of 13, so one level 4
    // worker brings the 8. With the repeated id the second "a" is dropped, which leaves 8 + 1 = 9,
    // and one level 3 worker brings the 4. For the largest int the hires are first limited to
    // 16777216, still far more than a hundred workers at 128 can hold, so the crew stops at 100
    // and kept records count towards that number.
    const Case cases[] = {
        {"no JSON", "{not json", 13, {}, 3, 13},  // 8 + 4 + 1
        {"an object", R"({"guid":"a","level":2})", 13, {}, 3, 13},
        {"absent", std::nullopt, 13, {}, 3, 13},
        {"empty", "[]", 13, {}, 3, 13},
        {"short by one worker",
         R"([{"guid":"a","level":3},{"guid":"b","level":1}])",
         13,
         {{"a", 3}, {"b", 1}},
         1,
         13},
        {"a repeated id",
         R"([{"guid":"a","level":4},{"guid":"a","level":4},{"guid":"b","level":1}])",
         13,
         {{"a", 4}, {"b", 1}},
         1,
         13},
        {"more than top-level workers hold", "[]", 300, {}, 5, 300},  // 2 × 128 + 32 + 8 + 4
        {"a hundred workers at most", "[]", 2147483647, {}, 100, 100 * 128},
        {"a hundred workers with those kept",
         R"([{"guid":"a","level":1}])",
         2147483647,
         {{"a", 1}},
         99,
         1 + 99 * 128},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ScopedPrefs prefs;
        // Without a text the key is never written, which is different from the "[]" row even
        // though both read as an empty crew.
        if (c.text) PlayerPrefs::SetString(Saving::kWorkersDatasKey, *c.text);
        PlayerPrefs::SetInt(Saving::kPurchasedWorkersKey, c.hires);
        PlayerPrefs::SetInt(Saving::kCurrentLevelNumberKey, 2);
        engine::LogCapture log;
        Saving::BringIntoPlayableRange(TestRange());

        const std::vector<SavedWorkerData> crew = Saving::WorkersDatas();
        // The size has to be asserted first: the three-argument std::equal below reads as many
        // records from the crew as there are kept ones, and would run past the end of a shorter
        // crew.
        ASSERT_EQ(crew.size(), c.kept.size() + c.restored);
        // The kept records come first and in their old order, with the restored workers after
        // them.
        EXPECT_TRUE(std::equal(c.kept.begin(), c.kept.end(), crew.begin()));
        EXPECT_EQ(Worth(crew), c.worth);
        std::vector<std::string> ids;
        for (const SavedWorkerData& worker : crew) {
            EXPECT_GE(worker.level, 1);
            EXPECT_LE(worker.level, 8);
            ids.push_back(worker.guid);
        }
        // std::adjacent_find compares only neighbours, so the ids are sorted to bring equal ones
        // together.
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(std::adjacent_find(ids.begin(), ids.end()), ids.end()) << "each restored worker is new";
        // Counts only the warning about the restored crew. Other lines may stand beside it, such
        // as the one for a hire count above the limit, so the total number of lines is not fixed
        // here.
        EXPECT_EQ(std::count_if(log.Lines().begin(), log.Lines().end(),
                                [](const engine::LogCapture::Line& l) {
                                    return l.level == engine::LogLevel::Warning &&
                                           l.text.find("\"WorkersDatas\"") != std::string::npos &&
                                           l.text.find("restored") != std::string::npos;
                                }),
                  1);
        EXPECT_TRUE(StoredInt(Saving::kCurrentLevelNumberKey, 2));

        // The first pass may have logged more than one line, so the count is remembered and
        // compared instead of being expected to be 1.
        const std::size_t lines = log.Lines().size();
        Saving::BringIntoPlayableRange(TestRange());
        // This matters most for the rows limited to a hundred workers: their crew is still worth
        // less than the hires after the mend, and the second pass must neither add workers nor
        // warn again.
        EXPECT_EQ(Saving::WorkersDatas(), crew) << "restored once";
        EXPECT_EQ(log.Lines().size(), lines);
    }
}

// A run with a fixed seed draws the same ids as the run before; a restored worker never takes one in use.
TEST(Saving, ARestoredWorkerNeverTakesAnIdTheCrewHolds) {
    engine::ScopedPrefs prefs;
    // Seeding, drawing one id and seeding again with the same number makes the generator give that
    // very id on its next draw, which is the one the mend would otherwise hand out.
    engine::Random::InitState(7);
    const std::string drawn = engine::Random::NewGuid();
    engine::Random::InitState(7);
    PlayerPrefs::SetString(Saving::kWorkersDatasKey, R"([{"guid":")" + drawn + R"(","level":1}])");
    // The crew is worth 1 and the hires 3, so 2 is missing. That comes back as a single level 2
    // worker, and one new id is drawn for it.
    PlayerPrefs::SetInt(Saving::kPurchasedWorkersKey, 3);
    Saving::BringIntoPlayableRange(TestRange());
    const std::vector<SavedWorkerData> crew = Saving::WorkersDatas();
    ASSERT_EQ(crew.size(), 2u);
    // The worker who already had the id keeps it, along with its level; the restored one has to
    // take another.
    EXPECT_EQ(crew[0], (SavedWorkerData{drawn, 1}));
    EXPECT_EQ(crew[1].level, 2);
    EXPECT_NE(crew[1].guid, drawn);
}

// Workers the game hands out without a hire are never taken away: only a crew worth less is damage.
TEST(Saving, ACrewWorthMoreThanItsHiresIsLeftAlone) {
    engine::ScopedPrefs prefs;
    // Level 5 is worth 16 and level 1 is worth 1, together 17 against 13 hires, so there is
    // nothing to restore.
    const std::string text = R"([{"guid":"a","level":5},{"guid":"b","level":1}])";
    PlayerPrefs::SetString(Saving::kWorkersDatasKey, text);
    PlayerPrefs::SetInt(Saving::kPurchasedWorkersKey, 13);
    engine::LogCapture log;
    Saving::BringIntoPlayableRange(TestRange());
    EXPECT_TRUE(log.Lines().empty());
    // The raw text is compared to show that the roster was not even rewritten with the same
    // records.
    EXPECT_TRUE(StoredString(Saving::kWorkersDatasKey, text));
}

// A crew record nested far deeper than any record overflowed the stack at every start.
TEST(Saving, ADeeplyNestedCrewEntryIsDroppedWithOneShortWarning) {
    engine::ScopedPrefs prefs;
    PlayerPrefs::SetString(Saving::kWorkersDatasKey, R"([{"guid":"a","level":2},)" +
                                                         std::string(100000, '[') + std::string(100000, ']') +
                                                         R"(,{"guid":"b","level":1}])");
    engine::LogCapture log;
    // The roster is read directly, without the range pass, so the accessor itself has to survive
    // the nesting, and it keeps the readable workers on both sides.
    EXPECT_EQ(Saving::WorkersDatas(), (std::vector<SavedWorkerData>{{"a", 2}, {"b", 1}}));
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains("element 1 is nested deeper"));
    // The dropped entry is 200000 characters long, so this bound fails as soon as the warning
    // quotes it.
    EXPECT_LT(log.Lines().front().text.size(), 300u);
}

// A row the store cannot take as its type (a level too wide for an int, an int row holding a real) reads as
// absent: its one warning says what it held.
TEST(Saving, ARowTheStoreCannotReadIsSaidOnceWithWhatItHeld) {
    struct Case {
        const char* row;
        const char* held;
    };
    // Each row claims the type int but holds something else: a number above 2147483647, a
    // fraction, and a text. The last one is expected in quotes, so the log tells the text "1" from
    // the number.
    const Case cases[] = {
        {"('CurrentLevelNumber', 'int', 99999999999)", "99999999999"},
        {"('CurrentLevelNumber', 'int', 7.5)", "7.5"},
        {"('StartedLevel', 'int', '1')", "\"1\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        std::filesystem::path file;
        {
            engine::ScopedPrefs disk = engine::ScopedPrefs::OnDisk();
            file = disk.Store().File();
            // The row is written through SQLite itself because PlayerPrefs stores a value under
            // its own type and cannot produce such a mismatch. The insert needs the prefs table
            // that the on-disk store has already made in this file.
            sqlite3* db = nullptr;
            ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
            const std::string sql = std::string("INSERT INTO prefs (key, type, value) VALUES ") + c.row;
            EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
            // Closed before the file is opened again, so the reopened store does not share it with
            // this connection.
            sqlite3_close(db);

            // Started after the edit, so the one expected line comes from opening the file:
            // unreadable rows are reported then, before any accessor asks for the key.
            engine::LogCapture log;
            const auto reopened = engine::PrefsStore::OpenFile(file);
            ASSERT_EQ(log.Lines().size(), 1u);
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1);
            EXPECT_TRUE(log.Contains(c.held)) << log.Lines().front().text;
            EXPECT_TRUE(log.Contains("reads as absent")) << log.Lines().front().text;
        }
    }
}

// The crew is written over after a copy of it is kept; a copy that cannot be made is said, never passed over.
TEST(Saving, ACrewCopyThatCannotBeKeptIsSaidBeforeTheCrewIsWrittenOver) {
    engine::ScopedPrefs disk = engine::ScopedPrefs::OnDisk();
    PlayerPrefs::SetString(Saving::kWorkersDatasKey, R"([{"guid":"a","level":0}])");
    // The store is open and has its values at hand, so it can still be read after its directory is
    // gone; only the attempt to put a copy beside the file fails.
    std::filesystem::remove_all(disk.Store().File().parent_path());  // nowhere to put the copy
    engine::LogCapture log;
    Saving::BringIntoPlayableRange(TestRange());
    // A failed copy does not stop the mend: level 0 still becomes 1, since the game cannot play
    // from the stored value.
    EXPECT_EQ(Saving::WorkersDatas(), (std::vector<SavedWorkerData>{{"a", 1}}));
    // One warning for the copy that could not be made and one for the level that was raised.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("could not be copied")) << log.Lines().back().text;
}

// Guards against a pass that is too eager: it must not rewrite values that sit exactly on a limit,
// nor fill an empty store with defaults.
TEST(Saving, AnOrdinaryStoreIsLeftExactlyAsItIs) {
    for (const bool empty : {true, false}) {
        SCOPED_TRACE(empty ? "empty store" : "ordinary values at the edges");
        engine::ScopedPrefs prefs;
        if (!empty) {
            PlayerPrefs::SetInt(Saving::kCurrentLevelNumberKey, 1000);
            PlayerPrefs::SetInt(Saving::kSpeedUpgradeLevelKey, 180);
            PlayerPrefs::SetInt(Saving::kPurchasedWorkersKey, 0);
            PlayerPrefs::SetInt(Saving::kPurchasedSpotsKey, 5);
            // Close to the largest float but still finite, so it counts as an ordinary amount;
            // only NaN, infinities and negative coins are reset.
            PlayerPrefs::SetFloat(Saving::kCoinsCountKey, 3.4e38f);
            PlayerPrefs::SetFloat(Saving::kDamagedHouseValueKey, 1234.5f);
        }
        engine::LogCapture log;
        Saving::BringIntoPlayableRange({.highestLevelNumber = 1000, .highestSpeedUpgradeLevel = 180});
        EXPECT_TRUE(log.Lines().empty());
        if (empty) {
            // Absent keys have to stay absent, because a stored default could no longer be told
            // from a value the player reached.
            for (const char* key :
                 {Saving::kCurrentLevelNumberKey, Saving::kSpeedUpgradeLevelKey, Saving::kPurchasedWorkersKey,
                  Saving::kPurchasedSpotsKey, Saving::kCoinsCountKey})
                EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
        } else {
            // The limits are inclusive: level 1000 and speed 180 are playable, while 181 is
            // brought down in the range test above.
            EXPECT_TRUE(StoredInt(Saving::kCurrentLevelNumberKey, 1000));
            EXPECT_TRUE(StoredInt(Saving::kSpeedUpgradeLevelKey, 180));
            EXPECT_TRUE(StoredInt(Saving::kPurchasedWorkersKey, 0));
            EXPECT_TRUE(StoredInt(Saving::kPurchasedSpotsKey, 5));
            EXPECT_TRUE(StoredFloat(Saving::kCoinsCountKey, 3.4e38f));
            EXPECT_TRUE(StoredFloat(Saving::kDamagedHouseValueKey, 1234.5f));
        }
    }
}

// A purchase and the level system's move to the next level reach the file at the end of their frame, however
// short the time since the last commit; other keys wait for the quarter second.
TEST(Saving, PurchasesAndTheNextLevelCommitAtTheEndOfTheirFrame) {
    // These are the writes whose loss would hurt most if the app were killed right after them:
    // three purchases and the step to the next level.
    const std::vector<std::pair<const char*, std::function<void()>>> cases = {
        {"hire", [] { Saving::SetPurchasedWorkers(1); }},
        {"spot", [] { Saving::SetPurchasedSpots(1); }},
        {"speed", [] { Saving::SetSpeedUpgradeLevel(1); }},
        {"next level", [] { Saving::SetCurrentLevelNumber(2); }},
    };
    for (const auto& [name, write] : cases) {
        SCOPED_TRACE(name);
        engine::ScopedPrefs prefs;
        Saving::SetCoinsCount(1);
        // The first frame end commits the coins and sets the time from which the quarter second is
        // counted.
        PlayerPrefs::EndFrame(10.0);
        Saving::SetCoinsCount(2);
        // Only 0.02 seconds have passed since that commit, so the new coin count stays in memory
        // and the store is still dirty.
        PlayerPrefs::EndFrame(10.02);
        EXPECT_TRUE(prefs.Store().Dirty()) << "coins alone wait";
        write();
        // By the clock alone nothing would be committed before 10.25. The write just made asks for
        // an earlier commit, which empties the store of all pending changes, the waiting coins
        // included.
        PlayerPrefs::EndFrame(10.04);
        EXPECT_FALSE(prefs.Store().Dirty());
    }
}

}  // namespace
}  // namespace Game::Scripts::Runtime::SavingSystem
