// Game-analytics calls as outbox records.
#include "engine/services/RecordingGameAnalytics.h"

namespace engine::services {

// Passes each call to Record under its method name, with enumerations turned into text by ToString
// so that the lines do not depend on enumerator numbers.
RecordingGameAnalytics::RecordingGameAnalytics() : CallRecorder("GameAnalytics") {}

// The record carries no arguments: keys placed in settings stay out of the history and the outbox.
void RecordingGameAnalytics::Initialize() { Record("Initialize", Args()); }

void RecordingGameAnalytics::SubscribeToImpressionData() { Record("SubscribeToImpressionData", Args()); }

void RecordingGameAnalytics::DesignEvent(const std::string& eventName) {
    Record("DesignEvent", Args(eventName));
}

void RecordingGameAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression01) {
    Record("ProgressionEvent", Args(ToString(status), progression01));
}

void RecordingGameAnalytics::ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                              const std::string& progression02) {
    // Both overloads record the same call name and differ in length: Start with "a" gives
    // ["Start", "a"], and adding "b" gives ["Start", "a", "b"].
    Record("ProgressionEvent", Args(ToString(status), progression01, progression02));
}

void RecordingGameAnalytics::AdEvent(AdAction action, AdType type, const std::string& adNetwork,
                                     const std::string& placement) {
    Record("AdEvent", Args(ToString(action), ToString(type), adNetwork, placement));
}

}  // namespace engine::services
