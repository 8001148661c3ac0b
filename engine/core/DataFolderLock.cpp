// flock rather than fcntl locks: an fcntl lock goes when any descriptor of the file in the process is closed,
// and never stands in the way of the process itself. Close-on-exec, so a link opener started by the game
// cannot keep the folder locked after the game has gone.
#include "engine/core/DataFolderLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace engine {

DataFolderLock DataFolderLock::Take(const std::filesystem::path& folder) {
    const std::filesystem::path file = folder / kFileName;
    int fd = open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    // A read-only folder or file still takes a lock through a descriptor opened for reading.
    if (fd < 0 && (errno == EACCES || errno == EROFS))
        fd = open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0) return {State::Unavailable, -1, std::strerror(errno)};
    if (flock(fd, LOCK_EX | LOCK_NB) == 0) return {State::Held, fd, {}};
    const int error = errno;
    close(fd);
    if (error == EWOULDBLOCK) return {State::InUse, -1, {}};
    return {State::Unavailable, -1, std::strerror(error)};
}

DataFolderLock::DataFolderLock(DataFolderLock&& other) noexcept
    : state_(other.state_), fd_(std::exchange(other.fd_, -1)), why_(std::move(other.why_)) {}

DataFolderLock& DataFolderLock::operator=(DataFolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) close(fd_);
        state_ = other.state_;
        fd_ = std::exchange(other.fd_, -1);
        why_ = std::move(other.why_);
    }
    return *this;
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) close(fd_);  // closing the last descriptor lets the lock go
}

}  // namespace engine
