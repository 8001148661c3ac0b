// A bench spot of the hiring area: holds at most one character and takes a dragged one when empty.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "workers/IContainableCharacter.h"
#include "workers/IInteractable.h"

namespace Game::Scripts::Runtime::Spawning {

class SpawningSpot : public engine::Behaviour,
                     public InteractionSystem::IInteractable,
                     public InteractionSystem::IContainableCharacter {
public:
    using Character = CharacterSystem::Character;
    using IInteractable = InteractionSystem::IInteractable;

    bool IsEmpty() const { return !_characterInside; }

    // Only an empty spot is a drop target; pressing on a bench worker picks the worker.
    bool IsCanInteract() const override { return IsEmpty(); }
    void InteractDown() override {}
    bool InteractUp(IInteractable* lastInteractable) override;
    void StopInteract(bool isLastInteracted) override {}

    Character* CharacterInside() const override { return _characterInside.get(); }
    engine::Vector3 CharacterPosition() const override;
    void SetInsideCharacter(Character* character) override;

private:
    engine::Ref<Character> _characterInside;
};

}  // namespace Game::Scripts::Runtime::Spawning
