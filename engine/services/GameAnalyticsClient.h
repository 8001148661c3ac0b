// The game-analytics service as the SDK reaches it: start-up, design, progression and ad events, and the
// client's own per-platform key settings. The service itself is absent; Clients hands out a stand-in.
#pragma once

#include <string>
#include <vector>

namespace engine::services {

class GameAnalyticsClient {
public:
    enum class ProgressionStatus { Start, Complete };
    enum class AdAction { Clicked, Show, RewardReceived };
    enum class AdType { RewardedVideo, Interstitial };

    // One platform's keys in the client's own settings.
    struct PlatformKeys {
        std::string platform;
        std::string gameKey;
        std::string secretKey;
    };
    struct ClientSettings {
        std::vector<PlatformKeys> platforms;
    };

    virtual ~GameAnalyticsClient() = default;

    // Takes its keys from its own settings.
    virtual void Initialize() = 0;
    // Forwards the ad mediation's impression data as ad revenue.
    virtual void SubscribeToImpressionData() = 0;
    virtual void DesignEvent(const std::string& eventName) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01) = 0;
    virtual void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                                  const std::string& progression02) = 0;
    virtual void AdEvent(AdAction action, AdType type, const std::string& adNetwork,
                         const std::string& placement) = 0;

    virtual ClientSettings& settings() = 0;
};

const char* ToString(GameAnalyticsClient::ProgressionStatus status);
const char* ToString(GameAnalyticsClient::AdAction action);
const char* ToString(GameAnalyticsClient::AdType type);

}  // namespace engine::services
