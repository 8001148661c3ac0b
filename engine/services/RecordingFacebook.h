// The social-service stand-in: records every call and finishes its start-up at once, calling the completion
// callback inside Initialize. Tests can make that start-up fail.
#pragma once

#include "engine/services/CallRecorder.h"
#include "engine/services/FacebookClient.h"

namespace engine::services {

class RecordingFacebook final : public FacebookClient, public CallRecorder {
public:
    RecordingFacebook();

    void InitializeAdNetwork() override;
    // The callback is not data, so the record holds no arguments.
    void Initialize(std::function<void()> onInitialized) override;
    bool IsInitialized() override;
    void ActivateApp() override;
    void SetAdvertiserTracking(bool enabled) override;
    void SetAdvertiserIdCollection(bool enabled) override;

    ClientSettings& settings() override { return settings_; }

    // What IsInitialized answers once Initialize has run.
    bool initializeSucceeds = true;

private:
    ClientSettings settings_;
    bool initialized_ = false;
};

}  // namespace engine::services
