// Starting the app-metrics client from its component.
#include "engine/services/AppMetricaComponent.h"

#include "engine/services/Clients.h"

namespace engine::services {

void AppMetricaComponent::Initialize(const std::string& apiKey) { Clients::AppMetrica().Initialize(apiKey); }

}  // namespace engine::services
