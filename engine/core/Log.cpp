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

#include "engine/core/ThreadSignals.h"

namespace engine {
namespace {

// A message as the sinks show it. Messages carry outside text (stored keys and values, file names, asset,
// script and SQLite texts): a newline in one would write a line of its own into the file, an escape byte
// would drive the terminal. So control characters (C0, DEL and C1) and bytes that are not UTF-8 are shown
// escaped, and a message is cut to kMaxMessage bytes, which with the file's stamp keeps every line within
// 2 KiB and so well inside a page of the file.
constexpr std::size_t kMaxMessage = 2000;
constexpr std::size_t kCutRoom = 40;  // "… N more bytes"

bool Plain(std::string_view message) {
    if (message.size() > kMaxMessage) return false;
    for (const char c : message) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte >= 0x7f) return false;
    }
    return true;
}

// The length of the well-formed UTF-8 sequence at `at`, 0 when there is none.
std::size_t Utf8Length(std::string_view text, std::size_t at) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(at);
    std::size_t length = 0;
    unsigned low = 0x80, high = 0xbf;  // the second byte's range, narrower after some leads
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        if (lead == 0xe0) low = 0xa0;   // overlong
        if (lead == 0xed) high = 0x9f;  // surrogates
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        if (lead == 0xf0) low = 0x90;
        if (lead == 0xf4) high = 0x8f;  // past U+10FFFF
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    if (byte(at + 1) < low || byte(at + 1) > high) return 0;
    for (std::size_t i = 2; i < length; ++i)
        if ((byte(at + i) & 0xc0) != 0x80) return 0;
    return length;
}

std::string Shown(std::string_view message) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(std::min(message.size(), kMaxMessage) + 8);
    const auto escaped = [&](const char* prefix, unsigned byte) {
        out += prefix;
        out += kHex[byte >> 4];
        out += kHex[byte & 0xf];
    };
    // Where a cut would go: after the last whole character that leaves room to say what was cut.
    std::size_t keptSize = 0, keptFrom = 0;
    for (std::size_t at = 0; at < message.size();) {
        const auto byte = static_cast<unsigned char>(message[at]);
        std::size_t length = 1;
        if (byte == '\n') {
            out += "\\n";
        } else if (byte == '\r') {
            out += "\\r";
        } else if (byte == '\t') {
            out += "\\t";
        } else if (byte < 0x20 || byte == 0x7f) {
            escaped("\\x", byte);
        } else if (byte < 0x80) {
            out += static_cast<char>(byte);
        } else if (length = Utf8Length(message, at); length == 0) {
            escaped("\\x", byte);
            length = 1;
        } else if (byte == 0xc2 && static_cast<unsigned char>(message[at + 1]) < 0xa0) {
            escaped("\\u00", static_cast<unsigned char>(message[at + 1]));  // U+0080..U+009F
        } else {
            out.append(message, at, length);
        }
        at += length;
        if (out.size() <= kMaxMessage - kCutRoom) {
            keptSize = out.size();
            keptFrom = at;
        }
        if (out.size() > kMaxMessage) {
            out.resize(keptSize);
            out += fmt::format("… {} more bytes", message.size() - keptFrom);
            return out;
        }
    }
    return out;
}

std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}

spdlog::level::level_enum ToSpd(LogLevel level) {
    switch (level) {
        case LogLevel::Info:
            return spdlog::level::info;
        case LogLevel::Warning:
            return spdlog::level::warn;
        case LogLevel::Error:
            return spdlog::level::err;
        case LogLevel::Off:
            return spdlog::level::off;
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
        DropHalfLine(fd_);
        flusher_ = StartThread([this] { FlushEverySecond(); });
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

std::int64_t DropHalfLine(int fd) {
    const off_t size = ::lseek(fd, 0, SEEK_END);
    if (size < 0) return -1;
    off_t end = size;
    char buffer[4096];
    while (end > 0) {
        const off_t from =
            end > static_cast<off_t>(sizeof buffer) ? end - static_cast<off_t>(sizeof buffer) : 0;
        const ssize_t n = ::pread(fd, buffer, static_cast<std::size_t>(end - from), from);
        if (n <= 0) return -1;
        for (ssize_t i = n - 1; i >= 0; --i) {
            if (buffer[i] != '\n') continue;
            const off_t keep = from + i + 1;
            if (keep == size) return 0;
            return ::ftruncate(fd, keep) == 0 ? size - keep : -1;
        }
        end = from;
    }
    return ::ftruncate(fd, 0) == 0 ? size : -1;  // no whole line at all
}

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
        Write(LogLevel::Error, fmt::format("cannot open the log file {}: {}", file.string(), e.what()));
    }
    SetLevel(level);
}

void SetLevel(LogLevel level) { Logger()->set_level(ToSpd(level)); }

void Shutdown() {
    Logger()->flush();
    DropFileSink();
}

std::string Printable(std::string_view text) { return Plain(text) ? std::string(text) : Shown(text); }

void Write(LogLevel level, std::string_view message) {
    for (LogCapture* capture : Captures()) capture->Record(level, message);
    if (!Logger()->should_log(ToSpd(level))) return;  // below the level: not worth escaping
    if (Plain(message))
        Logger()->log(ToSpd(level), "{}", message);
    else
        Logger()->log(ToSpd(level), "{}", Shown(message));
}

}  // namespace Log

LogCapture::LogCapture() { Captures().push_back(this); }

LogCapture::~LogCapture() {
    auto& captures = Captures();
    captures.erase(std::remove(captures.begin(), captures.end(), this), captures.end());
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(lines_.begin(), lines_.end(), [&](const Line& l) { return l.level == level; }));
}

bool LogCapture::Contains(std::string_view fragment) const {
    return std::any_of(lines_.begin(), lines_.end(),
                       [&](const Line& l) { return l.text.find(fragment) != std::string::npos; });
}

}  // namespace engine
