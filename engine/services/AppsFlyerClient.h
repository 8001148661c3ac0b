// The attribution service as the SDK reaches it: a debug switch, start-up with a developer key and an app
// id, and named events with a map of text to text.
#pragma once

#include <map>
#include <string>

namespace engine::services {

class AppsFlyerClient {
public:
    using Values = std::map<std::string, std::string>;

    virtual ~AppsFlyerClient() = default;

    virtual void SetDebug(bool value) = 0;
    virtual void Initialize(const std::string& devKey, const std::string& appId) = 0;
    virtual void Start() = 0;
    virtual void SendEvent(const std::string& eventName, const Values& values) = 0;
};

}  // namespace engine::services
