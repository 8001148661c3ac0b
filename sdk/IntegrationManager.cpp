// Initialising the integrations in their order.
#include "sdk/IntegrationManager.h"

#include <stdexcept>

#include "core/Saving.h"
#include "engine/core/Log.h"

namespace Game::Scripts::Runtime::Integrations {

void IntegrationManager::Awake() {
    // The order of the list is the order of the Init calls. An empty entry throws when the loop
    // reaches it, so the integrations before it are already initialised and those after it are
    // not.
    for (const auto& integration : _integrations) {
        if (!integration)
            throw std::runtime_error("IntegrationManager: an entry of _integrations is missing");
        integration->Init(this);
    }
}

int IntegrationManager::LevelNumber() const { return SavingSystem::Saving::CurrentLevelNumber(); }

void IntegrationManager::Log(const std::string& message, const engine::Object* context) {
    engine::Log::Info(message);
}

}  // namespace Game::Scripts::Runtime::Integrations
