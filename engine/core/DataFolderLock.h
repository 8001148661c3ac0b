// One game at a time on a data folder: an advisory lock on DIR/crewbuild.lock, held for the whole run. The
// system lets go of it with the process, so a killed run never blocks the next start.
#pragma once

#include <filesystem>
#include <string>

namespace engine {

class DataFolderLock {
public:
    enum class State {
        Held,         // ours until this object goes
        InUse,        // another process holds it
        Unavailable,  // no lock file could be opened or locked here (why() says why); nothing is held
    };

    // Never waits. Writes nothing but the empty lock file, and that only when there is none yet.
    static DataFolderLock Take(const std::filesystem::path& folder);

    DataFolderLock(DataFolderLock&& other) noexcept;
    DataFolderLock& operator=(DataFolderLock&& other) noexcept;
    ~DataFolderLock();

    State state() const { return state_; }
    const std::string& why() const { return why_; }
    static constexpr const char* kFileName = "crewbuild.lock";

private:
    DataFolderLock(State state, int fd, std::string why) : state_(state), fd_(fd), why_(std::move(why)) {}
    State state_;
    int fd_;
    std::string why_;
};

}  // namespace engine
