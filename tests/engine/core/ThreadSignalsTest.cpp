// The stop signals reach the main thread only: every thread the engine starts blocks them, and starting one
// leaves the main thread's own mask as it was.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/prefs/PrefsStore.h"
#include "tests/engine/prefs/TempFolder.h"

namespace engine {
namespace {

std::set<int> Threads() {
    std::set<int> ids;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task"))
        ids.insert(std::stoi(entry.path().filename().string()));
    return ids;
}

// The thread's blocked signals, as the kernel reports them.
std::uint64_t Blocked(int thread) {
    std::ifstream status("/proc/self/task/" + std::to_string(thread) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.starts_with("SigBlk:")) return std::stoull(line.substr(7), nullptr, 16);
    ADD_FAILURE() << "no SigBlk for thread " << thread;
    return 0;
}

TEST(ThreadSignals, TheLogsAndTheStoresThreadsLeaveTheStopSignalsToTheMainThread) {
    const std::uint64_t stop = (1ull << (SIGINT - 1)) | (1ull << (SIGTERM - 1)) | (1ull << (SIGHUP - 1));
    const std::set<int> before = Threads();
    test::TempFolder folder;
    Log::Init(folder.Path() / "crewbuild.log", LogLevel::Off);           // the flusher
    auto store = PrefsStore::OpenFile(folder.Path() / "prefs.sqlite3");  // the checkpointer
    ASSERT_TRUE(store);

    int started = 0;
    for (const int thread : Threads()) {
        if (before.contains(thread)) continue;
        ++started;
        EXPECT_EQ(Blocked(thread) & stop, stop) << "thread " << thread;
    }
    EXPECT_EQ(started, 2);
    EXPECT_EQ(Blocked(static_cast<int>(getpid())) & stop, 0u) << "the main thread must still take them";
    store.reset();
    Log::Shutdown();
}

}  // namespace
}  // namespace engine
