// Resuming saves nothing: only a pause or a quit can be the last chance to write.
#include "core/ObserverSaver.h"

namespace Game::Scripts::Runtime::SavingSystem {

void ObserverSaver::OnApplicationPause(bool paused) {
    if (paused) Save();
}

void ObserverSaver::OnApplicationQuit() { Save(); }

void ObserverSaver::Save() {
    for (Observers::SavableStateObserverModule* observer : _observers) observer->Save();
}

}  // namespace Game::Scripts::Runtime::SavingSystem
