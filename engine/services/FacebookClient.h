// The social service and its ad network as the SDK reaches them: start-up with a completion callback,
// app activation, the advertiser switches, and the client's own app-id and client-token settings.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine::services {

class FacebookClient {
public:
    struct ClientSettings {
        std::vector<std::string> appIds;
        std::vector<std::string> appLabels;
        std::vector<std::string> clientTokens;
    };

    virtual ~FacebookClient() = default;

    virtual void InitializeAdNetwork() = 0;
    // The callback runs whenever the client has finished starting, possibly inside this call.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual bool IsInitialized() = 0;
    virtual void ActivateApp() = 0;
    virtual void SetAdvertiserTracking(bool enabled) = 0;
    virtual void SetAdvertiserIdCollection(bool enabled) = 0;

    virtual ClientSettings& settings() = 0;
};

}  // namespace engine::services
