// spdlog behind the engine's log: one terminal sink, an optional file sink, and the capture hooks of tests.
#include "engine/core/Log.h"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <memory>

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
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(file.string(), false);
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
