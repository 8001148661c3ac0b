// Milestone events to the attribution service.
#include "sdk/AppsFlyerEvents.h"

#include <string>

#include "engine/services/Clients.h"
#include "sdk/Quillary.h"
#include "sdk/Settings.h"

namespace QuillarySDK {

void AppsFlyerEvents::NotifyLevelCompleted(int value) {
    if (IsServiceOn() && IsShouldNotify(value, _maxNotifyLevel))
        SendMilestone(Quillary::AF_LEVEL_ACHIEVED, value);
}

void AppsFlyerEvents::InterstitialAdSucceeded(int value) {
    if (IsServiceOn() && IsShouldNotify(value, _maxInterstitialCount))
        SendMilestone(Quillary::AF_AD_INTERSTITIAL, value);
}

void AppsFlyerEvents::RewardedAdSucceeded(int value) {
    if (IsServiceOn() && IsShouldNotify(value, _maxRewardedCount))
        SendMilestone(Quillary::AF_AD_REWARD, value);
}

// Without the settings asset the service counts as off.
bool AppsFlyerEvents::IsServiceOn() {
    const Settings* settings = Quillary::Settings();
    return settings && settings->UseAppsFlyer();
}

// The remainder goes towards zero, so 0 and negative multiples of 5 pass too.
bool AppsFlyerEvents::IsShouldNotify(int value, int max) { return value % 5 == 0 && value <= max; }

void AppsFlyerEvents::SendMilestone(const char* stem, int value) {
    const std::string eventName = stem + std::to_string(value);
    engine::services::Clients::AppsFlyer().SendEvent(eventName, {});
    Quillary::LogInfo("Send Event AppsFlyer " + eventName);
}

}  // namespace QuillarySDK
