// Folds the preferences' write-ahead log back into the file on a thread of its own, so that no frame waits
// for the copy or the disk sync it ends with.
#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <thread>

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

private:
    void Run();

    const std::filesystem::path file_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    bool requested_ = false;
    bool stopping_ = false;
    int completed_ = 0;
    std::thread thread_;
};

}  // namespace engine
