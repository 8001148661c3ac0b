// The worker table read from content: skins by name, resource types by name or number, and the rows that
// are refused with one error naming the file and the field.
#include <gtest/gtest.h>

#include "core/WorkerStats.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "tests/game/core/AssetFolder.h"
#include "workers/CharacterSkinData.h"

namespace Game::Scripts::Runtime::BalanceSystem {
namespace {

using CharacterSystem::Skinning::CharacterSkinData;
using ResourceType = Observers::ResourcesContainers::ResourceType;

// Loads worker tables from JSON written to a temporary asset folder and checks the rows, or the
// refusal, that result. The first test covers the accepted ways to write a row. The second feeds
// tables with one fault each and expects a null result and a single error. Both go through
// Resources::Load by asset name, so the file, and any skin it names, must exist before the load.
TEST(WorkerStats, RowsReadSkinResourceAndNumbersInLevelOrder) {
    test::AssetFolder folder;
    auto* overalls = engine::Resources::Create<CharacterSkinData>("Overalls");
    // The first row leaves out every optional field, the second names its skin and resource, the
    // third gives a null skin and a numeric resource, and the fourth writes the defaults out.
    folder.Write("Crew", R"({"LevelStats": [
        {"Damage": 1, "Income": 0.5},
        {"Skin": "Overalls", "IsUseResource": true, "Resource": "SandZone", "Damage": 2.5, "Income": 2},
        {"Skin": null, "IsUseResource": true, "Resource": 2, "Damage": 6, "Income": 4},
        {"IsUseResource": false, "Resource": 0, "Damage": 12, "Income": 9}
    ]})");

    auto* stats = engine::Resources::Load<WorkerStats>("Crew");
    ASSERT_NE(stats, nullptr);
    ASSERT_EQ(stats->LevelStats.size(), 4u);
    const auto& rows = stats->LevelStats;
    EXPECT_EQ(rows[0].Skin, nullptr);
    EXPECT_FALSE(rows[0].IsUseResource);
    // A row without a Resource gets the zero value of the enum, not an error.
    EXPECT_EQ(rows[0].Resource, ResourceType{});
    EXPECT_EQ(rows[0].Damage, 1.0f);
    EXPECT_EQ(rows[0].Income, 0.5f);
    EXPECT_EQ(rows[1].Skin, overalls);
    EXPECT_TRUE(rows[1].IsUseResource);
    EXPECT_EQ(rows[1].Resource, ResourceType::SandZone);
    EXPECT_EQ(rows[1].Damage, 2.5f);
    EXPECT_EQ(rows[2].Skin, nullptr);
    // The number 2 in the table reads as PipesZone, so the enum's numeric values are part of the
    // content format and renumbering them would change existing tables.
    EXPECT_EQ(rows[2].Resource, ResourceType::PipesZone);
    EXPECT_EQ(rows[3].Damage, 12.0f);
    EXPECT_EQ(rows[3].Income, 9.0f);
}

TEST(WorkerStats, MalformedTableIsRefusedWithOneErrorNamingFileAndField) {
    struct Bad {
        const char* json;
        const char* field;
    };
    // Indices in the expected paths count from 0, so a fault in the second row is LevelStats[1].
    // The misspelt Incme row also has a proper Income, which leaves the unknown field as its only
    // fault. The value 1e39 fits a double but exceeds the largest float, about 3.4e38.
    const Bad cases[] = {
        {R"({"LevelStats": []})", "'LevelStats': needs at least one level"},
        {R"({})", "'LevelStats': missing"},
        {R"({"LevelStats": {"Damage": 1, "Income": 1}})", "'LevelStats': expected an array"},
        {R"({"LevelStats": [{"Damage": 1, "Income": 1}], "MaxLevel": 1})", "'MaxLevel': unknown field"},
        {R"({"LevelStats": [{"Damage": 1, "Income": 1}, {"Damage": "2", "Income": 2}]})",
         "'LevelStats[1].Damage': expected a number"},
        {R"({"LevelStats": [{"Damage": 1}]})", "'LevelStats[0].Income': missing"},
        {R"({"LevelStats": [{"Damage": 1, "Incme": 1, "Income": 1}]})",
         "'LevelStats[0].Incme': unknown field"},
        {R"({"LevelStats": [{"Damage": 1, "Income": 1, "IsUseResource": "yes"}]})",
         "'LevelStats[0].IsUseResource'"},
        {R"({"LevelStats": [{"Damage": 1, "Income": 1, "Resource": "Sand"}]})",
         "'LevelStats[0].Resource': no resource type named 'Sand'"},
        {R"({"LevelStats": [{"Damage": 1, "Income": 1, "Resource": 1.5}]})", "'LevelStats[0].Resource'"},
        {R"({"LevelStats": [{"Damage": 1, "Income": 1, "Resource": true}]})", "'LevelStats[0].Resource'"},
        {R"({"LevelStats": [{"Damage": 1, "Income": 1, "Skin": "Nobody"}]})",
         "'LevelStats[0].Skin': no skin named 'Nobody'"},
        {R"({"LevelStats": [{"Damage": 1, "Income": 1, "Skin": 3}]})", "'LevelStats[0].Skin'"},
        {R"({"LevelStats": [7]})", "'LevelStats[0]': expected an object"},
        {R"({"LevelStats": [{"Damage": 1e39, "Income": 1}]})", "'LevelStats[0].Damage': number out of range"},
    };
    for (const Bad& c : cases) {
        // A folder for each case keeps one broken table from being found by the next load under
        // the same name.
        test::AssetFolder folder;
        folder.Write("BrokenStats", c.json);
        // Capture begins after the file is written and ends with the case, so the count of one
        // belongs to this load alone.
        engine::LogCapture log;
        EXPECT_EQ(engine::Resources::Load<WorkerStats>("BrokenStats"), nullptr) << c.json;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1) << c.json;
        EXPECT_TRUE(log.Contains("BrokenStats.json")) << c.json;
        EXPECT_TRUE(log.Contains(c.field)) << c.json << " should name " << c.field;
    }
}

}  // namespace
}  // namespace Game::Scripts::Runtime::BalanceSystem
