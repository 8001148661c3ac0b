// The per-service reporters: the app-metrics level parameters and their log lines, the attribution
// milestones and their switch, the banner report, and the ad reports' placements and log lines.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "sdk/AppsFlyerEvents.h"
#include "sdk/FirebaseEvents.h"
#include "sdk/GameAnalyticsEvents.h"
#include "sdk/RoasEvents.h"
#include "tests/game/sdk/SdkFixture.h"

namespace sdk_test {
namespace {

using QuillarySDK::AppMetricaEvents;
using QuillarySDK::AppsFlyerEvents;
using QuillarySDK::GameAnalyticsEvents;
using QuillarySDK::Quillary;

using Reporters = SdkFixture;

// Drives the SDK's notification and reporter functions, then compares the recorded service calls
// and captured log lines with exact expected lists. Flush and Metrica build the two app-metrics
// calls that go together: an event, then the send of the buffer. Most tests compare the whole call
// list, so an unexpected call to another service fails them as well. Calls and log lines pile up
// within a test, which is why the table-driven loops clear what they compare before each case.
Call Flush() { return {"AppMetrica", "SendBufferedEvents", Json::array()}; }
// The recorded arguments are one array holding the event name and then its parameter object, so
// Metrica("game_start_level", {{"level_number", 3}}) stands for ["game_start_level",
// {"level_number": 3}].
Call Metrica(const std::string& event, Json parameters) {
    return {"AppMetrica", "ReportEvent", Json::array({event, std::move(parameters)})};
}

TEST_F(Reporters, ALevelCompletionBelowAMilestoneGoesToAppMetricsOnly) {
    Quillary::NotifyLevelCompleted(7, true, nullptr);
    // Calls() without a service name returns the calls of every client, so this equality also
    // proves that level 7 sent nothing to attribution.
    EXPECT_EQ(Calls(), (std::vector<Call>{Metrica("game_complete_level", {{"level_number", 7}}), Flush()}));
    EXPECT_EQ(SdkInfo(),
              std::vector<std::string>{"Send Event to AppMetrica game_complete_level: True level: 7"});
}

TEST_F(Reporters, AFailedLevelIsReportedAsAFailureAndNeverAsAMilestone) {
    // Level 5 is chosen because completing it would send af_level_achieved5; with success false,
    // only the failure event and its flush may appear.
    Quillary::NotifyLevelCompleted(5, false, nullptr);
    EXPECT_EQ(Calls(), (std::vector<Call>{Metrica("game_fail_level", {{"level_number", 5}}), Flush()}));
    EXPECT_EQ(SdkInfo(),
              std::vector<std::string>{"Send Event to AppMetrica game_fail_level: False level: 5"});
}

TEST_F(Reporters, ALevelStartCarriesTheLevelNumber) {
    Quillary::NotifyLevelStart(3, nullptr);
    EXPECT_EQ(Calls(), (std::vector<Call>{Metrica("game_start_level", {{"level_number", 3}}), Flush()}));
    EXPECT_EQ(SdkInfo(), std::vector<std::string>{"Send Event AppMetrica game_start_level level: 3"});
}

TEST_F(Reporters, CallerDataCannotReplaceTheLevelNumberButIsAddedInItsOrder) {
    // The clashing 99 sits between two other keys to show that just that entry is dropped. The
    // SDK's own 4 comes first, then mode and attempt in the caller's order. Json is an ordered
    // type whose equality depends on key order, so a different order would fail the comparison.
    const Json data = {{"mode", "creo"}, {"level_number", 99}, {"attempt", 2}};
    Quillary::NotifyLevelStart(4, data);
    Quillary::NotifyLevelCompleted(4, true, data);
    const Json expected = {{"level_number", 4}, {"mode", "creo"}, {"attempt", 2}};
    EXPECT_EQ(clients.appMetrica.CallsOf("ReportEvent").at(0).args,
              Json::array({"game_start_level", expected}));
    EXPECT_EQ(clients.appMetrica.CallsOf("ReportEvent").at(1).args,
              Json::array({"game_complete_level", expected}));
    // Each notification logs one error for the clash and still sends its event; the message names
    // the function that was called.
    EXPECT_EQ(SdkErrors(),
              (std::vector<std::string>{"NotifyLevelStart already contain key level_number",
                                        "NotifyLevelCompleted already contain key level_number"}));
}

TEST_F(Reporters, AttributionMilestonesAreEveryFifthLevelUpToTwenty) {
    struct Case {
        int level;
        bool appsFlyerOn;
        std::optional<std::string> event;
    };
    // Levels 4 and 21 sit just outside the range, while 25 is a multiple of five above the ceiling
    // of 20. The last two rows repeat the milestones 5 and 20 with the switch off and expect no
    // event.
    const std::vector<Case> cases = {
        {4, true, {}},
        {5, true, "af_level_achieved5"},
        {10, true, "af_level_achieved10"},
        {15, true, "af_level_achieved15"},
        {20, true, "af_level_achieved20"},
        {21, true, {}},
        {25, true, {}},
        {1, true, {}},
        {5, false, {}},
        {20, false, {}},
    };
    for (const Case& c : cases) {
        clients.Clear();
        log.Clear();
        // Set for every case, since the settings asset lives for the whole test and would
        // otherwise keep the previous case's switch.
        settings->SetUseAppsFlyer(c.appsFlyerOn);
        Quillary::NotifyLevelCompleted(c.level, true, nullptr);
        std::vector<Call> expected;
        if (c.event) expected.push_back({"AppsFlyer", "SendEvent", Json::array({*c.event, Json::object()})});
        EXPECT_EQ(Calls(std::string("AppsFlyer")), expected)
            << "level " << c.level << " on " << c.appsFlyerOn;
        // A completion also logs an app-metrics line, so a non-empty log proves nothing by itself.
        // The attribution line has to come first: level 5 puts "Send Event AppsFlyer
        // af_level_achieved5" at the front, while level 4 has the app-metrics line there and gives
        // false.
        const bool logged = !SdkInfo().empty() && SdkInfo().front().rfind("Send Event AppsFlyer", 0) == 0;
        EXPECT_EQ(logged, c.event.has_value()) << "level " << c.level;
        if (c.event) {
            EXPECT_EQ(SdkInfo().front(), "Send Event AppsFlyer " + *c.event);
        }
        EXPECT_EQ(clients.appMetrica.CallsOf("ReportEvent").size(), 1u)
            << "app metrics hears every completion";
    }
}

TEST_F(Reporters, AdCountMilestonesHaveTheirOwnCeilings) {
    struct Case {
        std::function<void(int)> report;
        int count;
        std::optional<std::string> event;
    };
    // Interstitials still report at 15 but not at 20, while rewarded ads report at 10 and stop by
    // 15. A count of 0 does report, as af_ad_reward0, so a caller that passes zero sends an event.
    // Nothing sets the switch here; a new settings asset has attribution on.
    const std::vector<Case> cases = {
        {AppsFlyerEvents::InterstitialAdSucceeded, 4, {}},
        {AppsFlyerEvents::InterstitialAdSucceeded, 5, "af_ad_interstitial5"},
        {AppsFlyerEvents::InterstitialAdSucceeded, 15, "af_ad_interstitial15"},
        {AppsFlyerEvents::InterstitialAdSucceeded, 20, {}},
        {AppsFlyerEvents::RewardedAdSucceeded, 10, "af_ad_reward10"},
        {AppsFlyerEvents::RewardedAdSucceeded, 15, {}},
        {AppsFlyerEvents::RewardedAdSucceeded, 0, "af_ad_reward0"},
    };
    for (const Case& c : cases) {
        clients.Clear();
        c.report(c.count);
        std::vector<Call> expected;
        if (c.event) expected.push_back({"AppsFlyer", "SendEvent", Json::array({*c.event, Json::object()})});
        EXPECT_EQ(Calls(), expected) << c.count;
    }
}

// The held data has three states: absent, present but empty, and filled. Only the filled one
// produces a report, and submitting empties it, so the second submit in a row sends nothing.
TEST_F(Reporters, TheBannerReportNeedsHeldBannerData) {
    AppMetricaEvents::SubmitBannerReport();
    AppMetricaEvents::BannerAdScreenLoaded();  // creates the data empty, and its report finds nothing
    AppMetricaEvents::SubmitBannerReport();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(log.Lines().empty());
    // Guards the dereference that follows: writing through an empty optional would be undefined
    // behaviour.
    ASSERT_TRUE(AppMetricaEvents::_bannerData.has_value());

    (*AppMetricaEvents::_bannerData)["top"] = "shown";
    AppMetricaEvents::BannerAdScreenLoaded();  // data exists: nothing
    EXPECT_TRUE(Calls().empty());
    AppMetricaEvents::SubmitBannerReport();
    AppMetricaEvents::SubmitBannerReport();  // emptied by the first
    // The held object is nested whole under "placement", giving {"placement": {"top": "shown"}}
    // rather than a plain string as in the other ad events.
    EXPECT_EQ(Calls(),
              (std::vector<Call>{Metrica("ad_banner_show", {{"placement", {{"top", "shown"}}}}), Flush()}));
    EXPECT_EQ(SdkInfo(), std::vector<std::string>{"Send Event to AppMetrica ad_banner_show"});
}

TEST_F(Reporters, AdReportsCarryTheLastRequestedPlacement) {
    // Both placements are class-wide strings, set once and read by each reporter when it runs.
    // Their different values expose a reporter that picks up the wrong one.
    Quillary::InterstitialPlacement = "level_end";
    Quillary::RewardPlacement = "double_coins";
    struct Case {
        std::function<void()> report;
        Call call;
        std::string logLine;
    };
    using GA = engine::services::GameAnalyticsClient;
    auto ad = [](GA::AdAction action, GA::AdType type, const char* placement) {
        return Call{"GameAnalytics", "AdEvent",
                    Json::array({engine::services::ToString(action), engine::services::ToString(type),
                                 "IronSource", placement})};
    };
    // The log texts are matched exactly, including their differences: ad_rewarded_complete is
    // logged as "Send Event AppMetrica", without the "to" of the other app-metrics rows. A closed
    // rewarded video is reported with the action Show, not with an action of its own.
    const std::vector<Case> cases = {
        {AppMetricaEvents::InterstitialAdOpened,
         Metrica("ad_interstitial_start", {{"placement", "level_end"}}),
         "Send Event to AppMetrica ad_interstitial_start, placement: level_end"},
        {AppMetricaEvents::InterstitialAdClosedEvent,
         Metrica("ad_interstitial_close", {{"placement", "level_end"}}),
         "Send Event to AppMetrica ad_interstitial_close, placement: level_end"},
        {AppMetricaEvents::InterstitialAdSucceeded,
         Metrica("ad_interstitial_complete", {{"placement", "level_end"}}),
         "Send Event to AppMetrica ad_interstitial_complete, placement: level_end"},
        {AppMetricaEvents::InterstitialAdPayedEvent,
         Metrica("ad_interstitial_pay", {{"placement", "level_end"}}),
         "Send Event to AppMetrica ad_interstitial_pay, placement: level_end"},
        {AppMetricaEvents::RewardedAdOpened, Metrica("ad_rewarded_start", {{"placement", "double_coins"}}),
         "Send Event to AppMetrica ad_rewarded_start, placement: double_coins"},
        {AppMetricaEvents::RewardedAdSucceeded,
         Metrica("ad_rewarded_complete", {{"placement", "double_coins"}}),
         "Send Event AppMetrica ad_rewarded_complete, placement: double_coins"},
        {GameAnalyticsEvents::InterstitialAdClickedEvent,
         ad(GA::AdAction::Clicked, GA::AdType::Interstitial, "level_end"),
         "Send Event GA Ads action: Clicked type: Interstitial SDK: IronSource placement: level_end"},
        {GameAnalyticsEvents::RewardedVideoAdClickedEvent,
         ad(GA::AdAction::Clicked, GA::AdType::RewardedVideo, "double_coins"),
         "Send Event GA Ads action: Clicked type: RewardedVideo SDK: IronSource placement: double_coins"},
        {GameAnalyticsEvents::InterstitialAdShowSucceededEvent,
         ad(GA::AdAction::Show, GA::AdType::Interstitial, "level_end"),
         "Send Event GA Ads action: Show type: Interstitial SDK: IronSource placement: level_end"},
        {GameAnalyticsEvents::RewardedVideoAdRewardedEvent,
         ad(GA::AdAction::RewardReceived, GA::AdType::RewardedVideo, "double_coins"),
         "Send Event GA Ads action: RewardReceived type: RewardedVideo SDK: IronSource placement: "
         "double_coins"},
        {GameAnalyticsEvents::RewardedVideoAdClosedEvent,
         ad(GA::AdAction::Show, GA::AdType::RewardedVideo, "double_coins"),
         "Send Event GA Ads action: Show type: RewardedVideo SDK: IronSource placement: double_coins"},
    };
    for (const Case& c : cases) {
        clients.Clear();
        log.Clear();
        c.report();
        std::vector<Call> expected = {c.call};
        // Only app-metrics events are followed by a buffer send; a GameAnalytics ad event has to
        // be the sole call.
        if (c.call.service == "AppMetrica") expected.push_back(Flush());
        EXPECT_EQ(Calls(), expected) << c.logLine;
        EXPECT_EQ(SdkInfo(), std::vector<std::string>{c.logLine});
    }
}

TEST_F(Reporters, EmptyReportersSendNothing) {
    // The argument 5 would trigger a milestone in the attribution reporters, so silence here is
    // not just the result of an unremarkable count.
    QuillarySDK::FirebaseEvents::NotifyLevelCompleted(5);
    QuillarySDK::FirebaseEvents::InterstitialAdSucceeded(5);
    QuillarySDK::FirebaseEvents::RewardedAdSucceeded(5);
    QuillarySDK::RoasEvents::SendRoasEvent();
    AppMetricaEvents::InterstitialAdShowFailed();
    AppMetricaEvents::RewardedAdShowFailed();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(log.Lines().empty());
}

class ReportersWithoutSettings : public SdkFixture {
protected:
    // Passing false leaves the settings pointer null and points the content root at a folder
    // without the asset, so tests built on this class must not use settings.
    ReportersWithoutSettings() : SdkFixture(false) {}
};

TEST_F(ReportersWithoutSettings, AttributionCountsAsOffAndTheCompletionStillReachesAppMetrics) {
    // Level 10 is a milestone when attribution is on, so the exact list shows that missing
    // settings suppress the attribution event without stopping the app-metrics one.
    Quillary::NotifyLevelCompleted(10, true, nullptr);
    EXPECT_EQ(Calls(), (std::vector<Call>{Metrica("game_complete_level", {{"level_number", 10}}), Flush()}));
}

}  // namespace
}  // namespace sdk_test
