// The value assets checked before the game starts: the shipped ones pass, and each one missing, malformed
// or holding a value the game cannot run on stops the start with one error naming the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "content/GameAssets.h"
#include "core/FloatArithmeticBalancer.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/game/core/AssetFolder.h"

namespace content {
namespace {

const char* const kAssets[] = {
    "HirePrice",      "SpeedPrice",  "SpotPrice", "SpeedAdjustment", "IncomeSpeedAdjustment",
    "HouseHitPoints", "WorkerStats", "TapDecay",  "Settings"};

std::string ShippedText(const std::string& name) {
    std::ifstream in(engine::Resources::AssetPath(name));
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The shipped asset with one field set to a value given as JSON text.
std::string With(const std::string& name, const std::string& field, const std::string& value) {
    nlohmann::json json = nlohmann::json::parse(ShippedText(name));
    json[field] = nlohmann::json::parse(value);
    return json.dump();
}

// A content folder holding every shipped asset, with one of them changed (or gone, for an empty text).
struct Content {
    Content(const std::string& changed, const std::optional<std::string>& text) {
        for (const char* name : kAssets) shipped[name] = ShippedText(name);
        folder.emplace();
        for (const auto& [name, json] : shipped)
            if (name != changed) folder->Write(name, json);
        if (text) folder->Write(changed, *text);
    }
    std::map<std::string, std::string> shipped;
    std::optional<Game::test::AssetFolder> folder;
};

TEST(GameAssets, TheShippedAssetsPassAndStayLoadedForTheRun) {
    Content content("", std::nullopt);
    engine::LogCapture log;
    EXPECT_TRUE(LoadGameAssets());
    EXPECT_TRUE(log.Lines().empty());
    using Game::Scripts::Runtime::BalanceSystem::FloatArithmeticBalancer;
    auto* hire = engine::Resources::Load<FloatArithmeticBalancer>("HirePrice");
    std::filesystem::remove(engine::Resources::AssetPath("HirePrice"));
    EXPECT_EQ(engine::Resources::Load<FloatArithmeticBalancer>("HirePrice"), hire);
}

TEST(GameAssets, EachMissingOrUnplayableAssetStopsTheStartWithOneLine) {
    struct Case {
        std::string asset;
        std::optional<std::string> text;  // none: the file is gone
        const char* fault;
    };
    std::vector<Case> cases;
    for (const char* name : kAssets) cases.push_back({name, std::nullopt, "cannot be read"});
    const std::vector<Case> more = {
        {"WorkerStats", "{\"LevelStats\": [{\"Damage\": 1, \"Income\": 1},", "line 1, column 44"},
        {"WorkerStats", R"({"LevelStats": []})", "'LevelStats': needs at least one level"},
        {"WorkerStats", R"({"LevelStats": [{"Damage": 1, "Income": 1}, {"Damage": -2, "Income": 2}]})",
         "'LevelStats[1].Damage': must not be negative"},
        {"WorkerStats", R"({"LevelStats": [{"Damage": 1, "Income": -0.5}]})",
         "'LevelStats[0].Income': must not be negative"},
        {"WorkerStats", R"({"LevelStats": [{"Damage": 1e39, "Income": 1}]})", "'LevelStats[0].Damage'"},
        {"WorkerStats", "[]", "(root)'"},
        {"HirePrice", With("HirePrice", "addValue", "-6"), "'addValue': must not be negative"},
        {"SpeedPrice", With("SpeedPrice", "startValue", "-60"), "'startValue': must not be negative"},
        {"SpotPrice", With("SpotPrice", "multiplyCurve", "[[0, 1], [4, -2]]"),
         "'multiplyCurve[1]': value must not be negative"},
        {"SpotPrice", With("SpotPrice", "startValue", "\"40\""), "'startValue': expected a number"},
        {"SpeedAdjustment", With("SpeedAdjustment", "addValue", "-0.1"), "'addValue': must not be negative"},
        {"IncomeSpeedAdjustment", With("IncomeSpeedAdjustment", "startValue", "1e39"), "'startValue'"},
        {"HouseHitPoints", With("HouseHitPoints", "startValue", "0"), "'startValue': must be above 0"},
        {"HouseHitPoints", R"({"addValue": 1900})", "'startValue': missing"},
        {"HouseHitPoints",
         "{\"startValue\": 1000, \"addValue\": 1900,\n  \"multiplyCurve\": [[0, 1] [10, 2]]}",
         "line 2, column 28"},
        {"TapDecay", R"({"curve": []})", "'curve': needs at least one key"},
        {"Settings", "[]", "(root)': expected an object"},
        {"Settings", "{}", "': missing"},
        {"Settings", With("Settings", "_privacyPolicy", "\"yes\""), "'_privacyPolicy'"},
    };
    cases.insert(cases.end(), more.begin(), more.end());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asset + ": " + (c.text ? c.text->substr(0, 60) : "missing"));
        Content content(c.asset, c.text);
        engine::LogCapture log;
        EXPECT_FALSE(LoadGameAssets());
        ASSERT_EQ(log.Lines().size(), 1u);
        const std::string& line = log.Lines().front().text;
        EXPECT_EQ(log.Lines().front().level, engine::LogLevel::Error);
        EXPECT_NE(line.find(c.asset + ".json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;
        EXPECT_EQ(line.find('\n'), std::string::npos) << line;
    }
}

// The upper ends of the saved levels come from the shipped curves: the speed level at which the income
// interval would reach 0 (the curve's own note puts it at 180), and the level index a float time still holds.
TEST(GameAssets, TheHighestPlayableLevelsFollowTheCurves) {
    Content content("", std::nullopt);
    ASSERT_TRUE(LoadGameAssets());
    using Game::Scripts::Runtime::BalanceSystem::FloatArithmeticBalancer;
    auto* income = engine::Resources::Load<FloatArithmeticBalancer>("IncomeSpeedAdjustment");
    const int speed = HighestPlayableSpeedLevel();
    float at = 0;
    income->GetFloatValue(at, speed);
    EXPECT_LT(at, 2.0f);
    income->GetFloatValue(at, speed + 1);
    EXPECT_GE(at, 2.0f);
    EXPECT_NEAR(speed, 180, 1);
    EXPECT_EQ(HighestPlayableLevel(), 1 << 24);
}

}  // namespace
}  // namespace content
