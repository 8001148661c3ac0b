// Social-service calls as outbox records.
#include "engine/services/RecordingFacebook.h"

namespace engine::services {

// Each call becomes a record first and then, for start-up, a change of the state that
// IsInitialized reports.
RecordingFacebook::RecordingFacebook() : CallRecorder("Facebook") {}

void RecordingFacebook::InitializeAdNetwork() { Record("InitializeAdNetwork", Args()); }

void RecordingFacebook::Initialize(std::function<void()> onInitialized) {
    Record("Initialize", Args());
    // Set before the callback runs, so a callback that asks IsInitialized sees the outcome; it is
    // called even when initializeSucceeds is false.
    initialized_ = initializeSucceeds;
    if (onInitialized) onInitialized();
}

bool RecordingFacebook::IsInitialized() {
    // The query is recorded too, so polling adds one record each time.
    Record("IsInitialized", Args());
    return initialized_;
}

void RecordingFacebook::ActivateApp() { Record("ActivateApp", Args()); }

void RecordingFacebook::SetAdvertiserTracking(bool enabled) {
    Record("SetAdvertiserTracking", Args(enabled));
}

void RecordingFacebook::SetAdvertiserIdCollection(bool enabled) {
    Record("SetAdvertiserIdCollection", Args(enabled));
}

}  // namespace engine::services
