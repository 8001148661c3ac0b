// The app-metrics reporter: level start and completion with the level parameters, the ad reports with their
// placement, and the banner report. Every event is flushed at once and logged.
#pragma once

#include <optional>
#include <string>

#include "engine/services/AppMetricaClient.h"

namespace QuillarySDK {

class AppMetricaEvents {
public:
    AppMetricaEvents() = delete;

    static constexpr const char* LEVEL_START = "game_start_level";
    static constexpr const char* LEVEL_FINISH = "game_complete_level";
    static constexpr const char* LEVEL_FAIL = "game_fail_level";
    static constexpr const char* INTERSTITIAL_START = "ad_interstitial_start";
    static constexpr const char* INTERSTITIAL_COMPLETED = "ad_interstitial_complete";
    static constexpr const char* INTERSTITIAL_CLOSED = "ad_interstitial_close";
    static constexpr const char* INTERSTITIAL_FAIL = "ad_interstitial_fail";
    static constexpr const char* INTERSTITIAL_PAY = "ad_interstitial_pay";
    static constexpr const char* REWARDED_START = "ad_rewarded_start";
    static constexpr const char* REWARDED_COMPLETED = "ad_rewarded_complete";
    static constexpr const char* REWARDED_FAIL = "ad_rewarded_fail";
    static constexpr const char* BANNER_SHOW = "ad_banner_show";
    static constexpr const char* PLACEMENT = "placement";
    static constexpr const char* IRONSOURCE_ERROR_CODE = "ironsrc_err_code";
    static constexpr const char* SPACE = "__";

    using Parameters = engine::services::EventParameters;

    // Absent until the first banner-loaded notification. An ad network's collector would fill it; there is
    // none, so only tests do.
    static inline std::optional<Parameters> _bannerData;

    static void NotifyLevelStart(int value, const Parameters& data);
    static void NotifyLevelCompleted(int value, bool completed, const Parameters& data);
    static void BannerAdScreenLoaded();
    static void SubmitBannerReport();
    static void InterstitialAdOpened();
    static void InterstitialAdClosedEvent();
    static void InterstitialAdSucceeded();
    static void InterstitialAdPayedEvent();
    static void RewardedAdOpened();
    static void RewardedAdSucceeded();
    static void InterstitialAdShowFailed() {}
    static void RewardedAdShowFailed() {}

private:
    static void SendReportEvent(const std::string& message, const Parameters& properties);
    // {"level_number": value} and then the caller's entries whose keys it does not hold yet.
    static Parameters LevelParameters(int value, const Parameters& data, const char* operation);
    static void SendAdEvent(const char* eventName, const std::string& placement, const char* logPrefix);
    static void CollectBannerData() {}
};

}  // namespace QuillarySDK
