// spdlog behind the engine's log: one terminal sink, an optional file sink, and the capture hooks of tests.
#include "engine/core/Log.h"

#include <fcntl.h>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {
namespace {

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info: return spdlog::level::info;
        case LogLevel::Warning: return spdlog::level::warn;
        case LogLevel::Error: return spdlog::level::err;
        case LogLevel::Off: return spdlog::level::off;
    }
    return spdlog::level::info;
}

// The log file takes whole lines only, each batch in one write: warnings and errors at once, other lines
// gathered and written within a second. A killed run leaves no half line: the kernel can stop a killed
// process's write only where it moves on to the next page of the file, so no line is let straddle a page
// (the line before it takes trailing spaces up to the page's end instead). A half line left by anything else
// is cut off when the log is next opened.
class LineFileSink final : public spdlog::sinks::base_sink<std::mutex> {
public:
    explicit LineFileSink(const std::filesystem::path& file)
        : fd_(::open(file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644)),
          padFd_(::open(file.c_str(), O_RDWR | O_CLOEXEC)) {
        if (fd_ < 0) throw spdlog::spdlog_ex("cannot open " + file.string() + ": " + std::strerror(errno));
        DropHalfLine();
        flusher_ = std::thread([this] { FlushEverySecond(); });
    }
    ~LineFileSink() override {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_one();
        flusher_.join();
        std::lock_guard lock(mutex_);
        WritePending();
        ::close(fd_);
        if (padFd_ >= 0) ::close(padFd_);
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        spdlog::memory_buf_t line;
        formatter_->format(msg, line);
        pending_.append(line.data(), line.size());
        if (msg.level >= spdlog::level::warn || pending_.size() >= kMaxPending) WritePending();
    }
    void flush_() override { WritePending(); }

private:
    static constexpr std::size_t kMaxPending = 16 * 1024;
    static constexpr std::size_t kPage = 4096;

    // Anything else that cut a line short (a full disk, an older build, a power cut): cut the file back to
    // its last whole line.
    void DropHalfLine() {
        off_t end = ::lseek(fd_, 0, SEEK_END);
        char buffer[4096];
        while (end > 0) {
            const off_t from = end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
            const ssize_t n = ::pread(fd_, buffer, static_cast<std::size_t>(end - from), from);
            if (n <= 0) return;
            for (ssize_t i = n - 1; i >= 0; --i) {
                if (buffer[i] == '\n') {
                    const off_t keep = from + i + 1;
                    if (keep != ::lseek(fd_, 0, SEEK_END) && ::ftruncate(fd_, keep) != 0) return;
                    return;
                }
            }
            end = from;
        }
        if (::ftruncate(fd_, 0) != 0) return;  // no whole line at all
    }

    // The pending lines laid out from `offset` so that each one that fits in a page lies inside one: a
    // line that would cross a page boundary starts on the next page, and the line before it grows trailing
    // spaces to fill the gap. When that line is already in the file, `tailGap` says how far to grow it.
    std::string LaidOut(std::uint64_t offset, bool mayGrowTail, std::size_t& tailGap) const {
        std::string out;
        out.reserve(pending_.size() + kPage);
        tailGap = 0;
        std::size_t start = 0;
        while (start < pending_.size()) {
            const std::size_t newline = pending_.find('\n', start);
            const std::size_t end = newline == std::string::npos ? pending_.size() : newline + 1;
            const std::size_t length = end - start;
            const std::size_t inPage = (offset + tailGap + out.size()) % kPage;
            if (inPage != 0 && inPage + length > kPage && length <= kPage) {
                const std::size_t gap = kPage - inPage;
                if (!out.empty())
                    out.insert(out.size() - 1, gap, ' ');
                else if (offset > 0 && mayGrowTail)
                    tailGap = gap;
            }
            out.append(pending_, start, length);
            start = end;
        }
        return out;
    }

    // Turns the file's last newline into spaces up to the page's end and a newline there: one write inside
    // one page, which a kill cannot cut.
    bool GrowLastLine(std::uint64_t size, std::size_t gap) {
        if (padFd_ < 0) return false;
        char last = 0;
        if (::pread(padFd_, &last, 1, static_cast<off_t>(size - 1)) != 1 || last != '\n') return false;
        std::string fill(gap, ' ');
        fill.push_back('\n');
        return ::pwrite(padFd_, fill.data(), fill.size(), static_cast<off_t>(size - 1)) ==
               static_cast<ssize_t>(fill.size());
    }

    void WritePending() {
        if (pending_.empty()) return;
        const off_t end = ::lseek(fd_, 0, SEEK_END);
        const std::uint64_t size = end < 0 ? 0 : static_cast<std::uint64_t>(end);
        std::size_t tailGap = 0;
        std::string out = LaidOut(size, true, tailGap);
        // Not grown (another writer's tail, a read-only moment): only the first line stays at risk.
        if (tailGap > 0 && !GrowLastLine(size, tailGap)) out = LaidOut(size, false, tailGap);
        const char* p = out.data();
        std::size_t left = out.size();
        while (left > 0) {
            const ssize_t n = ::write(fd_, p, left);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;  // a full disk loses these lines, not the game
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        pending_.clear();
    }

    void FlushEverySecond() {
        std::unique_lock lock(mutex_);
        while (!stopping_) {
            wake_.wait_for(lock, std::chrono::seconds(1), [this] { return stopping_; });
            WritePending();
        }
    }

    int fd_;
    int padFd_;  // not appending: grows the file's last line in place
    std::string pending_;
    bool stopping_ = false;
    std::condition_variable wake_;
    std::thread flusher_;
};

std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto console = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto l = std::make_shared<spdlog::logger>("crewbuild", console);
        l->set_pattern("[%H:%M:%S.%f] [%^%l%$] %v");
        l->set_level(spdlog::level::info);
        l->flush_on(spdlog::level::warn);
        return l;
    }();
    return logger;
}

std::shared_ptr<spdlog::sinks::sink>& FileSink() {
    static std::shared_ptr<spdlog::sinks::sink> sink;
    return sink;
}

void DropFileSink() {
    auto& sink = FileSink();
    if (!sink) return;
    auto& sinks = Logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    sink.reset();
}

}  // namespace

namespace Log {

void Init(const std::filesystem::path& file, LogLevel level) {
    DropFileSink();
    try {
        std::filesystem::create_directories(file.parent_path());
        auto sink = std::make_shared<LineFileSink>(file);
        sink->set_pattern("[%Y-%m-%d %H:%M:%S.%f] [%l] %v");
        FileSink() = sink;
        Logger()->sinks().push_back(sink);
    } catch (const std::exception& e) {
        Logger()->error("cannot open the log file {}: {}", file.string(), e.what());
    }
    SetLevel(level);
}

void SetLevel(LogLevel level) { Logger()->set_level(ToSpd(level)); }

void Shutdown() {
    Logger()->flush();
    DropFileSink();
}

void Write(LogLevel level, std::string_view message) {
    for (LogCapture* capture : Captures()) capture->Record(level, message);
    Logger()->log(ToSpd(level), "{}", message);
}

}  // namespace Log

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
