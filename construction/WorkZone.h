// A work zone: a place for one worker, where it works. For now only the place itself; opening, markers,
// the controller and the despawn release arrive with the work zones.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "workers/IContainableCharacter.h"

namespace Game::Scripts::Runtime::WorkZones {

class WorkZone : public engine::Behaviour, public InteractionSystem::IContainableCharacter {
public:
    CharacterSystem::Character* CharacterInside() const override { return _characterInside; }
    engine::Vector3 CharacterPosition() const override { return transform()->position(); }
    void SetInsideCharacter(CharacterSystem::Character* character) override { _characterInside = character; }

private:
    CharacterSystem::Character* _characterInside = nullptr;
};

}  // namespace Game::Scripts::Runtime::WorkZones
