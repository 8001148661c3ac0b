// Recording and the outbox lines of the stand-in service clients.
#include "engine/services/CallRecorder.h"

#include <fstream>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/Log.h"

namespace engine::services {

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
    std::string masked(secret);
    const std::size_t shown = masked.size() > 4 ? 4 : 0;
    for (std::size_t i = 0; i + shown < masked.size(); ++i) masked[i] = '*';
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
    calls_.push_back({++lastSequence, service_, std::move(call), std::move(args)});
    const std::filesystem::path path = OutboxPath();
    if (path.empty()) return;
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
    std::ofstream out(path, std::ios::app | std::ios::binary);
    if (out) out << calls_.back().ToLine() << '\n';
    if (!out && !warnedAboutOutbox_) {
        warnedAboutOutbox_ = true;
        Log::Warning("Cannot append to the analytics outbox {}", path.string());
    }
}

}  // namespace engine::services
