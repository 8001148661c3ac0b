// The attribution stand-in: records every call; the developer key only masked.
#pragma once

#include "engine/services/AppsFlyerClient.h"
#include "engine/services/CallRecorder.h"

namespace engine::services {

class RecordingAppsFlyer final : public AppsFlyerClient, public CallRecorder {
public:
    RecordingAppsFlyer();

    void SetDebug(bool value) override;
    void Initialize(const std::string& devKey, const std::string& appId) override;
    void Start() override;
    void SendEvent(const std::string& eventName, const Values& values) override;
};

}  // namespace engine::services
