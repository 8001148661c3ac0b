// The ad interface with no ad network behind it: show requests record their placement and nothing else, no ad
// is available, and the network callbacks (driven here as a network would) raise the guarded events.
#include <gtest/gtest.h>

#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/sdk/SdkFixture.h"

namespace QuillarySDK {

// Stands in for an ad network, which would call the facade's private callbacks.
struct QuillaryAdNetworkPeer {
    // These callbacks are private, so the facade has to grant access to this struct by name.
    // Renaming it or moving it to another namespace needs the same change there.
    static void RewardedAvailability(Quillary& q, bool available) {
        q.OnRewardedVideoAvailabilityChangedEvent(available);
    }
    static void BannerLoaded(Quillary& q) { q.OnBannerAdLoadedEvent(); }
    static void BannerLoadFailed(Quillary& q) { q.OnBannerAdLoadFailedEvent(); }
    static void InterstitialOpened(Quillary& q) { q.OnInterstitialAdOpenedEvent(); }
    static bool BannerLoadedFlag() { return Quillary::isBannerLoaded; }
    // Static like the flag above, so the success count can be driven without a facade.
    static void InterstitialSucceeded() { Quillary::NotifyInterstitialAdSucceeded(); }
};

}  // namespace QuillarySDK

namespace sdk_test {
namespace {

using QuillarySDK::Quillary;
using QuillarySDK::QuillaryAdNetworkPeer;
using AdType = Quillary::AdType;

// All four ad events feed one list that keeps the ad type but not which event was raised. A test
// can therefore check types and order, not the kind of event.
class Ads : public SdkFixture {
protected:
    Ads() {
        // Each token is kept with its event, because it can only be removed from the event that
        // issued it.
        for (Quillary::AdEvent* event :
             {&Quillary::OnAdLoaded, &Quillary::OnAdShowed, &Quillary::OnAdClosed, &Quillary::OnAdClicked})
            tokens_.push_back({event, event->Add([this](AdType type) { raised.push_back(type); })});
    }
    // The events are static and outlive the fixture. A handler left behind would write through a
    // dangling this in the next test.
    ~Ads() override {
        for (auto& [event, token] : tokens_) event->Remove(token);
    }
    std::vector<AdType> raised;

private:
    std::vector<std::pair<Quillary::AdEvent*, Quillary::AdEvent::Token>> tokens_;
};

TEST_F(Ads, NoAdIsEverAvailable) {
    for (AdType type : {AdType::Banner, AdType::RewardedVideo, AdType::Interstitial})
        EXPECT_FALSE(Quillary::IsAdAvailable(type));
}

TEST_F(Ads, AShowRequestRecordsItsPlacementAndDoesNothingElse) {
    Quillary::ShowInterstitialVideo("level_end");
    Quillary::ShowRewardVideo("double_coins");
    Quillary::LoadBanner();
    Quillary::DisplayBanner();
    Quillary::HideBanner();
    Quillary::DestroyBanner();
    EXPECT_EQ(Quillary::InterstitialPlacement, "level_end");
    EXPECT_EQ(Quillary::RewardPlacement, "double_coins");
    // Banner calls take no placement, so the four requests above leave this empty.
    EXPECT_EQ(Quillary::BannerPlacement, "");
    EXPECT_TRUE(raised.empty());
    EXPECT_TRUE(Calls().empty());
    // The requests are silent too: they leave no log line.
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(Ads, NetworkCallbacksRaiseTheirEventsWithTheirAdType) {
    Quillary* facade = CreateFacade();
    QuillaryAdNetworkPeer::RewardedAvailability(*facade, false);
    EXPECT_TRUE(raised.empty()) << "an ad that became unavailable is not loaded";
    QuillaryAdNetworkPeer::RewardedAvailability(*facade, true);
    QuillaryAdNetworkPeer::InterstitialOpened(*facade);
    EXPECT_EQ(raised, (std::vector<AdType>{AdType::RewardedVideo, AdType::Interstitial}));

    // Cleared so that the list below holds only what the banner callbacks raise.
    raised.clear();
    QuillaryAdNetworkPeer::BannerLoaded(*facade);
    EXPECT_TRUE(QuillaryAdNetworkPeer::BannerLoadedFlag());
    // The failure follows a successful load, so the flag is seen going from true back to false.
    QuillaryAdNetworkPeer::BannerLoadFailed(*facade);
    EXPECT_FALSE(QuillaryAdNetworkPeer::BannerLoadedFlag());
    EXPECT_EQ(raised, std::vector<AdType>{AdType::Banner}) << "a failed banner load raises nothing";
}

TEST_F(Ads, EachInterstitialSuccessRaisesTheStoredCount) {
    // Starting from a stored 4 shows that the count continues across runs: 4 becomes 5, then 6,
    // instead of starting at 1.
    engine::PlayerPrefs::SetInt(Quillary::INTERSTITIAL_VIDEO_COUNT, 4);
    QuillaryAdNetworkPeer::InterstitialSucceeded();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Quillary::INTERSTITIAL_VIDEO_COUNT), 5);
    QuillaryAdNetworkPeer::InterstitialSucceeded();
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Quillary::INTERSTITIAL_VIDEO_COUNT), 6);
}

}  // namespace
}  // namespace sdk_test
