// Sets up the game's integrations when it is created; the analytics manager is the only one.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "sdk/IntegrationInstance.h"

namespace Game::Scripts::Runtime::Integrations {

class IntegrationManager : public engine::Behaviour {
public:
    // Set in content, in the order they are initialised.
    std::vector<engine::Ref<IntegrationInstance<>>> _integrations;

    void Awake() override;

    int LevelNumber() const;

    // Nothing calls it. The engine's log has no context slot, so the context is not written.
    static void Log(const std::string& message, const engine::Object* context);
};

}  // namespace Game::Scripts::Runtime::Integrations
