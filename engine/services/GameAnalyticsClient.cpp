// The service's enumerations as the texts the outbox records.
#include "engine/services/GameAnalyticsClient.h"

namespace engine::services {

// Turns each enumerator into the fixed text that RecordingGameAnalytics puts in its records, so
// changing a string here changes the outbox lines.
const char* ToString(GameAnalyticsClient::ProgressionStatus status) {
    switch (status) {
        case GameAnalyticsClient::ProgressionStatus::Start:
            return "Start";
        case GameAnalyticsClient::ProgressionStatus::Complete:
            return "Complete";
    }
    // Reached only by a value outside the enumerators, such as one made by a cast; the switch lets
    // those through and the function still has to return a string.
    return "?";
}

const char* ToString(GameAnalyticsClient::AdAction action) {
    switch (action) {
        case GameAnalyticsClient::AdAction::Clicked:
            return "Clicked";
        case GameAnalyticsClient::AdAction::Show:
            return "Show";
        case GameAnalyticsClient::AdAction::RewardReceived:
            return "RewardReceived";
    }
    return "?";
}

const char* ToString(GameAnalyticsClient::AdType type) {
    switch (type) {
        case GameAnalyticsClient::AdType::RewardedVideo:
            return "RewardedVideo";
        case GameAnalyticsClient::AdType::Interstitial:
            return "Interstitial";
    }
    return "?";
}

}  // namespace engine::services
