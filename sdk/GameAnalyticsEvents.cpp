// Ad events to the analytics service.
#include "sdk/GameAnalyticsEvents.h"

#include <string>

#include "engine/services/Clients.h"
#include "sdk/Quillary.h"

namespace QuillarySDK {

namespace {

using Client = engine::services::GameAnalyticsClient;

// Sent as the network with every ad event here. The log prefixes below spell the same name out, so
// the two have to change together.
constexpr const char* kAdNetwork = "IronSource";

// The log text is not derived from action and type: each caller writes them again in logPrefix,
// and only the placement is appended.
void SendAdEvent(Client::AdAction action, Client::AdType type, const std::string& placement,
                 const char* logPrefix) {
    engine::services::Clients::GameAnalytics().AdEvent(action, type, kAdNetwork, placement);
    Quillary::LogInfo(logPrefix + placement);
}

}  // namespace

// Interstitial events carry the interstitial placement and rewarded ones the reward placement; the
// type and the placement have to be kept matched by hand.
void GameAnalyticsEvents::InterstitialAdClickedEvent() {
    SendAdEvent(Client::AdAction::Clicked, Client::AdType::Interstitial, Quillary::InterstitialPlacement,
                "Send Event GA Ads action: Clicked type: Interstitial SDK: IronSource placement: ");
}

void GameAnalyticsEvents::RewardedVideoAdClickedEvent() {
    SendAdEvent(Client::AdAction::Clicked, Client::AdType::RewardedVideo, Quillary::RewardPlacement,
                "Send Event GA Ads action: Clicked type: RewardedVideo SDK: IronSource placement: ");
}

void GameAnalyticsEvents::InterstitialAdShowSucceededEvent() {
    SendAdEvent(Client::AdAction::Show, Client::AdType::Interstitial, Quillary::InterstitialPlacement,
                "Send Event GA Ads action: Show type: Interstitial SDK: IronSource placement: ");
}

// Reports the reward only. The Show for a rewarded video comes from RewardedVideoAdClosedEvent, so
// a video that triggers both calls yields two events.
void GameAnalyticsEvents::RewardedVideoAdRewardedEvent() {
    SendAdEvent(Client::AdAction::RewardReceived, Client::AdType::RewardedVideo, Quillary::RewardPlacement,
                "Send Event GA Ads action: RewardReceived type: RewardedVideo SDK: IronSource placement: ");
}

void GameAnalyticsEvents::RewardedVideoAdClosedEvent() {
    SendAdEvent(Client::AdAction::Show, Client::AdType::RewardedVideo, Quillary::RewardPlacement,
                "Send Event GA Ads action: Show type: RewardedVideo SDK: IronSource placement: ");
}

}  // namespace QuillarySDK
