// The current service clients, falling back to process-wide recording stand-ins.
#include "engine/services/Clients.h"

#include <utility>

#include "engine/services/RecordingAppMetrica.h"
#include "engine/services/RecordingAppsFlyer.h"
#include "engine/services/RecordingFacebook.h"
#include "engine/services/RecordingGameAnalytics.h"

namespace engine::services {

namespace {

template <class Client>
Client*& Installed() {
    static Client* installed = nullptr;
    return installed;
}

template <class Client, class Default>
Client& Current() {
    if (Client* installed = Installed<Client>()) return *installed;
    // Built on the first call that finds nothing installed, then kept until the process exits, so
    // its history survives scopes that install another client.
    static Default fallback;
    return fallback;
}

}  // namespace

GameAnalyticsClient& Clients::GameAnalytics() {
    return Current<GameAnalyticsClient, RecordingGameAnalytics>();
}
AppMetricaClient& Clients::AppMetrica() { return Current<AppMetricaClient, RecordingAppMetrica>(); }
AppsFlyerClient& Clients::AppsFlyer() { return Current<AppsFlyerClient, RecordingAppsFlyer>(); }
FacebookClient& Clients::Facebook() { return Current<FacebookClient, RecordingFacebook>(); }

GameAnalyticsClient* Clients::Use(GameAnalyticsClient* client) {
    return std::exchange(Installed<GameAnalyticsClient>(), client);
}
AppMetricaClient* Clients::Use(AppMetricaClient* client) {
    return std::exchange(Installed<AppMetricaClient>(), client);
}
AppsFlyerClient* Clients::Use(AppsFlyerClient* client) {
    return std::exchange(Installed<AppsFlyerClient>(), client);
}
FacebookClient* Clients::Use(FacebookClient* client) {
    return std::exchange(Installed<FacebookClient>(), client);
}

}  // namespace engine::services
