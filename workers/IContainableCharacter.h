// A place that holds one character: a bench spot or a work zone.
#pragma once

#include "engine/math/Vector3.h"

namespace Game::Scripts::Runtime::CharacterSystem {
class Character;
}

namespace Game::Scripts::Runtime::InteractionSystem {

class IContainableCharacter {
public:
    virtual ~IContainableCharacter() = default;
    virtual CharacterSystem::Character* CharacterInside() const = 0;
    // Where the occupant stands.
    virtual engine::Vector3 CharacterPosition() const = 0;
    // Records the occupant; null releases the place.
    virtual void SetInsideCharacter(CharacterSystem::Character* character) = 0;
};

}  // namespace Game::Scripts::Runtime::InteractionSystem
