// The character's drag-and-drop module: its grab state, the place it belongs to, and moving it into a place.
// Picking, dragging and dropping by pointer arrive with the interactor.
#pragma once

#include <string>

#include "engine/events/Callback.h"
#include "workers/CharacterModuleBase.h"
#include "workers/IContainableCharacter.h"
#include "workers/IInteractable.h"

namespace Game::Scripts::Runtime::CharacterSystem {

class InteractableCharacter : public CharacterModuleBase, public InteractionSystem::IInteractable {
public:
    using IContainableCharacter = InteractionSystem::IContainableCharacter;
    using IInteractable = InteractionSystem::IInteractable;

    std::string _dragAnimationTrigger;

    bool IsGrabbed() const { return _isGrabbed; }
    IContainableCharacter* CurrentContainable() const { return _currentContainable; }

    // Raised after every SetToContainableCharacter, also when moved out of every place.
    engine::Callback<> onChangedContainable;
    // Raised with the new state whenever the grab state changes.
    engine::Callback<bool> onGrabbed;

    void SetToContainableCharacter(IContainableCharacter* containable);

    bool IsCanInteract() const override;
    void InteractDown() override { ChangeGrabState(true); }
    bool InteractUp(IInteractable* lastInteractable) override;
    void StopInteract(bool isLastInteracted) override;

    void LateInit() override {}

protected:
    void Init() override {}

private:
    void ChangeGrabState(bool isGrabbed);

    bool _isGrabbed = false;
    IContainableCharacter* _currentContainable = nullptr;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
