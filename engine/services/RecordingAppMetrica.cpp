// App-metrics calls as outbox records.
#include "engine/services/RecordingAppMetrica.h"

namespace engine::services {

// Turns each client call into one CallRecorder record, masking the key before it reaches memory or
// the outbox.
RecordingAppMetrica::RecordingAppMetrica() : CallRecorder("AppMetrica") {}

void RecordingAppMetrica::Initialize(const std::string& apiKey) { Record("Initialize", Args(Mask(apiKey))); }

void RecordingAppMetrica::ReportEvent(const std::string& eventName) {
    Record("ReportEvent", Args(eventName));
}

void RecordingAppMetrica::ReportEvent(const std::string& eventName, const EventParameters& parameters) {
    // Shares its call name with the one-argument overload, so CallsOf returns both; two entries in
    // args mark this one.
    Record("ReportEvent", Args(eventName, parameters));
}

void RecordingAppMetrica::SendBufferedEvents() { Record("SendBufferedEvents", Args()); }

}  // namespace engine::services
