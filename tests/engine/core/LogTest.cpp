// The log file: warnings and errors reach it at once, other lines within a second, and after a run killed
// while it logs, the next run's log holds only whole lines.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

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

}  // namespace
}  // namespace engine
