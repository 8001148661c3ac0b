// The attribution reporter: level milestones (5, 10, 15, 20) and ad-count milestones, while the service is
// switched on in the settings.
#pragma once

namespace QuillarySDK {

class AppsFlyerEvents {
public:
    AppsFlyerEvents() = delete;

    static void NotifyLevelCompleted(int value);
    static void InterstitialAdSucceeded(int value);
    static void RewardedAdSucceeded(int value);

private:
    static constexpr int _maxNotifyLevel = 20;
    static constexpr int _maxInterstitialCount = 15;
    static constexpr int _maxRewardedCount = 10;

    static bool IsServiceOn();
    static bool IsShouldNotify(int value, int max);
    // stem + value in decimal, with an empty map; then the log line.
    static void SendMilestone(const char* stem, int value);
};

}  // namespace QuillarySDK
