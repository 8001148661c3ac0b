// Installs the scope's recording clients and puts the previous ones back.
#include "engine/services/ScopedClients.h"

#include <algorithm>

#include "engine/services/Clients.h"

namespace engine::services {

// Swaps four member recorders into Clients and keeps the pointers they displaced, which the
// destructor puts back. Nested scopes must therefore end in reverse order.
ScopedClients::ScopedClients()
    : previousGameAnalytics_(Clients::Use(&gameAnalytics)),
      previousAppMetrica_(Clients::Use(&appMetrica)),
      previousAppsFlyer_(Clients::Use(&appsFlyer)),
      previousFacebook_(Clients::Use(&facebook)) {}

ScopedClients::~ScopedClients() {
    // The destructor body runs before the members are destroyed, so Clients stops pointing at
    // these recorders while they still exist.
    Clients::Use(previousGameAnalytics_);
    Clients::Use(previousAppMetrica_);
    Clients::Use(previousAppsFlyer_);
    Clients::Use(previousFacebook_);
}

std::vector<RecordedCall> ScopedClients::AllCalls() const {
    std::vector<RecordedCall> all;
    for (const CallRecorder* recorder :
         {static_cast<const CallRecorder*>(&gameAnalytics), static_cast<const CallRecorder*>(&appMetrica),
          static_cast<const CallRecorder*>(&appsFlyer), static_cast<const CallRecorder*>(&facebook)})
        all.insert(all.end(), recorder->Calls().begin(), recorder->Calls().end());
    // The lists were joined client by client; the process-wide sequence restores call order.
    // Numbers are unique, so an unstable sort is enough. Calls a recorder has already dropped from
    // its history are absent.
    std::sort(all.begin(), all.end(),
              [](const RecordedCall& a, const RecordedCall& b) { return a.sequence < b.sequence; });
    return all;
}

void ScopedClients::Clear() {
    gameAnalytics.Clear();
    appMetrica.Clear();
    appsFlyer.Clear();
    facebook.Clear();
}

}  // namespace engine::services
