// Assets by name: ones that content added, and value assets read from content/assets/<name>.json, where a
// bad file is one clear error naming the file and the field, never a crash.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"

namespace engine {
namespace {

// Loads assets by name out of a temporary content folder and checks either the object that comes
// back or the lines the log captured. The fixture points the engine's content root at that folder,
// a test writes JSON under assets, and Resources::Load turns it into a WorkerStats through
// FromJson. Palette has no FromJson, so it enters through Resources::Create instead. A loaded
// asset is kept and answers later loads with the same pointer, while a failed one is tried again,
// which is why some tests can reuse a name after a failure.
struct WorkerStats : Asset {
    float speed = 0;
    int level = 0;
    std::string skin;
    std::vector<int> costs;
    // Costs are appended in file order, so rows of cost 10 and 25 give {10, 25}. The keys read
    // here are the names the error cases expect to see in the log.
    void FromJson(const JsonFields& f) {
        speed = f.Float("speed");
        level = f.Int("level");
        skin = f.String("skin");
        for (const JsonFields& row : f.Array("rows")) costs.push_back(row.Int("cost"));
    }
};

struct Palette : Asset {
    int colours = 3;
};

// A content folder of its own per test; the engine's content root is put back afterwards.
class ResourcesTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp writes the unique name over the X characters, so the pattern has to be a mutable
        // string that outlives the call.
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "content-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root_ = pattern;
        std::filesystem::create_directories(root_ / "assets");
        // Read before the root is replaced, or TearDown would put the temporary folder back.
        previous_ = Resources::ContentRoot();
        Resources::SetContentRoot(root_);
    }
    void TearDown() override {
        Resources::SetContentRoot(previous_);
        // The error_code overload keeps a failed clean-up from throwing out of TearDown.
        std::error_code ec;
        std::filesystem::remove_all(root_, ec);
    }
    void Write(const std::string& name, const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed when this statement ends
        // and a Load right after it sees the whole text. An existing file is replaced.
        std::ofstream(root_ / "assets" / (name + ".json")) << text;
    }

    // A member, so it is built before SetUp and destroyed after TearDown, and every load in a test
    // happens while it lives.
    Runtime runtime_;
    std::filesystem::path root_;
    std::filesystem::path previous_;
};

TEST_F(ResourcesTest, LoadFindsAnAddedAssetByNameAndType) {
    Palette* palette = Resources::Create<Palette>("Palette");
    EXPECT_EQ(Resources::Load<Palette>("Palette"), palette);
    EXPECT_EQ(palette->name(), "Palette");
    // Asking for the base type finds the same object.
    EXPECT_EQ(Resources::Load<Asset>("Palette"), palette);
    EXPECT_EQ(Resources::Load<Palette>("Skins"), nullptr);
}

TEST_F(ResourcesTest, ValueAssetsLoadFromTheirFileOnce) {
    Write("Stats", R"({"speed": 2.5, "level": 3, "skin": "orange", "rows": [{"cost": 10}, {"cost": 25}]})");
    LogCapture capture;
    WorkerStats* stats = Resources::Load<WorkerStats>("Stats");
    ASSERT_NE(stats, nullptr);
    EXPECT_EQ(stats->speed, 2.5f);
    EXPECT_EQ(stats->level, 3);
    EXPECT_EQ(stats->skin, "orange");
    EXPECT_EQ(stats->costs, (std::vector<int>{10, 25}));
    EXPECT_EQ(stats->name(), "Stats");

    // With the file gone, the second load can succeed only from the kept object.
    std::filesystem::remove(root_ / "assets" / "Stats.json");
    EXPECT_EQ(Resources::Load<WorkerStats>("Stats"), stats);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(ResourcesTest, AMalformedFileIsOneErrorNamingTheFileAndTheField) {
    // Has no braces and no rows, so a case can wrap it and add rows of its own.
    const std::string good = R"("speed": 2.5, "level": 3, "skin": "orange")";
    struct Case {
        const char* name;
        std::string text;  // empty: no file at all
        const char* fault;
    };
    // A fault is the text the log line must contain. Field paths count array rows from zero, so a
    // bad cost in the second row reads 'rows[1].cost'. 1e40 is a valid JSON number but lies beyond
    // the float maximum of about 3.4e38.
    const Case cases[] = {
        {"bad JSON", R"({"speed": 2.5,)", "JSON"},
        {"missing field", R"({"speed": 2.5, "skin": "orange", "rows": []})", "'level'"},
        {"wrong type", R"({"speed": "fast", "level": 3, "skin": "orange", "rows": []})", "'speed'"},
        {"wrong type deep down", "{" + good + R"(, "rows": [{"cost": 1}, {"cost": "lots"}]})",
         "'rows[1].cost'"},
        {"fraction for a whole number", R"({"speed": 2.5, "level": 2.5, "skin": "orange", "rows": []})",
         "'level'"},
        {"number too big for a float", R"({"speed": 1e40, "level": 3, "skin": "orange", "rows": []})",
         "'speed'"},
        {"not an object", "[1, 2, 3]", "(root)"},
        {"no file", "", "cannot be read"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh name per case, Stats1 to Stats8, ties the file name in the log line to this case
        // alone.
        const std::string name = "Stats" + std::to_string(++n);
        if (!c.text.empty()) Write(name, c.text);
        LogCapture capture;
        EXPECT_EQ(Resources::Load<WorkerStats>(name), nullptr);
        ASSERT_EQ(capture.Count(LogLevel::Error), 1);
        const std::string& line = capture.Lines().at(0).text;
        EXPECT_NE(line.find(name + ".json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.fault), std::string::npos) << line;
    }
}

// A damaged file may hold a service key: the log says where and what kind of error, never what was read.
TEST_F(ResourcesTest, AParseErrorNamesLineColumnAndKindButNoTextOfTheFile) {
    struct Case {
        const char* name;
        std::string text;
        const char* where;
    };
    // Columns count from 1. The cut-short text has 19 characters, so its error is at column 20,
    // one past the end; in the last case the control character follows 15 others and is column 16.
    const Case cases[] = {
        {"stray word", "{\n  \"key\": \"s3cret-key\",\n  s3cret-word\n}", "line 3, column 3"},
        {"cut short", "{\"key\": \"s3cret-key", "line 1, column 20"},
        {"bad literal", "{\"key\": s3cret}", "line 1, column 9"},
        {"control character", "{\"key\": \"s3cret\x01\"}", "line 1, column 16"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("Keys", c.text);
        LogCapture capture;
        EXPECT_EQ(Resources::Load<WorkerStats>("Keys"), nullptr);
        // Counts lines of every level, so file text cannot slip out in an extra warning or info
        // line.
        ASSERT_EQ(capture.Lines().size(), 1u);
        const std::string& line = capture.Lines().at(0).text;
        EXPECT_NE(line.find("Keys.json"), std::string::npos) << line;
        EXPECT_NE(line.find(c.where), std::string::npos) << line;
        EXPECT_NE(line.find("syntax error"), std::string::npos) << line;
        // Every case text contains this word, so finding it would mean the log quoted the file.
        EXPECT_EQ(line.find("s3cret"), std::string::npos) << line;
        EXPECT_EQ(line.find("last read"), std::string::npos) << line;
    }
}

// A missing or broken asset is looked for again at its next use, so one put right while the game runs loads.
TEST_F(ResourcesTest, AFailedAssetIsLookedForAgainAtItsNextUse) {
    LogCapture capture;
    EXPECT_EQ(Resources::Load<WorkerStats>("Late"), nullptr);
    Write("Late", R"({"speed": 1, "level": 2, "skin": "x",)");
    EXPECT_EQ(Resources::Load<WorkerStats>("Late"), nullptr);
    // One error for the absent file and one for the cut-short text: the second load really read
    // the file again.
    EXPECT_EQ(capture.Count(LogLevel::Error), 2);
    Write("Late", R"({"speed": 1, "level": 2, "skin": "x", "rows": []})");
    WorkerStats* late = Resources::Load<WorkerStats>("Late");
    ASSERT_NE(late, nullptr);
    EXPECT_EQ(late->level, 2);
    EXPECT_EQ(Resources::Load<WorkerStats>("Late"), late);
}

}  // namespace
}  // namespace engine
