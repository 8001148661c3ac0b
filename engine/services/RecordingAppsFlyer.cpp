// Attribution calls as outbox records.
#include "engine/services/RecordingAppsFlyer.h"

namespace engine::services {

// Each override packs its arguments in parameter order and hands them to Record, which stores them
// and appends the outbox line.
RecordingAppsFlyer::RecordingAppsFlyer() : CallRecorder("AppsFlyer") {}

void RecordingAppsFlyer::SetDebug(bool value) { Record("SetDebug", Args(value)); }

void RecordingAppsFlyer::Initialize(const std::string& devKey, const std::string& appId) {
    Record("Initialize", Args(Mask(devKey), appId));
}

void RecordingAppsFlyer::Start() { Record("Start", Args()); }

void RecordingAppsFlyer::SendEvent(const std::string& eventName, const Values& values) {
    // Starting from an object instead of a default null value makes empty values come out as {}
    // and not null.
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) map[key] = value;
    Record("SendEvent", Args(eventName, std::move(map)));
}

}  // namespace engine::services
