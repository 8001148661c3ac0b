// The observer host: one for the whole run. It initialises the state modules, tells them when a game scene
// has loaded, relays character spawns and despawns as one registration event, and finds a module by type.
#pragma once

#include <vector>

#include "core/StateObserverModule.h"
#include "engine/core/Behaviour.h"
#include "engine/events/Callback.h"

namespace Game::Scripts::Runtime::CharacterSystem {
class Character;
}

namespace Game::Scripts::Runtime::Observers {

class GameObserver : public engine::Behaviour {
public:
    using Character = CharacterSystem::Character;

    // Set in content: the five module assets, in the order of Init, Setup and the type search.
    std::vector<StateObserverModule*> _modules;

    // (character, true) when a character enters the registered set, (character, false) when it leaves.
    engine::Callback<Character*, bool> onRegisterChanged;

    // Bound in content to the scene-loaded channel.
    void OnLevelLoaded();

    // The first module of the current host that is a T.
    template <class T>
    static bool TryGetModule(T*& module) {
        module = nullptr;
        if (!_instance) return false;
        for (StateObserverModule* candidate : _instance->_modules)
            if (auto* found = dynamic_cast<T*>(candidate)) {
                module = found;
                return true;
            }
        return false;
    }

    static GameObserver* Instance() { return _instance; }
    const std::vector<Character*>& Characters() const { return _characters; }

    void Awake() override;
    void OnDestroy() override;

private:
    void RegisterCharacter(Character* character);
    void UnregisterCharacter(Character* character);

    std::vector<Character*> _characters;
    static inline GameObserver* _instance = nullptr;
};

}  // namespace Game::Scripts::Runtime::Observers
