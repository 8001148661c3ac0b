// The facade's ad side: the callbacks an ad network would make and the service reports they turn into.
// No network is attached, so nothing here runs in the game; the interface stays for one to plug into.
#include "engine/prefs/PlayerPrefs.h"
#include "sdk/AppMetricaEvents.h"
#include "sdk/AppsFlyerEvents.h"
#include "sdk/FirebaseEvents.h"
#include "sdk/GameAnalyticsEvents.h"
#include "sdk/Quillary.h"

namespace QuillarySDK {

// The handlers from here to OnBannerAdLoadFailedEvent translate a network callback into the
// facade's own events, tagged with the ad type. An opened or presented ad counts as shown and a
// dismissed one as closed. Raise does nothing when nobody has subscribed.
void Quillary::OnInterstitialAdReadyEvent() { OnAdLoaded.Raise(AdType::Interstitial); }
void Quillary::IronSourceEventsOnInterstitialAdClickedEvent() { OnAdClicked.Raise(AdType::Interstitial); }
void Quillary::OnInterstitialAdClosedEvent() { OnAdClosed.Raise(AdType::Interstitial); }
void Quillary::OnInterstitialAdOpenedEvent() { OnAdShowed.Raise(AdType::Interstitial); }
void Quillary::OnRewardedVideoAdClickedEvent() { OnAdClicked.Raise(AdType::RewardedVideo); }
void Quillary::OnRewardedVideoAdClosedEvent() { OnAdClosed.Raise(AdType::RewardedVideo); }
void Quillary::OnRewardedVideoAdOpenedEvent() { OnAdShowed.Raise(AdType::RewardedVideo); }
// Only a change to available raises the event; losing availability passes without one.
void Quillary::OnRewardedVideoAvailabilityChangedEvent(bool isAvailable) {
    if (isAvailable) OnAdLoaded.Raise(AdType::RewardedVideo);
}
void Quillary::OnBannerAdClickedEvent() { OnAdClicked.Raise(AdType::Banner); }
void Quillary::OnBannerAdScreenDismissedEvent() { OnAdClosed.Raise(AdType::Banner); }
void Quillary::OnBannerAdScreenPresentedEvent() { OnAdShowed.Raise(AdType::Banner); }
void Quillary::OnBannerAdLoadedEvent() {
    // Set before the event, so the flag is already true while the handlers run.
    isBannerLoaded = true;
    OnAdLoaded.Raise(AdType::Banner);
}
// A failed load clears the flag but tells no subscriber.
void Quillary::OnBannerAdLoadFailedEvent() { isBannerLoaded = false; }

// These methods forward to the service reporters and are separate from the handlers above: calling
// one raises no ad event.
void Quillary::RewardedVideoAdClosedEvent() { GameAnalyticsEvents::RewardedVideoAdClosedEvent(); }
void Quillary::InterstitialAdClickedEvent() { GameAnalyticsEvents::InterstitialAdClickedEvent(); }
void Quillary::NotifyBannerAdLoadedEvent() { AppMetricaEvents::BannerAdScreenLoaded(); }
void Quillary::NotifyInterstitialAdOpened() { AppMetricaEvents::InterstitialAdOpened(); }
void Quillary::NotifyInterstitialAdClosedEvent() { AppMetricaEvents::InterstitialAdClosedEvent(); }

void Quillary::NotifyInterstitialAdSucceeded() {
    // The count is kept in the preferences and so runs across sessions. A missing key reads as 0,
    // which makes the first success 1 and the next 2. AppsFlyer and Firebase receive the new
    // total, while the other two reporters get a bare event.
    const int count = engine::PlayerPrefs::GetInt(INTERSTITIAL_VIDEO_COUNT, 0) + 1;
    engine::PlayerPrefs::SetInt(INTERSTITIAL_VIDEO_COUNT, count);
    AppsFlyerEvents::InterstitialAdSucceeded(count);
    FirebaseEvents::InterstitialAdSucceeded(count);
    AppMetricaEvents::InterstitialAdSucceeded();
    GameAnalyticsEvents::InterstitialAdShowSucceededEvent();
}

void Quillary::NotifyRewardedAdOpened() { AppMetricaEvents::RewardedAdOpened(); }

}  // namespace QuillarySDK
