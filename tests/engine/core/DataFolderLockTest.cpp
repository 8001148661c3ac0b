// One game per data folder: a second taker is refused while the first lives, never after it died, and
// folders where no lock can be had are said to be so rather than refused.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>

#include "engine/core/DataFolderLock.h"
#include "tests/engine/prefs/TempFolder.h"

extern char** environ;

namespace engine {
namespace {

namespace fs = std::filesystem;
using State = DataFolderLock::State;

// What a Take in another process gets: the exit code carries the state.
State TakeInChild(const fs::path& folder) {
    pid_t child = fork();
    if (child == 0) _exit(static_cast<int>(DataFolderLock::Take(folder).state()));
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? static_cast<State>(WEXITSTATUS(status)) : State::Unavailable;
}

TEST(DataFolderLock, ASecondTakerIsRefusedWhileTheFirstHoldsIt) {
    test::TempFolder folder;
    {
        DataFolderLock first = DataFolderLock::Take(folder.Path());
        ASSERT_EQ(first.state(), State::Held) << first.why();
        EXPECT_EQ(TakeInChild(folder.Path()), State::InUse);
        EXPECT_EQ(DataFolderLock::Take(folder.Path()).state(), State::InUse) << "in the same process too";
        EXPECT_EQ(fs::file_size(folder.Path() / DataFolderLock::kFileName), 0u) << "the lock writes nothing";
    }
    EXPECT_EQ(TakeInChild(folder.Path()), State::Held) << "let go with its holder";
}

TEST(DataFolderLock, AKilledHolderNeverBlocksTheNextStart) {
    test::TempFolder folder;
    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        DataFolderLock lock = DataFolderLock::Take(folder.Path());
        const char held = lock.state() == State::Held ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    close(ready[0]);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(DataFolderLock::Take(folder.Path()).state(), State::InUse);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    EXPECT_EQ(DataFolderLock::Take(folder.Path()).state(), State::Held);
}

// A link opener the game starts lives on after it: it must not inherit the lock.
TEST(DataFolderLock, AProgramTheGameStartsDoesNotKeepTheLock) {
    test::TempFolder folder;
    pid_t opener = 0;
    {
        DataFolderLock lock = DataFolderLock::Take(folder.Path());
        ASSERT_EQ(lock.state(), State::Held);
        char sh[] = "/bin/sh", c[] = "-c", script[] = "sleep 5";
        char* argv[] = {sh, c, script, nullptr};
        ASSERT_EQ(posix_spawn(&opener, "/bin/sh", nullptr, nullptr, argv, environ), 0);
    }
    EXPECT_EQ(DataFolderLock::Take(folder.Path()).state(), State::Held);
    kill(opener, SIGKILL);
    waitpid(opener, nullptr, 0);
}

// A read-only folder still locks through a lock file a run before left; with none there, nothing is held,
// and neither could another game hold it.
TEST(DataFolderLock, AReadOnlyFolderLocksWhenItHasALockFileAndIsUnavailableWhenNot) {
    for (const bool lockFileLeft : {true, false}) {
        SCOPED_TRACE(lockFileLeft);
        test::TempFolder folder;
        if (lockFileLeft) DataFolderLock::Take(folder.Path());
        fs::permissions(folder.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                           fs::perms::group_exec | fs::perms::others_read |
                                           fs::perms::others_exec);
        if (lockFileLeft)
            fs::permissions(folder.Path() / DataFolderLock::kFileName,
                            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
        const State expected = lockFileLeft ? State::Held : State::Unavailable;
        EXPECT_EQ(test::AsUnprivileged([&] {
                      DataFolderLock lock = DataFolderLock::Take(folder.Path());
                      if (lock.state() != expected) return 1;
                      if (expected == State::Unavailable && lock.why().empty()) return 2;
                      return 0;
                  }),
                  0);
        fs::permissions(folder.Path(), fs::perms::owner_all);
    }
    EXPECT_EQ(DataFolderLock::Take("/nonexistent/crewbuild-data").state(), State::Unavailable);
}

}  // namespace
}  // namespace engine
