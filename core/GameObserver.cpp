// The host's creation, its per-level Setup pass and the character registration relay.
#include "core/GameObserver.h"

#include <algorithm>

#include "workers/Character.h"

namespace Game::Scripts::Runtime::Observers {

using CharacterSystem::Character;

void GameObserver::Awake() {
    _instance = this;
    Character::onSpawn.Add(this, &GameObserver::RegisterCharacter);
    Character::onDespawn.Add(this, &GameObserver::UnregisterCharacter);
    for (StateObserverModule* module : _modules) {
        // The host is set before Init, so a module can reach it there; modules later in the list
        // do not have theirs yet.
        module->observer_ = this;
        module->Init();
    }
}

void GameObserver::OnDestroy() {
    Character::onSpawn.Remove(this, &GameObserver::RegisterCharacter);
    Character::onDespawn.Remove(this, &GameObserver::UnregisterCharacter);
    // A later Awake replaces the instance, so a host that is no longer the current one must not
    // clear it.
    if (_instance == this) _instance = nullptr;
}

void GameObserver::OnLevelLoaded() {
    for (StateObserverModule* module : _modules) module->Setup();
}

void GameObserver::RegisterCharacter(Character* character) {
    // A repeated spawn of a registered character raises no second event, which keeps each true
    // paired with at most one false.
    if (std::find(_characters.begin(), _characters.end(), character) != _characters.end()) return;
    _characters.push_back(character);
    onRegisterChanged(character, true);
}

void GameObserver::UnregisterCharacter(Character* character) {
    auto it = std::find(_characters.begin(), _characters.end(), character);
    if (it == _characters.end()) return;
    // Erased before the event, so handlers reading Characters() no longer find the one that left.
    _characters.erase(it);
    onRegisterChanged(character, false);
}

}  // namespace Game::Scripts::Runtime::Observers
