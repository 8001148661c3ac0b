// The stand-in service clients: what they keep for tests, what they append to the outbox, that keys never
// reach either in the clear, and how the registry hands them out.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/services/CallRecorder.h"
#include "engine/services/Clients.h"
#include "engine/services/ScopedClients.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine::services {
namespace {

// Runs the recording clients against a real analytics.jsonl in a temporary folder and compares
// what they keep in memory with what they append there. The Outbox fixture swaps the process-wide
// data path around each test, and its clients are used through their own members or through the
// registry they are installed in. Tests read the file back right after the calls, so a line has to
// be on disk by the time its call returns. ReadLines gives an empty list for a file it can't open
// and drops the line ends.
std::vector<std::string> ReadLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Points the data folder at a fresh folder for one test.
class Outbox : public testing::Test {
protected:
    // The old path has to be read before it is replaced, since TearDown has nothing else to
    // restore from.
    void SetUp() override {
        previous_ = Application::persistentDataPath();
        Application::SetPersistentDataPath(folder_.Path());
    }
    // Runs before the members are destroyed, so the data path stops naming folder_ before that
    // folder object goes.
    void TearDown() override { Application::SetPersistentDataPath(previous_); }

    // Tied to folder_, not to the current data path: a test that switches folders has to build the
    // other file's path itself.
    std::filesystem::path File() const { return folder_.Path() / "analytics.jsonl"; }

    test::TempFolder folder_;
    std::filesystem::path previous_;
    // Built before SetUp changes the data path, yet its lines must land in folder_, so the path
    // has to be looked up at call time rather than at construction.
    ScopedClients clients_;
};

TEST_F(Outbox, EachCallIsOneLineWithItsArgumentsInTheClientsOrder) {
    using GA = GameAnalyticsClient;
    struct Case {
        std::function<void(ScopedClients&)> call;
        std::string line;
    };
    // All cases append to one file and are compared as text in one go, so the order of the table,
    // the key order and the spacing all count. An Initialize callback leaves no trace in args.
    const std::vector<Case> cases = {
        {[](ScopedClients& c) { c.gameAnalytics.DesignEvent("af_game_start"); },
         R"({"service": "GameAnalytics", "call": "DesignEvent", "args": ["af_game_start"]})"},
        {[](ScopedClients& c) {
             // Enum values are written by name. The optional last argument appears here as a third
             // entry; the next case leaves it out and gets two entries, not a null.
             c.gameAnalytics.ProgressionEvent(GA::ProgressionStatus::Start, "af_level_start",
                                              "af_level_number_3");
         },
         R"({"service": "GameAnalytics", "call": "ProgressionEvent", "args": ["Start", "af_level_start", "af_level_number_3"]})"},
        {[](ScopedClients& c) {
             c.gameAnalytics.ProgressionEvent(GA::ProgressionStatus::Complete, "af_level_3_stage_1_complete");
         },
         R"({"service": "GameAnalytics", "call": "ProgressionEvent", "args": ["Complete", "af_level_3_stage_1_complete"]})"},
        {[](ScopedClients& c) {
             c.gameAnalytics.AdEvent(GA::AdAction::RewardReceived, GA::AdType::RewardedVideo, "IronSource",
                                     "p");
         },
         R"({"service": "GameAnalytics", "call": "AdEvent", "args": ["RewardReceived", "RewardedVideo", "IronSource", "p"]})"},
        {[](ScopedClients& c) { c.gameAnalytics.Initialize(); },
         R"({"service": "GameAnalytics", "call": "Initialize", "args": []})"},
        {[](ScopedClients& c) {
             // Parameters are stored as nested JSON, not as a quoted string: 1 stays a number, and
             // "top" stays ahead of "bottom" because insertion order is kept.
             c.appMetrica.ReportEvent("ad_banner_show", {{"placement", {{"top", 1}, {"bottom", "b"}}}});
         },
         R"({"service": "AppMetrica", "call": "ReportEvent", "args": ["ad_banner_show", {"placement": {"top": 1, "bottom": "b"}}]})"},
        {[](ScopedClients& c) { c.appMetrica.ReportEvent("af_game_start"); },
         R"({"service": "AppMetrica", "call": "ReportEvent", "args": ["af_game_start"]})"},
        {[](ScopedClients& c) { c.appMetrica.SendBufferedEvents(); },
         R"({"service": "AppMetrica", "call": "SendBufferedEvents", "args": []})"},
        {[](ScopedClients& c) { c.appsFlyer.SendEvent("af_level_achieved5", {}); },
         R"({"service": "AppsFlyer", "call": "SendEvent", "args": ["af_level_achieved5", {}]})"},
        {[](ScopedClients& c) { c.appsFlyer.SetDebug(false); },
         R"({"service": "AppsFlyer", "call": "SetDebug", "args": [false]})"},
        {[](ScopedClients& c) { c.facebook.SetAdvertiserTracking(true); },
         R"({"service": "Facebook", "call": "SetAdvertiserTracking", "args": [true]})"},
        {[](ScopedClients& c) { c.facebook.Initialize([] {}); },
         R"({"service": "Facebook", "call": "Initialize", "args": []})"},
    };
    std::vector<std::string> expected;
    for (const Case& c : cases) {
        c.call(clients_);
        expected.push_back(c.line);
    }
    EXPECT_EQ(ReadLines(File()), expected);

    // What tests read in memory is what the file holds.
    std::vector<std::string> remembered;
    for (const RecordedCall& call : clients_.AllCalls()) remembered.push_back(call.ToLine());
    EXPECT_EQ(remembered, expected);
}

TEST_F(Outbox, KeysAreMaskedInMemoryAndInTheFile) {
    clients_.appMetrica.Initialize("metrica-secret-1234");
    clients_.appsFlyer.Initialize("flyer-secret-5678", "store-app-id");
    // The mask keeps the key's length: 19 characters become 15 stars and the last four. The app id
    // passed beside the other key is not a secret and stays readable.
    EXPECT_EQ(clients_.appMetrica.Calls().at(0).args, nlohmann::ordered_json::array({"***************1234"}));
    EXPECT_EQ(clients_.appsFlyer.Calls().at(0).args,
              nlohmann::ordered_json::array({"*************5678", "store-app-id"}));
    std::ifstream in(File());
    // The whole file is searched as raw text, so a key would be found anywhere in a line, not just
    // in args. The extra parentheses stop this from being parsed as a function declaration.
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(text.find("secret"), std::string::npos) << text;
    // Without this, an empty or absent file would pass the check above.
    EXPECT_NE(text.find("store-app-id"), std::string::npos);
}

// The outbox stays open between calls; a file moved away under it, or a new data folder, gets the next
// lines in a file at the outbox's path, and none goes to the old one.
TEST_F(Outbox, LinesFollowTheOutboxPathWhenTheFileIsMovedOrTheFolderChanges) {
    clients_.gameAnalytics.DesignEvent("first");
    // On POSIX systems an open stream follows a renamed file, so the next call has to notice that
    // the path no longer names the file it holds.
    std::filesystem::rename(File(), folder_.Path() / "sent.jsonl");
    clients_.gameAnalytics.DesignEvent("second");
    // Deletes the file holding "second", which is why only "third" is expected there afterwards.
    std::filesystem::remove(File());
    clients_.gameAnalytics.DesignEvent("third");
    const test::TempFolder other;
    Application::SetPersistentDataPath(other.Path());
    clients_.gameAnalytics.DesignEvent("fourth");

    const auto line = [](const char* event) {
        return std::string(R"({"service": "GameAnalytics", "call": "DesignEvent", "args": [")") + event +
               R"("]})";
    };
    EXPECT_EQ(ReadLines(folder_.Path() / "sent.jsonl"), std::vector<std::string>{line("first")});
    EXPECT_EQ(ReadLines(File()), std::vector<std::string>{line("third")});
    EXPECT_EQ(ReadLines(other.Path() / "analytics.jsonl"), std::vector<std::string>{line("fourth")});
}

// A full disk or a crash inside a write leaves half an object at the end: it goes when the outbox is next
// opened, with one warning, so every line stays one whole object.
TEST_F(Outbox, AHalfLineLeftAtTheEndIsCutOffWhenTheOutboxIsOpened) {
    const std::string whole = R"({"service": "GameAnalytics", "call": "DesignEvent", "args": ["before"]})";
    const std::string next = R"({"service": "GameAnalytics", "call": "DesignEvent", "args": ["next"]})";
    struct Case {
        std::string left;  // what the last run left in the file
        std::vector<std::string> lines;
        bool warned;
    };
    // Everything after the last newline is cut: the first case keeps its whole line, the second
    // has no newline and loses all its text. A file that ends in a newline, or is empty, is left
    // alone without a warning.
    const std::vector<Case> cases = {
        {whole + "\n" + R"({"service": "GameAnal)", {whole, next}, true},
        {R"({"service": "GameAnalytics", "call": "Desi)", {next}, true},
        {whole + "\n", {whole, next}, false},
        {"", {next}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.left);
        // A fresh folder each round changes the outbox path, which makes the same clients open the
        // outbox again.
        const test::TempFolder folder;
        Application::SetPersistentDataPath(folder.Path());
        {
            // The inner block closes the stream, so the leftover bytes are on disk before the
            // client opens the file.
            std::ofstream out(folder.Path() / "analytics.jsonl", std::ios::binary);
            out << c.left;
        }
        LogCapture log;
        clients_.gameAnalytics.DesignEvent("next");
        EXPECT_EQ(ReadLines(folder.Path() / "analytics.jsonl"), c.lines);
        EXPECT_EQ(log.Count(LogLevel::Warning), c.warned ? 1 : 0);
        EXPECT_EQ(log.Contains("half line"), c.warned);
    }
}

TEST_F(Outbox, MemoryKeepsTheLatestCallsWhileTheFileKeepsEveryOne) {
    // Passes the limit several times over, and the extra 7 keeps the total off an exact multiple
    // of it.
    const int made = static_cast<int>(CallRecorder::kKeptCalls) * 3 + 7;
    for (int i = 0; i < made; ++i) clients_.gameAnalytics.DesignEvent("event_" + std::to_string(i));
    const auto& kept = clients_.gameAnalytics.Calls();
    EXPECT_LE(kept.size(), CallRecorder::kKeptCalls);
    // Old calls may be dropped in batches, so any size from half the limit up to the limit is
    // accepted.
    EXPECT_GE(kept.size(), CallRecorder::kKeptCalls / 2);
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back().args, nlohmann::ordered_json::array({"event_" + std::to_string(made - 1)}));
    // The calls kept are the latest ones, in order, with none missing between them.
    for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i].sequence, kept[i - 1].sequence + 1);
    EXPECT_EQ(ReadLines(File()).size(), static_cast<std::size_t>(made));
}

TEST(CallRecorder, MaskShowsOnlyTheLastFourCharacters) {
    // Four characters or fewer are hidden entirely, as showing the last four would reveal the
    // whole key; from five on, only the tail shows.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", ""}, {"abc", "***"}, {"abcd", "****"}, {"abcde", "*bcde"}, {"0123456789", "******6789"}};
    for (const auto& [secret, masked] : cases) EXPECT_EQ(CallRecorder::Mask(secret), masked) << secret;
}

TEST(CallRecorder, WithoutADataFolderCallsAreOnlyKeptInMemory) {
    const std::filesystem::path previous = Application::persistentDataPath();
    // An empty path stands for having no data folder, and the outbox path is then empty too.
    Application::SetPersistentDataPath({});
    ScopedClients clients;
    clients.gameAnalytics.DesignEvent("af_tutorial_complete");
    EXPECT_TRUE(CallRecorder::OutboxPath().empty());
    ASSERT_EQ(clients.gameAnalytics.Calls().size(), 1u);
    EXPECT_EQ(clients.gameAnalytics.CallsOf("DesignEvent").at(0).args,
              nlohmann::ordered_json::array({"af_tutorial_complete"}));
    Application::SetPersistentDataPath(previous);
}

TEST(Clients, ScopesInstallTheirClientsAndPutThePreviousOnesBack) {
    // Whatever is installed before any scope opens. The checks compare addresses, so the very same
    // object has to come back at the end.
    GameAnalyticsClient& fallback = Clients::GameAnalytics();
    {
        ScopedClients outer;
        EXPECT_EQ(&Clients::GameAnalytics(), &outer.gameAnalytics);
        {
            ScopedClients inner;
            EXPECT_EQ(&Clients::AppMetrica(), &inner.appMetrica);
            EXPECT_EQ(&Clients::AppsFlyer(), &inner.appsFlyer);
            EXPECT_EQ(&Clients::Facebook(), &inner.facebook);
            // Goes through the registry rather than through inner itself, showing that the call
            // reaches the innermost scope and leaves the outer clients untouched.
            Clients::AppMetrica().ReportEvent("inner");
            EXPECT_TRUE(outer.appMetrica.Calls().empty());
        }
        EXPECT_EQ(&Clients::AppMetrica(), &outer.appMetrica);
    }
    EXPECT_EQ(&Clients::GameAnalytics(), &fallback);
}

TEST(RecordingFacebook, FinishesStartingInsideInitializeAndReportsTheOutcome) {
    for (bool succeeds : {true, false}) {
        RecordingFacebook facebook;
        facebook.initializeSucceeds = succeeds;
        EXPECT_FALSE(facebook.IsInitialized());
        // Starts as the opposite of the expected value, so a callback that never runs fails the
        // check. With succeeds false it starts true, and the callback must still run to make it
        // false.
        bool initializedInCallback = !succeeds;
        // The flag is read straight after this call, so the callback has to run before Initialize
        // returns, with the outcome already set.
        facebook.Initialize([&] { initializedInCallback = facebook.IsInitialized(); });
        EXPECT_EQ(initializedInCallback, succeeds);
        EXPECT_EQ(facebook.IsInitialized(), succeeds);
    }
}

}  // namespace
}  // namespace engine::services
