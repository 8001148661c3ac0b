// The log file: warnings and errors reach it at once, other lines within a second, and after a run killed
// while it logs, the next run's log holds only whole lines. Outside text in a message can neither write a
// line of its own nor drive the terminal, and no message makes a line longer than 2 KiB.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(Log, FileTakesWarningsAtOnceAndOtherLinesWithinASecond) {
    test::TempFolder folder;
    const auto file = folder.Path() / "crewbuild.log";
    Log::Init(file, LogLevel::Info);
    Log::Info("an info line before");
    Log::Warning("a warning");
    const std::string now = ReadAll(file);
    EXPECT_NE(now.find("a warning\n"), std::string::npos);
    EXPECT_NE(now.find("an info line before\n"), std::string::npos) << "lines keep their order";

    Log::Info("an info line after");
    const auto start = std::chrono::steady_clock::now();
    while (ReadAll(file).find("an info line after\n") == std::string::npos &&
           std::chrono::steady_clock::now() - start < std::chrono::seconds(3))
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(1500));
    Log::Shutdown();
}

// Every line whole: the time stamp first, the whole body last (a line may end in the spaces that fill its page).
void ExpectWholeLines(const std::string& text) {
    if (text.empty()) return;  // killed before its first write
    EXPECT_EQ(text.back(), '\n') << "ends in a half line";
    std::istringstream lines(text);
    int n = 0;
    for (std::string line; std::getline(lines, line); ++n) {
        line.erase(line.find_last_not_of(' ') + 1);
        ASSERT_TRUE(line.starts_with("[20") && line.ends_with(std::string(300, 'x')))
            << "line " << n << ": " << line.substr(0, 60);
    }
}

TEST(Log, AKilledRunLeavesOnlyWholeLinesAndTheNextRunKeepsThem) {
    test::TempFolder folder;
    const auto file = folder.Path() / "crewbuild.log";
    for (int delayMs : {5, 30, 90, 200}) {
        SCOPED_TRACE(delayMs);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            if (!freopen("/dev/null", "w", stderr)) _exit(2);  // the terminal copy is not under test
            Log::Init(file, LogLevel::Info);
            const std::string body(300, 'x');
            for (long i = 0;; ++i) {
                if (i % 50 == 0)
                    Log::Warning("line {} {}", i, body);
                else
                    Log::Info("line {} {}", i, body);
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs));
        ASSERT_EQ(kill(child, SIGKILL), 0);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ExpectWholeLines(ReadAll(file));

        Log::Init(file, LogLevel::Info);  // the next run
        Log::Shutdown();
        ExpectWholeLines(ReadAll(file));
    }
}

// A line cut short by something other than this log (an older build, a full disk) goes at the next open.
TEST(Log, TheNextRunDropsAHalfLineLeftBehind) {
    test::TempFolder folder;
    const auto file = folder.Path() / "crewbuild.log";
    {
        std::ofstream out(file);
        out << "[2026-01-01 00:00:00.000000] [info] whole\n[2026-01-01 00:00:01.0000";
    }
    Log::Init(file, LogLevel::Info);
    Log::Shutdown();
    EXPECT_EQ(ReadAll(file), "[2026-01-01 00:00:00.000000] [info] whole\n");
}

// What the terminal sink writes while it lives goes to a file instead.
class TerminalCopy {
public:
    explicit TerminalCopy(const std::filesystem::path& file) : file_(file) {
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        std::FILE* out = std::fopen(file.c_str(), "w");
        dup2(fileno(out), STDERR_FILENO);
        std::fclose(out);
    }
    ~TerminalCopy() { Restore(); }
    std::string Text() {
        Restore();
        return ReadAll(file_);
    }

private:
    void Restore() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
        saved_ = -1;
    }
    std::filesystem::path file_;
    int saved_ = -1;
};

std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        line.erase(line.find_last_not_of(' ') + 1);  // a page's fill
        lines.push_back(line);
    }
    return lines;
}

// The message of a line, after its time and level.
std::string Body(const std::string& line) {
    const std::size_t at = line.find("] ", line.find("] ") + 2);
    return at == std::string::npos ? line : line.substr(at + 2);
}

bool HasControlBytes(const std::string& text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte < 0x20 && byte != '\n') || byte == 0x7f) return true;
    }
    return false;
}

using namespace std::string_literals;

TEST(Log, OutsideTextIsShownEscapedInTheFileAndOnTheTerminal) {
    struct Case {
        std::string message;
        std::string shown;
    };
    const std::vector<Case> cases = {
        // A stored key that would write a line of its own and turn the terminal red.
        {"Unknown key CoinsCount\n[2027-01-04 06:40:00.000000] [error] save wiped\x1b[31m",
         R"(Unknown key CoinsCount\n[2027-01-04 06:40:00.000000] [error] save wiped\x1b[31m)"},
        {"a\tb\rc\0d\x7f"
         "e\x01"s,
         R"(a\tb\rc\x00d\x7fe\x01)"},
        {"Größe — 漢字 🏠 ok", "Größe — 漢字 🏠 ok"},
        // Bytes that are not UTF-8: a stray lead, an overlong slash, a surrogate, a character cut short.
        {"\xff\xc3(", R"(\xff\xc3()"},
        {"\xc0\xaf", R"(\xc0\xaf)"},
        {"\xed\xa0\x80", R"(\xed\xa0\x80)"},
        {"ab\xe2\x82", R"(ab\xe2\x82)"},
        // The 8-bit "control sequence introducer", written as a character: terminals obey it too.
        {"\xc2\x9b"
         "31m",
         R"(\u009b31m)"},
        {"braces {} and a backslash \\n stay", R"(braces {} and a backslash \n stay)"},
    };
    test::TempFolder folder;
    const auto file = folder.Path() / "crewbuild.log";
    TerminalCopy terminal(folder.Path() / "terminal.txt");
    Log::Init(file, LogLevel::Info);
    LogCapture capture;
    for (const Case& c : cases) Log::Warning(c.message);
    Log::Shutdown();

    for (const auto& [sink, text] :
         {std::pair{"file", ReadAll(file)}, std::pair{"terminal", terminal.Text()}}) {
        SCOPED_TRACE(sink);
        EXPECT_FALSE(HasControlBytes(text)) << text;
        const std::vector<std::string> lines = SplitLines(text);
        ASSERT_EQ(lines.size(), cases.size()) << text;
        for (std::size_t i = 0; i < cases.size(); ++i) {
            EXPECT_TRUE(lines[i].starts_with(sink == "file"s ? "[20" : "[")) << lines[i];
            EXPECT_EQ(Body(lines[i]), cases[i].shown) << "case " << i;
        }
    }
    // Tests read what the caller passed.
    ASSERT_EQ(capture.Lines().size(), cases.size());
    EXPECT_EQ(capture.Lines()[0].text, cases[0].message);
}

// A message too long for a line (50,000 dropped entries, a huge stored value) is cut between whole
// characters and escapes, and says how many of its bytes were left off.
TEST(Log, ALongMessageIsCutToOneLineOfAtMostTwoKiB) {
    struct Case {
        std::string unit;   // the message is this, repeated
        std::string shown;  // how one unit is shown
        std::size_t count;
    };
    const std::vector<Case> cases = {
        {"entry 4711 (not an object), ", "entry 4711 (not an object), ", 50'000},
        {"é", "é", 3'000},
        {"a€", "a€", 1'000},
        {"🏠", "🏠", 1'000},
        {"\x01", R"(\x01)", 1'000},
        {"\n", R"(\n)", 5'000},
        {"x", "x", 1'900},  // fits: kept whole
    };
    test::TempFolder folder;
    const auto file = folder.Path() / "crewbuild.log";
    Log::Init(file, LogLevel::Info);
    for (const Case& c : cases) {
        std::string message;
        for (std::size_t i = 0; i < c.count; ++i) message += c.unit;
        Log::Warning(message);
    }
    Log::Shutdown();

    const std::vector<std::string> lines = SplitLines(ReadAll(file));
    ASSERT_EQ(lines.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.shown);
        EXPECT_LE(lines[i].size() + 1, 2048u);
        std::string body = Body(lines[i]);
        std::size_t kept = 0;
        for (; body.starts_with(c.shown); ++kept) body.erase(0, c.shown.size());
        if (kept == c.count) {
            EXPECT_EQ(body, "");
            continue;
        }
        EXPECT_GT(kept, 0u);
        EXPECT_EQ(body, "… " + std::to_string((c.count - kept) * c.unit.size()) + " more bytes");
    }
}

}  // namespace
}  // namespace engine
