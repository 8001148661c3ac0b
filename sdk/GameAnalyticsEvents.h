// The analytics reporter of ad moments: one ad event (action, type, network, placement) and one log line
// each.
#pragma once

namespace QuillarySDK {

class GameAnalyticsEvents {
public:
    GameAnalyticsEvents() = delete;

    static void InterstitialAdClickedEvent();
    static void RewardedVideoAdClickedEvent();
    static void InterstitialAdShowSucceededEvent();
    static void RewardedVideoAdRewardedEvent();
    static void RewardedVideoAdClosedEvent();
};

}  // namespace QuillarySDK
