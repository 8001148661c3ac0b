// The publisher SDK's facade: it survives scene loads, starts the analytics, attribution and social services
// in a fixed order behind the consent gate, raises OnInitialized once, forwards level start and completion to
// the service reporters, and writes the SDK's time-stamped log lines.
#pragma once

#include <chrono>
#include <functional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Template.h"
#include "engine/events/Callback.h"
#include "engine/services/AppMetricaClient.h"

namespace QuillarySDK {

class Settings;

class Quillary : public engine::Behaviour {
public:
    enum class AdType { Banner = 0, RewardedVideo = 1, Interstitial = 2 };

    // A guarded event: anyone subscribes and unsubscribes, only the facade raises it.
    class AdEvent {
    public:
        using Token = engine::Callback<AdType>::Token;
        Token Add(std::function<void(AdType)> handler) { return handlers_.Add(std::move(handler)); }
        bool Remove(Token token) { return handlers_.Remove(token); }

    private:
        friend class Quillary;
        void Raise(AdType type) const {
            if (!handlers_.Empty()) handlers_.Invoke(type);
        }
        engine::Callback<AdType> handlers_;
    };

    static constexpr const char* GDPR_KEY = "QuillaryGDPR";
    static constexpr const char* QUILLARY_SETTINGS = "Settings";
    static constexpr const char* QUILLARY_LOG = " Quillary: ";
    static constexpr int BANNER_REPORT_TIME = 300;
    static constexpr const char* SDK_VERSION = "1.6.6";
    static constexpr const char* REWARDED_VIDEO_COUNT = "Quillary.RewardedVideoCount";
    static constexpr const char* FACEBOOK_ID_INFO = "Facebook App ID";
    static constexpr const char* FACEBOOK_CLIENT_TOKEN = "Facebook Client Token";
    static constexpr const char* RESOURCES_PATH = "/Quillary/Resources";

    // The captured log; nothing fills it or raises OnLogMessage.
    static inline engine::Callback<> OnLogMessage;

    // The consent popup, carrying a QuillaryPrivatePolicy; set in content.
    engine::Ref<engine::Template> _privatePolicy;

    // Raised once, at the end of the start-up.
    static inline engine::Callback<> OnInitialized;

    // Ad part. No ad network is attached: a show request only records its placement, no ad is ever
    // available, the banner controls do nothing and nothing raises these events.
    static inline AdEvent OnAdLoaded;
    static inline AdEvent OnAdShowed;
    static inline AdEvent OnAdClosed;
    static inline AdEvent OnAdClicked;
    static constexpr const char* UNKNOWN_PLACEMENT = "Unknown";
    // Placements of the last show requests, which the service reporters read.
    static inline std::string RewardPlacement = "";
    static inline std::string InterstitialPlacement = "";
    static inline std::string BannerPlacement = "";
    static constexpr const char* AF_LEVEL_ACHIEVED = "af_level_achieved";
    static constexpr const char* AF_AD_INTERSTITIAL = "af_ad_interstitial";
    static constexpr const char* AF_AD_REWARD = "af_ad_reward";
    static constexpr const char* INTERSTITIAL_VIDEO_COUNT = "Quillary.InterstitialVideoCount";

    static void ShowRewardVideo(const std::string& value) { RewardPlacement = value; }
    static void ShowInterstitialVideo(const std::string& value) { InterstitialPlacement = value; }
    static bool IsAdAvailable(AdType adType) { return false; }
    static void LoadBanner() {}
    static void DisplayBanner() {}
    static void HideBanner() {}
    static void DestroyBanner() {}

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Null while the asset is missing; looked for again on the next use.
    static QuillarySDK::Settings* Settings();

    // True from the moment a live facade raised OnInitialized, so an integration that arrives later knows.
    static bool IsInitialized() { return _isInitialized; }

    static void NotifyLevelStart(int value, const engine::services::EventParameters& data = nullptr);
    static void NotifyLevelCompleted(int value, bool completed,
                                     const engine::services::EventParameters& data = nullptr);

    static void LogInfo(const std::string& value);
    static void LogWarning(const std::string& value);
    static void LogError(const std::string& value);
    static const std::string& LOG() { return _log; }
    static void CleanLog() { _log.clear(); }

    static std::string GetSdkVersion() { return SDK_VERSION; }
    static void SetGdprKey(int value);
    static std::string GetPrivatePolicyLink();
    bool IsDebug() const;

    void InitAppsflyer();
    void InitCrashlytics() {}
    void RequestAttAuthorization() {}

    // The clock of the log's time stamps: local wall time. Tests pin it; an empty function restores the
    // system's clock.
    using LocalClock = std::function<std::chrono::local_time<std::chrono::microseconds>()>;
    static void SetLogClock(LocalClock clock);

private:
    friend struct QuillaryAdNetworkPeer;  // tests stand in for the ad network

    static inline std::string _log;
    static inline bool isBannerLoaded = false;
    [[maybe_unused]] int _maxLength = 5000;  // declared limit of the captured log; not used
    static inline engine::Ref<QuillarySDK::Settings> _settings;
    static inline bool _isInitialized = false;

    engine::Routine Initialize();
    void InitMetrica();
    void InitAnalytics();
    engine::Routine BannerReportTimer();
    void InitFacebook();
    static void SetFBAdvertiserTracking(bool value);
    void InitGameAnalytics();

    // What an ad network would call back; nothing here does.
    void OnInterstitialAdReadyEvent();
    void IronSourceEventsOnInterstitialAdClickedEvent();
    void OnInterstitialAdClosedEvent();
    void OnInterstitialAdOpenedEvent();
    void OnRewardedVideoAdClickedEvent();
    void OnRewardedVideoAdClosedEvent();
    void OnRewardedVideoAdOpenedEvent();
    void OnRewardedVideoAvailabilityChangedEvent(bool isAvailable);
    void OnBannerAdClickedEvent();
    void OnBannerAdScreenDismissedEvent();
    void OnBannerAdScreenPresentedEvent();
    void OnBannerAdLoadedEvent();
    void OnBannerAdLoadFailedEvent();

    // Its reports, turned into service events.
    void RewardedVideoAdClosedEvent();
    void InterstitialAdClickedEvent();
    void RewardedVideoAdClickedEvent() {}
    void ImpressionDataReadyEvent() {}
    void NotifyBannerAdLoadedEvent();
    void NotifyInterstitialAdOpened();
    void NotifyInterstitialAdClosedEvent();
    void NotifyInterstitialAdShowFailed() {}
    static void NotifyInterstitialAdSucceeded();
    void NotifyRewardedAdOpened();
    void NotifyRewardedAdShowFailed() {}
    static void NotifyRewardedAdSucceeded() {}

    void InitAdvertising() {}
    void DestroyAdvertising() {}

    // The settings, where a start-up step cannot go on without them.
    static QuillarySDK::Settings& RequiredSettings();
};

}  // namespace QuillarySDK
