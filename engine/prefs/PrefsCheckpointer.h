// Folds the preferences' write-ahead log back into the file on a thread of its own, so that no frame waits
// for the copy or the disk sync it ends with.
#pragma once

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

struct sqlite3;

namespace engine {

class PrefsCheckpointer {
public:
    explicit PrefsCheckpointer(std::filesystem::path file);
    // Lets a checkpoint under way finish, then stops the thread.
    ~PrefsCheckpointer();
    PrefsCheckpointer(const PrefsCheckpointer&) = delete;
    PrefsCheckpointer& operator=(const PrefsCheckpointer&) = delete;

    // Asks for a checkpoint and returns at once; requests made while one runs fold into the next.
    void Request();
    // Checkpoints completed so far (tests, benchmarks).
    int Completed() const;
    // A checkpoint is asked for or under way: a commit now would meet it in SQLite's locks.
    bool Busy() const { return busy_.load(std::memory_order_acquire); }
    // Returns once no checkpoint is asked for or under way.
    void WaitIdle();

private:
    void Run();
    static void Rewind(sqlite3* db);

    const std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    int completed_ = 0;
    std::atomic<bool> busy_ = false;
    std::thread thread_;
};

}  // namespace engine
