// The character's drag-and-drop module: picked up by the pointer, it follows the pointer on the ground each
// physics step; dropped, it moves into a place, merges with or swaps places with another worker, or flies
// back to the place it belongs to.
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

    // Set in content: the animation bool that is true while the character is grabbed.
    std::string _dragAnimationTrigger;

    bool IsGrabbed() const { return _isGrabbed; }
    IContainableCharacter* CurrentContainable() const { return _currentContainable; }

    // Raised after every SetToContainableCharacter, also when moved out of every place.
    engine::Callback<> onChangedContainable;
    // Raised with the new state whenever the grab state changes.
    engine::Callback<bool> onGrabbed;

    // Leaves the current place, takes the new one (none: no place) and flies there.
    void SetToContainableCharacter(IContainableCharacter* containable);

    // A drop moves up to two characters in several steps (a swap takes four); while one is under way the
    // bench must not be refilled, or a refill could take a spot that the drop is about to fill. Whoever
    // drops opens a scope; onDropFinished runs when the outermost one closes.
    class DropScope {
    public:
        DropScope();
        ~DropScope();
        DropScope(const DropScope&) = delete;
        DropScope& operator=(const DropScope&) = delete;

    private:
        int _uncaught;
    };
    static bool IsDropping() { return _dropDepth > 0; }
    static inline engine::Callback<> onDropFinished;

    bool IsCanInteract() const override;
    void InteractDown() override { ChangeGrabState(true); }
    bool InteractUp(IInteractable* lastInteractable) override;
    void StopInteract(bool isLastInteracted) override;

    void LateInit() override {}
    void FixedUpdate() override;

protected:
    void Init() override {}

private:
    void ChangeGrabState(bool isGrabbed);

    bool _isGrabbed = false;
    IContainableCharacter* _currentContainable = nullptr;
    static inline int _dropDepth = 0;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
