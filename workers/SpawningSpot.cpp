// A spot changes occupant only through the drag module's SetToContainableCharacter.
#include "workers/SpawningSpot.h"

#include "engine/core/Transform.h"
#include "workers/Character.h"
#include "workers/InteractableCharacter.h"

namespace Game::Scripts::Runtime::Spawning {

// Anything but a character is refused with false and leaves the spot as it was. The occupant is
// not set here: the drag module is asked to make the move.
bool SpawningSpot::InteractUp(IInteractable* lastInteractable) {
    auto* character = dynamic_cast<CharacterSystem::InteractableCharacter*>(lastInteractable);
    if (!character) return false;
    character->SetToContainableCharacter(this);
    return true;
}

engine::Vector3 SpawningSpot::CharacterPosition() const { return transform()->position(); }

// Passing null frees the spot, since IsEmpty looks only at this reference.
void SpawningSpot::SetInsideCharacter(Character* character) { _characterInside = character; }

}  // namespace Game::Scripts::Runtime::Spawning
