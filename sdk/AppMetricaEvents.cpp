// Level, ad and banner reports to the app-metrics service.
#include "sdk/AppMetricaEvents.h"

#include "engine/services/Clients.h"
#include "sdk/Quillary.h"

namespace QuillarySDK {

// LevelParameters runs before anything is sent, so an error about a clashing key is logged ahead
// of the send. The log line gives only the level; the caller's extra entries go to the service
// alone.
void AppMetricaEvents::NotifyLevelStart(int value, const Parameters& data) {
    SendReportEvent(LEVEL_START, LevelParameters(value, data, "NotifyLevelStart"));
    Quillary::LogInfo(std::string("Send Event AppMetrica ") + LEVEL_START +
                      " level: " + std::to_string(value));
}

// The outcome travels in the event name alone: level 7 lost goes out as game_fail_level with
// level_number 7, and no parameter says that it failed.
void AppMetricaEvents::NotifyLevelCompleted(int value, bool completed, const Parameters& data) {
    const char* eventName = completed ? LEVEL_FINISH : LEVEL_FAIL;
    SendReportEvent(eventName, LevelParameters(value, data, "NotifyLevelCompleted"));
    Quillary::LogInfo(std::string("Send Event to AppMetrica ") + eventName + ": " +
                      (completed ? "True" : "False") + " level: " + std::to_string(value));
}

// The level number goes in first, so the caller's data cannot replace it. With value 7 and data
// {"level_number": 3, "zone": 2} the result is {"level_number": 7, "zone": 2}, and the clash is
// logged under the name in operation.
AppMetricaEvents::Parameters AppMetricaEvents::LevelParameters(int value, const Parameters& data,
                                                               const char* operation) {
    Parameters parameters = Parameters::object();
    parameters["level_number"] = value;
    // Data that is not an object adds nothing; the event still goes out with level_number.
    if (data.is_object()) {
        for (const auto& entry : data.items()) {
            if (parameters.contains(entry.key())) {
                Quillary::LogError(std::string(operation) + " already contain key " + entry.key());
                continue;
            }
            parameters[entry.key()] = entry.value();
        }
    }
    return parameters;
}

void AppMetricaEvents::BannerAdScreenLoaded() {
    if (_bannerData) return;
    _bannerData = Parameters::object();
    SubmitBannerReport();
}

// Absent and empty data both mean there is nothing to report. Otherwise the whole collected object
// becomes the value under "placement", nested rather than merged into the top level.
void AppMetricaEvents::SubmitBannerReport() {
    if (!_bannerData || _bannerData->empty()) return;
    Parameters properties = Parameters::object();
    properties[PLACEMENT] = *_bannerData;
    SendReportEvent(BANNER_SHOW, properties);
    Quillary::LogInfo(std::string("Send Event to AppMetrica ") + BANNER_SHOW);
    // Cleared to an empty object, not to absent: the same data is not sent twice, and
    // BannerAdScreenLoaded still finds a value and returns early.
    _bannerData = Parameters::object();
}

// The log prefix spells the event name out by hand, here and in the other ad reports, so renaming
// an event constant means changing its prefix too.
void AppMetricaEvents::InterstitialAdOpened() {
    SendAdEvent(INTERSTITIAL_START, Quillary::InterstitialPlacement,
                "Send Event to AppMetrica ad_interstitial_start, placement: ");
}

void AppMetricaEvents::InterstitialAdClosedEvent() {
    SendAdEvent(INTERSTITIAL_CLOSED, Quillary::InterstitialPlacement,
                "Send Event to AppMetrica ad_interstitial_close, placement: ");
}

void AppMetricaEvents::InterstitialAdSucceeded() {
    SendAdEvent(INTERSTITIAL_COMPLETED, Quillary::InterstitialPlacement,
                "Send Event to AppMetrica ad_interstitial_complete, placement: ");
}

// Carries the placement only, like the other ad reports; no amount is sent.
void AppMetricaEvents::InterstitialAdPayedEvent() {
    SendAdEvent(INTERSTITIAL_PAY, Quillary::InterstitialPlacement,
                "Send Event to AppMetrica ad_interstitial_pay, placement: ");
}

void AppMetricaEvents::RewardedAdOpened() {
    SendAdEvent(REWARDED_START, Quillary::RewardPlacement,
                "Send Event to AppMetrica ad_rewarded_start, placement: ");
}

void AppMetricaEvents::RewardedAdSucceeded() {
    SendAdEvent(REWARDED_COMPLETED, Quillary::RewardPlacement,
                "Send Event AppMetrica ad_rewarded_complete, placement: ");
}

// Shared tail of the ad reports: placement is the single parameter, and it is also appended to
// logPrefix, which therefore has to end where the placement should appear.
void AppMetricaEvents::SendAdEvent(const char* eventName, const std::string& placement,
                                   const char* logPrefix) {
    Parameters properties = Parameters::object();
    properties[PLACEMENT] = placement;
    SendReportEvent(eventName, properties);
    Quillary::LogInfo(logPrefix + placement);
}

// Each report of this class leaves through here. The flush directly after the report keeps an
// event from waiting in the client's buffer.
void AppMetricaEvents::SendReportEvent(const std::string& message, const Parameters& properties) {
    auto& metrica = engine::services::Clients::AppMetrica();
    metrica.ReportEvent(message, properties);
    metrica.SendBufferedEvents();
}

}  // namespace QuillarySDK
