// The cloud-analytics reporter: its milestone operations are empty, so that service receives nothing.
#pragma once

namespace QuillarySDK {

class FirebaseEvents {
public:
    FirebaseEvents() = delete;

    static void NotifyLevelCompleted(int value) {}
    static void InterstitialAdSucceeded(int value) {}
    static void RewardedAdSucceeded(int value) {}

private:
    static constexpr int _maxNotifyLevel = 20;
    static constexpr int _maxInterstitialCount = 15;
    static constexpr int _maxRewardedCount = 10;

    static bool IsShouldNotify(int value, int max) { return value % 5 == 0 && value <= max; }
};

}  // namespace QuillarySDK
