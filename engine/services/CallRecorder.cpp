// Recording and the outbox lines of the stand-in service clients.
#include "engine/services/CallRecorder.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <mutex>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine::services {

namespace {

// One open outbox for every client: opening and closing the file for each line cost more than the rest
// of a frame. Each line is flushed as it is written, so a killed game keeps what it reported. The file is
// opened again when the data folder changes or the file was moved or deleted under us. A half line at its
// end (a full disk, a crash inside a write) is cut off when it is opened, so the next line starts whole.
class Outbox {
public:
    ~Outbox() { Close(); }

    bool Append(const std::filesystem::path& path, const std::string& line) {
        const std::lock_guard lock(mutex_);
        if (!Current(path) && !Open(path)) return false;
        const bool written = std::fwrite(line.data(), 1, line.size(), file_) == line.size() &&
                             std::fputc('\n', file_) != EOF && std::fflush(file_) == 0;
        if (!written) Close();
        return written;
    }

private:
    bool Current(const std::filesystem::path& path) const {
        if (!file_ || path != path_) return false;
        struct stat now {};
        return ::stat(path.c_str(), &now) == 0 && now.st_dev == device_ && now.st_ino == inode_;
    }

    bool Open(const std::filesystem::path& path) {
        Close();
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        file_ = std::fopen(path.c_str(), "a+e");  // +: read to find a half line; e: not inherited
        struct stat opened {};
        if (!file_ || ::fstat(fileno(file_), &opened) != 0) {
            Close();
            return false;
        }
        if (const std::int64_t cut = DropHalfLine(fileno(file_)); cut > 0)
            Log::Warning("Cut a half line of {} bytes off the end of the analytics outbox {}", cut,
                         path.string());
        path_ = path;
        device_ = opened.st_dev;
        inode_ = opened.st_ino;
        return true;
    }

    void Close() {
        if (file_) std::fclose(file_);
        file_ = nullptr;
        path_.clear();
    }

    std::mutex mutex_;
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

Outbox& SharedOutbox() {
    static Outbox outbox;
    return outbox;
}

}  // namespace

nlohmann::ordered_json RecordedCall::ToJson() const {
    nlohmann::ordered_json line = nlohmann::ordered_json::object();
    line["service"] = service;
    line["call"] = call;
    line["args"] = args;
    return line;
}

std::string RecordedCall::ToLine() const { return CallRecorder::Spaced(ToJson()); }

CallRecorder::CallRecorder(std::string service) : service_(std::move(service)) {}

std::vector<RecordedCall> CallRecorder::CallsOf(std::string_view call) const {
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : calls_)
        if (c.call == call) out.push_back(c);
    return out;
}

std::filesystem::path CallRecorder::OutboxPath() {
    const std::filesystem::path& folder = Application::persistentDataPath();
    if (folder.empty()) return {};
    return folder / "analytics.jsonl";
}

std::string CallRecorder::Mask(std::string_view secret) {
    // Characters, not bytes: a key may hold UTF-8, and a cut through one would leave invalid text.
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < secret.size(); ++i)
        if (i == 0 || (static_cast<unsigned char>(secret[i]) & 0xC0) != 0x80) starts.push_back(i);
    const std::size_t hidden = starts.size() > 4 ? starts.size() - 4 : starts.size();
    std::string masked(hidden, '*');
    if (hidden < starts.size()) masked.append(secret.substr(starts[hidden]));
    return masked;
}

std::string CallRecorder::Spaced(const nlohmann::ordered_json& value) {
    if (value.is_object()) {
        std::string out = "{";
        bool first = true;
        for (const auto& [key, item] : value.items()) {
            if (!first) out += ", ";
            first = false;
            out += nlohmann::ordered_json(key).dump();
            out += ": ";
            out += Spaced(item);
        }
        return out + "}";
    }
    if (value.is_array()) {
        std::string out = "[";
        bool first = true;
        for (const auto& item : value) {
            if (!first) out += ", ";
            first = false;
            out += Spaced(item);
        }
        return out + "]";
    }
    // Invalid UTF-8 in a text is replaced rather than thrown on: the outbox must never stop the game.
    return value.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void CallRecorder::Record(std::string call, nlohmann::ordered_json args) {
    static std::uint64_t lastSequence = 0;
    if (calls_.size() >= kKeptCalls)
        calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(kKeptCalls / 2));
    calls_.push_back({++lastSequence, service_, std::move(call), std::move(args)});
    const std::filesystem::path path = OutboxPath();
    if (path.empty()) return;
    if (!SharedOutbox().Append(path, calls_.back().ToLine()) && !warnedAboutOutbox_) {
        warnedAboutOutbox_ = true;
        Log::Warning("Cannot append to the analytics outbox {}", path.string());
    }
}

}  // namespace engine::services
