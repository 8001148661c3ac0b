// Where the SDK finds its service clients. By default each is a process-wide recording stand-in that writes
// the analytics outbox; tests install their own for a scope (ScopedClients).
#pragma once

#include "engine/services/AppMetricaClient.h"
#include "engine/services/AppsFlyerClient.h"
#include "engine/services/FacebookClient.h"
#include "engine/services/GameAnalyticsClient.h"

namespace engine::services {

class Clients {
public:
    static GameAnalyticsClient& GameAnalytics();
    static AppMetricaClient& AppMetrica();
    static AppsFlyerClient& AppsFlyer();
    static FacebookClient& Facebook();

    // Installs a client (not owned); a null pointer of the client's type goes back to the default stand-in.
    // Returns the client installed before (null for the default).
    static GameAnalyticsClient* Use(GameAnalyticsClient* client);
    static AppMetricaClient* Use(AppMetricaClient* client);
    static AppsFlyerClient* Use(AppsFlyerClient* client);
    static FacebookClient* Use(FacebookClient* client);
};

}  // namespace engine::services
