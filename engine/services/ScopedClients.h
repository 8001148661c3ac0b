// For tests: fresh recording clients for every service for one scope, then the previous ones back.
#pragma once

#include <vector>

#include "engine/services/RecordingAppMetrica.h"
#include "engine/services/RecordingAppsFlyer.h"
#include "engine/services/RecordingFacebook.h"
#include "engine/services/RecordingGameAnalytics.h"

namespace engine::services {

class ScopedClients {
public:
    ScopedClients();
    ~ScopedClients();
    ScopedClients(const ScopedClients&) = delete;
    ScopedClients& operator=(const ScopedClients&) = delete;

    RecordingGameAnalytics gameAnalytics;
    RecordingAppMetrica appMetrica;
    RecordingAppsFlyer appsFlyer;
    RecordingFacebook facebook;

    // Every call of the four clients, in the order they were made.
    std::vector<RecordedCall> AllCalls() const;
    void Clear();

private:
    GameAnalyticsClient* previousGameAnalytics_;
    AppMetricaClient* previousAppMetrica_;
    AppsFlyerClient* previousAppsFlyer_;
    FacebookClient* previousFacebook_;
};

}  // namespace engine::services
