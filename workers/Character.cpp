// Composition runs once per object lifetime; the spawn notice goes out on every initialisation.
#include "workers/Character.h"

#include "engine/math/Random.h"

namespace Game::Scripts::Runtime::CharacterSystem {

void Character::ForceInit(const std::string& guid) {
    _guid = guid;
    Init(this);
}

void Character::ForceInit() { Init(this); }

void Character::Start() { Init(this); }

void Character::Init(Character* parent) {
    const bool wasInited = _isInited();
    ModulesInitializer<Character>::Init(parent);
    if (!wasInited && _guid.empty()) _guid = engine::Random::NewGuid();
    onSpawn(this);
}

void Character::OnDisable() { onDespawn(this); }

}  // namespace Game::Scripts::Runtime::CharacterSystem
