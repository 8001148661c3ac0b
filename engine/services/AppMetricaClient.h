// The app-metrics service as the SDK reaches it: start with an API key, report named events with or without
// a parameter map, and send the buffered events at once.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace engine::services {

// A parameter map as the service takes it: text keys in insertion order, numbers, texts or nested maps.
using EventParameters = nlohmann::ordered_json;

class AppMetricaClient {
public:
    virtual ~AppMetricaClient() = default;

    virtual void Initialize(const std::string& apiKey) = 0;
    virtual void ReportEvent(const std::string& eventName) = 0;
    virtual void ReportEvent(const std::string& eventName, const EventParameters& parameters) = 0;
    virtual void SendBufferedEvents() = 0;
};

}  // namespace engine::services
