// Writes the savable state modules to the preferences store when the application pauses and when it quits.
#pragma once

#include <vector>

#include "core/StateObserverModule.h"
#include "engine/core/Behaviour.h"

namespace Game::Scripts::Runtime::SavingSystem {

class ObserverSaver : public engine::Behaviour {
public:
    // Set in content: the roster and the house progress, saved in this order.
    std::vector<Observers::SavableStateObserverModule*> _observers;

    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;

private:
    void Save();
};

}  // namespace Game::Scripts::Runtime::SavingSystem
