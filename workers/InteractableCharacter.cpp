// Moving a character between places, and the drop of one worker on another: merge or swap.
#include "workers/InteractableCharacter.h"

#include "core/WorkerStats.h"
#include "workers/Character.h"
#include "workers/FlyToPoint.h"
#include "workers/Worker.h"

namespace Game::Scripts::Runtime::CharacterSystem {

bool InteractableCharacter::IsCanInteract() const {
    FlyToPoint* fly = nullptr;
    const bool flying = Owner() && Owner()->TryGetModule<FlyToPoint>(fly) && fly->IsFlying();
    return !_isGrabbed && !flying;
}

void InteractableCharacter::ChangeGrabState(bool isGrabbed) {
    if (isGrabbed == _isGrabbed) return;
    _isGrabbed = isGrabbed;
    onGrabbed(isGrabbed);
}

void InteractableCharacter::SetToContainableCharacter(IContainableCharacter* containable) {
    if (_currentContainable) _currentContainable->SetInsideCharacter(nullptr);
    _currentContainable = containable;
    if (containable) {
        containable->SetInsideCharacter(Owner());
        Owner()->GetModule<FlyToPoint>()->FlyTo(containable->CharacterPosition(), nullptr);
    }
    onChangedContainable();
}

bool InteractableCharacter::InteractUp(IInteractable* lastInteractable) {
    auto* dragged = dynamic_cast<InteractableCharacter*>(lastInteractable);
    if (!dragged) return false;
    Worker* draggedWorker = dragged->Owner()->GetModule<Worker>();
    Worker* targetWorker = Owner()->GetModule<Worker>();
    const int levels = static_cast<int>(targetWorker->_stats->LevelStats.size());
    if (draggedWorker->Level() == targetWorker->Level() && targetWorker->Level() < levels) {
        dragged->SetToContainableCharacter(nullptr);
        targetWorker->Merge(draggedWorker);
        return true;
    }
    IContainableCharacter* draggedPlace = dragged->CurrentContainable();
    IContainableCharacter* targetPlace = _currentContainable;
    SetToContainableCharacter(nullptr);
    dragged->SetToContainableCharacter(nullptr);
    SetToContainableCharacter(draggedPlace);
    dragged->SetToContainableCharacter(targetPlace);
    return true;
}

void InteractableCharacter::StopInteract(bool isLastInteracted) {
    ChangeGrabState(false);
    if (_currentContainable && !isLastInteracted)
        Owner()->GetModule<FlyToPoint>()->FlyTo(_currentContainable->CharacterPosition(), nullptr);
}

}  // namespace Game::Scripts::Runtime::CharacterSystem
