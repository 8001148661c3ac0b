// The app-metrics stand-in: records every call; the API key only masked.
#pragma once

#include "engine/services/AppMetricaClient.h"
#include "engine/services/CallRecorder.h"

namespace engine::services {

class RecordingAppMetrica final : public AppMetricaClient, public CallRecorder {
public:
    RecordingAppMetrica();

    void Initialize(const std::string& apiKey) override;
    void ReportEvent(const std::string& eventName) override;
    void ReportEvent(const std::string& eventName, const EventParameters& parameters) override;
    void SendBufferedEvents() override;
};

}  // namespace engine::services
