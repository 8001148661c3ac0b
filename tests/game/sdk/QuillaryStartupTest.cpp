// The SDK's start-up: app metrics first, then the consent gate, then the social, analytics and attribution
// services, one end of frame, and OnInitialized once; the failures it survives and the one it stops at; the
// banner-report timer; the privacy-policy link.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/services/CallRecorder.h"
#include "engine/time/Time.h"
#include "tests/game/sdk/SdkFixture.h"

namespace sdk_test {
namespace {

using engine::PlayerPrefs;
using engine::services::CallRecorder;
using QuillarySDK::AppMetricaEvents;
using QuillarySDK::Quillary;
using QuillarySDK::QuillaryPrivatePolicy;

// The call recorder holds keys in masked form, so the expected calls below pass these two through
// CallRecorder::Mask. The store id is recorded as it is and compared directly.
constexpr const char* kMetricaKey = "test-metrica-key-0001";
constexpr const char* kFlyerKey = "test-flyer-android-key-0002";
constexpr const char* kStoreId = "test-store-id";

// Runs a hook in LateUpdate, after the routines of its frame and before that frame's end.
class LateProbe : public engine::Behaviour {
public:
    // May stay empty: LateUpdate tests it before calling, so a probe without a hook does nothing.
    std::function<void()> onLateUpdate;
    void LateUpdate() override {
        if (onLateUpdate) onLateUpdate();
    }
};

// Fills in the keys before a test creates its facade and counts how often OnInitialized is raised.
// It leaves the privacy-policy switch at its default, which shows the popup; tests that want to go
// straight through turn it off themselves.
class Startup : public SdkFixture {
protected:
    Startup() {
        settings->SetAppMetricaApiKey(kMetricaKey);
        settings->SetAppsFlyerAndroidDevKey(kFlyerKey);
        settings->SetIosAppId(kStoreId);
        // OnInitialized belongs to the class, not to one facade, and the handler holds this
        // fixture's address. The token is kept so that the destructor can take the handler off
        // before the fixture is gone.
        token_ = Quillary::OnInitialized.Add([this] { ++raised; });
    }
    // Runs before the base class destroys its runtime, so nothing raised while the objects are
    // torn down can reach the counter.
    ~Startup() override { Quillary::OnInitialized.Remove(token_); }

    // The exact calls expected once consent is settled. Tests compare whole vectors, so a missing,
    // extra or reordered call fails, as does a changed argument. IsInitialized stands before
    // ActivateApp because activation depends on its answer.
    static std::vector<Call> AfterTheGate(bool withAppsFlyer = true) {
        std::vector<Call> calls = {
            {"Facebook", "InitializeAdNetwork", Json::array()},
            {"Facebook", "Initialize", Json::array()},
            {"Facebook", "SetAdvertiserTracking", Json::array({true})},
            {"Facebook", "SetAdvertiserIdCollection", Json::array({true})},
            {"Facebook", "IsInitialized", Json::array()},
            {"Facebook", "ActivateApp", Json::array()},
            {"GameAnalytics", "Initialize", Json::array()},
            {"GameAnalytics", "SubscribeToImpressionData", Json::array()},
        };
        if (withAppsFlyer) {
            calls.push_back({"AppsFlyer", "SetDebug", Json::array({false})});
            // The Android key is the one expected here, masked, together with the id that was set
            // through SetIosAppId.
            calls.push_back(
                {"AppsFlyer", "Initialize", Json::array({CallRecorder::Mask(kFlyerKey), kStoreId})});
            calls.push_back({"AppsFlyer", "Start", Json::array()});
        }
        return calls;
    }
    static Call MetricaInit() {
        return {"AppMetrica", "Initialize", Json::array({CallRecorder::Mask(kMetricaKey)})};
    }
    // The whole start-up: the app-metrics call, which comes before the gate, followed by
    // everything behind it.
    static std::vector<Call> Full(bool withAppsFlyer = true) {
        std::vector<Call> calls = {MetricaInit()};
        for (const Call& c : AfterTheGate(withAppsFlyer)) calls.push_back(c);
        return calls;
    }

    int raised = 0;

private:
    engine::Callback<>::Token token_ = 0;
};

// One start of the game: the settings switch, the consent already stored, and whether start-up is
// expected to wait at the popup.
struct GateCase {
    const char* name;
    bool privacyPolicy;
    int storedConsent;  // < 0: no key stored
    bool gate;
};

class StartupOrder : public Startup, public testing::WithParamInterface<GateCase> {};

TEST_P(StartupOrder, RunsItsStepsInOrderAroundTheConsentGate) {
    const GateCase& c = GetParam();
    settings->SetPrivacyPolicy(c.privacyPolicy);
    // Must be stored before the facade's first frame, which reads it. A negative value leaves the
    // key absent, which differs from a stored 0, though both are expected to ask.
    if (c.storedConsent >= 0) PlayerPrefs::SetInt("QuillaryGDPR", c.storedConsent);
    Quillary* facade = CreateFacade();
    // -1 means the probe has not sampled yet; the counter itself is never negative. Only the first
    // LateUpdate after a reset is kept, so later frames can't overwrite the sample.
    int raisedBeforeFrameEnd = -1;
    facade->gameObject()->AddComponent<LateProbe>()->onLateUpdate = [&] {
        if (raisedBeforeFrameEnd < 0) raisedBeforeFrameEnd = raised;
    };

    rt.Step();  // the facade starts
    if (c.gate) {
        EXPECT_EQ(Calls(), std::vector<Call>{MetricaInit()});
        ASSERT_EQ(Live<QuillaryPrivatePolicy>().size(), 1u);
        rt.RunFrames(10);
        EXPECT_EQ(Calls(), std::vector<Call>{MetricaInit()}) << "nothing after app metrics before consent";
        EXPECT_EQ(raised, 0);

        // The probe already took its sample in the first frame, while the gate was closed.
        // Resetting it makes it sample again in the frame that opens the gate, the one where
        // OnInitialized is due.
        raisedBeforeFrameEnd = -1;
        Live<QuillaryPrivatePolicy>().front()->AcceptPrivatePolicy();
        EXPECT_EQ(PlayerPrefs::GetInt("QuillaryGDPR"), 1);
        // Accepting stores the consent at once but starts no service by itself: the count stays at
        // the single app-metrics call until the next frame.
        EXPECT_EQ(Calls().size(), 1u) << "the gate tests once a frame";
        rt.Step();
    }
    // From here both paths must look the same, whether the gate opened in the first frame or only
    // after the popup was accepted.
    EXPECT_EQ(Calls(), Full());
    EXPECT_EQ(raisedBeforeFrameEnd, 0) << "OnInitialized waits for the end of the frame";
    EXPECT_EQ(raised, 1);
    EXPECT_TRUE(Live<QuillaryPrivatePolicy>().empty());
    EXPECT_TRUE(Quillary::IsInitialized());
    EXPECT_EQ(SdkInfo(), (std::vector<std::string>{"Initialize AppMetrica", "Initialize Facebook",
                                                   "Initialize GameAnalytics", "Initialize AppsFlyer"}));
    EXPECT_TRUE(SdkErrors().empty());

    rt.RunFrames(5);
    EXPECT_EQ(raised, 1) << "once per run";
}

// With the popup switched on, a missing key and 0 ask, while 1 and 7 pass. With it switched off
// the stored value doesn't matter. The names become part of the test names, so they must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Sdk, StartupOrder,
                         testing::Values(GateCase{"FirstStartAsksForConsent", true, -1, true},
                                         GateCase{"ZeroStoredStillAsks", true, 0, true},
                                         GateCase{"StoredConsentPassesAtOnce", true, 1, false},
                                         GateCase{"AnyNonZeroConsentPasses", true, 7, false},
                                         GateCase{"PopupNotAskedForInSettings", false, -1, false},
                                         GateCase{"PopupNotAskedForWhateverTheKey", false, 0, false}),
                         [](const testing::TestParamInfo<GateCase>& p) { return p.param.name; });

TEST_F(Startup, ConsentWrittenByAnythingElseAlsoOpensTheGateAndRemovesThePopup) {
    CreateFacade();
    rt.Step();
    ASSERT_EQ(Live<QuillaryPrivatePolicy>().size(), 1u);
    // Writes the key without touching the popup, and uses 2 rather than 1. The next frame must
    // both open the gate and remove the popup, which nobody has accepted.
    Quillary::SetGdprKey(2);
    rt.Step();
    EXPECT_TRUE(Live<QuillaryPrivatePolicy>().empty());
    EXPECT_EQ(Calls(), Full());
    EXPECT_EQ(raised, 1);
}

// A kill right after the player accepts must not bring the popup back at the next start: the consent is
// committed at the end of its frame, however short the time since the last commit.
TEST_F(Startup, AcceptedConsentIsCommittedAtTheEndOfItsFrame) {
    CreateFacade();
    rt.Step();
    ASSERT_EQ(Live<QuillaryPrivatePolicy>().size(), 1u);
    PlayerPrefs::SetInt("SomethingElse", 1);
    rt.Step();  // the first change commits at once, so the next waits a quarter second
    // Shows that the unrelated change is already committed, so the last check can only be about
    // the consent. That commit also starts the quarter-second wait which the consent must not be
    // held up by.
    ASSERT_FALSE(prefs.Store().Dirty());
    Live<QuillaryPrivatePolicy>().front()->AcceptPrivatePolicy();
    rt.Step();
    EXPECT_FALSE(prefs.Store().Dirty());
}

TEST_F(Startup, AttributionSwitchedOffIsSkippedWithoutALogLine) {
    settings->SetPrivacyPolicy(false);
    settings->SetUseAppsFlyer(false);
    CreateFacade();
    rt.Step();
    // Only the three attribution calls drop out; the rest keeps its order.
    EXPECT_EQ(Calls(), Full(false));
    EXPECT_EQ(SdkInfo(), (std::vector<std::string>{"Initialize AppMetrica", "Initialize Facebook",
                                                   "Initialize GameAnalytics"}));
    EXPECT_EQ(raised, 1);
}

TEST_F(Startup, WithoutTheAppMetricsComponentItLogsAndGoesOn) {
    settings->SetPrivacyPolicy(false);
    CreateFacade(/*withAppMetrica=*/false);
    rt.Step();
    EXPECT_EQ(SdkErrors(), std::vector<std::string>{"AppMetrica doesn't exist"});
    // The expected list begins behind the gate, since there is no component to receive the
    // app-metrics call.
    EXPECT_EQ(Calls(), AfterTheGate());
    EXPECT_EQ(raised, 1);
}

TEST_F(Startup, ASocialClientThatFailedToStartIsNotActivated) {
    settings->SetPrivacyPolicy(false);
    // Set before the first frame, in which the client is initialized. The two advertiser settings
    // are still expected once each; only the activation is held back, and start-up still finishes.
    clients.facebook.initializeSucceeds = false;
    CreateFacade();
    rt.Step();
    EXPECT_EQ(SdkErrors(), std::vector<std::string>{"Facebook SDK is not initialized"});
    EXPECT_TRUE(clients.facebook.CallsOf("ActivateApp").empty());
    EXPECT_EQ(clients.facebook.CallsOf("SetAdvertiserTracking").size(), 1u);
    EXPECT_EQ(clients.facebook.CallsOf("SetAdvertiserIdCollection").size(), 1u);
    EXPECT_EQ(raised, 1);
}

// Derives from SdkFixture directly because the Startup constructor writes through the settings
// pointer, which stays null here.
class StartupWithoutSettings : public SdkFixture {
protected:
    StartupWithoutSettings() : SdkFixture(false) {}
};

TEST_F(StartupWithoutSettings, StopsAtItsFirstReadOfASettingWithAClearError) {
    int raised = 0;
    const auto token = Quillary::OnInitialized.Add([&] { ++raised; });
    CreateFacade();
    rt.RunFrames(10);
    // The log line comes before the key is read, so it appears although no service call follows
    // it.
    EXPECT_EQ(SdkInfo(), std::vector<std::string>{"Initialize AppMetrica"});
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(Live<QuillaryPrivatePolicy>().empty());
    EXPECT_EQ(raised, 0);
    EXPECT_FALSE(Quillary::IsInitialized());
    ASSERT_GE(log.Count(engine::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains("the SDK settings asset \"Settings\" is missing"));
    Quillary::OnInitialized.Remove(token);
}

TEST_F(Startup, TheFacadeStaysAcrossSceneLoadsAndReportsOnceMoreWhenDestroyed) {
    settings->SetPrivacyPolicy(false);
    Quillary* facade = CreateFacade();
    EXPECT_EQ(facade->gameObject()->scene()->name(), "DontDestroyOnLoad");
    rt.Step();
    // Drops the start-up calls, so the comparison below sees only what destruction sends.
    clients.Clear();
    AppMetricaEvents::_bannerData = Json{{"banner", 1}};
    engine::Object::Destroy(facade->gameObject());
    rt.Step();
    // The nested braces build a JSON object: the event's second argument is {"placement":
    // {"banner": 1}}, the banner data wrapped under one key. The report must come before the
    // buffered events are sent.
    EXPECT_EQ(
        Calls(),
        (std::vector<Call>{
            {"AppMetrica", "ReportEvent", Json::array({"ad_banner_show", {{"placement", {{"banner", 1}}}}})},
            {"AppMetrica", "SendBufferedEvents", Json::array()},
        }));
    EXPECT_FALSE(Quillary::IsInitialized());
}

// Both rows give the same game time per frame, 1 × 0.25 s and 10 × 0.025 s, so the reports must
// fall in the same frames and differ only in real time.
struct TimerCase {
    const char* name;
    float timeScale;
    float realFrameTime;  // so each frame is a quarter second of game time
};

class BannerTimer : public Startup, public testing::WithParamInterface<TimerCase> {
protected:
    // The time scale is shared by the whole process; left at 10 it would speed up the tests that
    // run afterwards.
    ~BannerTimer() override { engine::Time::SetTimeScale(1); }
};

TEST_P(BannerTimer, ReportsEveryThreeHundredSecondsOfGameTime) {
    const TimerCase& c = GetParam();
    settings->SetPrivacyPolicy(false);
    engine::Time::SetTimeScale(c.timeScale);
    CreateFacade();
    rt.Step(c.realFrameTime);  // start-up; the timer's first second starts now
    AppMetricaEvents::_bannerData = Json{{"banner", 1}};
    clients.Clear();

    std::vector<std::int64_t> reportFrames;
    std::vector<float> reportRealTimes;
    // Frame 1 was the start-up step. A third report would be due in frame 3601, so 2500 frames
    // hold exactly two and leave about a hundred to catch a stray one.
    for (int frame = 2; frame <= 2500; ++frame) {
        rt.Step(c.realFrameTime);
        if (!clients.appMetrica.CallsOf("ReportEvent").empty()) {
            reportFrames.push_back(engine::Time::frameCount());
            reportRealTimes.push_back(engine::Time::unscaledTime());
            // Clearing the calls makes each report count once; setting the data again keeps the
            // second report from depending on what the first left behind.
            clients.Clear();
            AppMetricaEvents::_bannerData = Json{{"banner", 1}};
        }
    }
    // 4 frames a second: 300 waits after frame 1 end in frame 1201, the next 300 in frame 2401.
    EXPECT_EQ(reportFrames, (std::vector<std::int64_t>{1201, 2401}));
    ASSERT_EQ(reportRealTimes.size(), 2u);
    // 1200 frames lie between the reports: 300 s of real time at normal speed, 30 s at ten times.
    // The tolerance allows for rounding in the summed frame times.
    EXPECT_NEAR(reportRealTimes[1] - reportRealTimes[0], 300.0f / c.timeScale, 0.01f);
}

INSTANTIATE_TEST_SUITE_P(Sdk, BannerTimer,
                         testing::Values(TimerCase{"NormalSpeed", 1.0f, 0.25f},
                                         TimerCase{"TenTimesSpeed", 10.0f, 0.025f}),
                         [](const testing::TestParamInfo<TimerCase>& p) { return p.param.name; });

TEST_F(Startup, ThePrivacyPolicyLinkIsTheAndroidOneAndOpensAsIs) {
    // The & and $( ) would be changed by escaping or by a shell, so an exact match shows that the
    // opener receives the string untouched. The iOS link differs, so a wrong choice shows too.
    const std::string link = "https://example.invalid/policy?a=1&b=$(touch x)";
    settings->SetAndroidPrivacyPolicyLink(link);
    settings->SetIOSPrivacyPolicyLink("https://example.invalid/ios");
    std::vector<std::string> opened;
    engine::Application::SetUrlOpener([&](const std::string& url) {
        opened.push_back(url);
        return true;
    });
    CreateFacade();
    rt.Step();
    Live<QuillaryPrivatePolicy>().front()->OpenPrivatePolicyLink();
    // The opener is shared and refers to the local vector, so it is taken out before that vector
    // goes away.
    engine::Application::SetUrlOpener({});
    EXPECT_EQ(opened, std::vector<std::string>{link});
    EXPECT_EQ(Quillary::GetPrivatePolicyLink(), link);
    EXPECT_EQ(PlayerPrefs::GetInt("QuillaryGDPR"), 0) << "opening the link is not consent";
}

TEST_F(Startup, SdkFactsAndSwitches) {
    EXPECT_EQ(Quillary::GetSdkVersion(), "1.6.6");
    Quillary* facade = CreateFacade();
    EXPECT_FALSE(facade->IsDebug());
    // Compares pointers: the facade must hand out the very asset the fixture registered, so that
    // switches set by a test take effect.
    EXPECT_EQ(Quillary::Settings(), settings);
}

}  // namespace
}  // namespace sdk_test
