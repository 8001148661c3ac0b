// The engine's log: info, warning and error lines to the terminal and to the log file of the data folder.
// Tests hold a LogCapture to read back what was logged.
#pragma once

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error, Off };

namespace Log {

// Adds a file sink beside the terminal; safe to call again with another file.
void Init(const std::filesystem::path& file, LogLevel level = LogLevel::Info);
void SetLevel(LogLevel level);
// Closes the file sink and flushes.
void Shutdown();

void Write(LogLevel level, std::string_view message);
// Outside text as a log line shows it: control characters and bytes that are not UTF-8 escaped, cut to a
// line's length. Also for what goes to the terminal before the log is open.
std::string Printable(std::string_view text);

inline void Info(std::string_view message) { Write(LogLevel::Info, message); }
inline void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
inline void Error(std::string_view message) { Write(LogLevel::Error, message); }

template <class... A>
void Info(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Warning(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...));
}
template <class... A>
void Error(fmt::format_string<A...> f, A&&... a) {
    Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...));
}

}  // namespace Log

// Cuts a file of lines back to its last whole line (one with none becomes empty): what a full disk, a power
// cut or an older build left half written at its end. Returns the bytes cut, or -1 when it could not.
std::int64_t DropHalfLine(int fd);

// Records every message logged while it lives, as the caller passed it (the sinks show it with its control
// characters escaped and cut to 2 KiB), and still lets them through to the sinks.
class LogCapture {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Line>& Lines() const { return lines_; }
    int Count(LogLevel level) const;
    bool Contains(std::string_view fragment) const;
    void Clear() { lines_.clear(); }
    void Record(LogLevel level, std::string_view text) { lines_.push_back({level, std::string(text)}); }

private:
    std::vector<Line> lines_;
};

}  // namespace engine
