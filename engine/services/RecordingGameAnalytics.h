// The game-analytics stand-in: records every call and keeps the client's settings in memory.
#pragma once

#include "engine/services/CallRecorder.h"
#include "engine/services/GameAnalyticsClient.h"

namespace engine::services {

// Joins the client interface to CallRecorder, so callers work through GameAnalyticsClient while
// code that holds this type can also read back the calls it made.
class RecordingGameAnalytics final : public GameAnalyticsClient, public CallRecorder {
public:
    RecordingGameAnalytics();

    void Initialize() override;
    void SubscribeToImpressionData() override;
    void DesignEvent(const std::string& eventName) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression01) override;
    void ProgressionEvent(ProgressionStatus status, const std::string& progression01,
                          const std::string& progression02) override;
    void AdEvent(AdAction action, AdType type, const std::string& adNetwork,
                 const std::string& placement) override;

    // Hands out the live object, so a caller's edits persist in this client; they leave no record,
    // and Clear does not undo them.
    ClientSettings& settings() override { return settings_; }

private:
    ClientSettings settings_;
};

}  // namespace engine::services
