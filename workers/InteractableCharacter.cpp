// Moving a character between places, dragging it along the ground, and the drop of one worker on another:
// merge or swap.
#include "workers/InteractableCharacter.h"

#include <exception>

#include "core/WorkerStats.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/physics/Plane.h"
#include "engine/render/Camera.h"
#include "workers/AnimationModule.h"
#include "workers/Character.h"
#include "workers/CharacterSkinner.h"
#include "workers/FlyToPoint.h"
#include "workers/Worker.h"

namespace Game::Scripts::Runtime::CharacterSystem {

// A character in flight is refused because the flight's tween is still moving the same body that a
// drag would move.
bool InteractableCharacter::IsCanInteract() const {
    FlyToPoint* fly = nullptr;
    const bool flying = Owner() && Owner()->TryGetModule<FlyToPoint>(fly) && fly->IsFlying();
    return !_isGrabbed && !flying;
}

void InteractableCharacter::ChangeGrabState(bool isGrabbed) {
    // StopInteract asks for false unconditionally; this check keeps onGrabbed to real changes.
    if (isGrabbed == _isGrabbed) return;
    _isGrabbed = isGrabbed;
    Skinning::CharacterSkinner* skinner = nullptr;
    if (Owner()->TryGetModule<Skinning::CharacterSkinner>(skinner)) skinner->SetActiveOutline(isGrabbed);
    AnimationModule* animation = nullptr;
    if (Owner()->TryGetModule<AnimationModule>(animation))
        animation->Animator()->SetBool(_dragAnimationTrigger, isGrabbed);
    onGrabbed(isGrabbed);
}

void InteractableCharacter::FixedUpdate() {
    if (!_isGrabbed) return;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    // The drag plane is y = 0. A ray from (0, 10, 0) along (0, -0.8, 0.6) meets it at enter =
    // 12.5, which puts the body at (0, 0, 7.5). A ray that misses leaves the body where it is.
    const engine::Plane ground(engine::Vector3::up, engine::Vector3::zero);
    float enter = 0;
    if (ground.Raycast(ray, enter)) Owner()->Rigidbody()->SetPosition(ray.GetPoint(enter));
}

void InteractableCharacter::SetToContainableCharacter(IContainableCharacter* containable) {
    // Releasing comes before taking: if the new place is the current one, the opposite order would
    // leave it recorded as empty.
    if (_currentContainable) _currentContainable->SetInsideCharacter(nullptr);
    _currentContainable = containable;
    if (containable) {
        containable->SetInsideCharacter(Owner());
        Owner()->GetModule<FlyToPoint>()->FlyTo(containable->CharacterPosition(), nullptr);
    }
    // Listeners run while the flight is still under way, since a landing never happens inside
    // FlyTo.
    onChangedContainable();
}

InteractableCharacter::DropScope::DropScope() : _uncaught(std::uncaught_exceptions()) { ++_dropDepth; }

InteractableCharacter::DropScope::~DropScope() {
    // Scopes nest: Interactor::OnUp opens one and InteractUp another, so depth goes 2, 1, 0 and
    // only the last close raises the event. The count drops before the failure check, so a failed
    // drop still ends IsDropping.
    if (--_dropDepth > 0) return;
    // A drop ended by a failure leaves the refill to the next change of place.
    if (std::uncaught_exceptions() > _uncaught) return;
    // A destructor cannot pass a failure on: it is logged here as the engine logs its callbacks' failures.
    try {
        onDropFinished();
    } catch (const std::exception& e) {
        engine::Log::Error("Exception in InteractableCharacter.onDropFinished: {}", e.what());
    } catch (...) {
        engine::Log::Error("Exception in InteractableCharacter.onDropFinished: unknown exception");
    }
}

// Runs on the drop target, with the held object as argument. A null or a different kind of
// interactable fails the cast and is refused.
bool InteractableCharacter::InteractUp(IInteractable* lastInteractable) {
    auto* dragged = dynamic_cast<InteractableCharacter*>(lastInteractable);
    if (!dragged) return false;
    const DropScope drop;
    Worker* draggedWorker = dragged->Owner()->GetModule<Worker>();
    Worker* targetWorker = Owner()->GetModule<Worker>();
    const int levels = static_cast<int>(targetWorker->_stats->LevelStats.size());
    // Levels merge only when equal and below the number of LevelStats entries: with 5 entries, two
    // workers at level 4 merge, while two at level 5 swap.
    if (draggedWorker->Level() == targetWorker->Level() && targetWorker->Level() < levels) {
        dragged->SetToContainableCharacter(nullptr);
        targetWorker->Merge(draggedWorker);
        return true;
    }
    // Both places are read first, then both vacated, before either is filled. Otherwise the
    // dragged worker, on leaving its old place, would erase the target just recorded there. Either
    // place may be null, which leaves the other worker without one.
    IContainableCharacter* draggedPlace = dragged->CurrentContainable();
    IContainableCharacter* targetPlace = _currentContainable;
    SetToContainableCharacter(nullptr);
    dragged->SetToContainableCharacter(nullptr);
    SetToContainableCharacter(draggedPlace);
    dragged->SetToContainableCharacter(targetPlace);
    return true;
}

// After an accepted drop no flight starts here, as it would cut short the one already begun
// towards the new place. A refused character without a place stays where it was let go.
void InteractableCharacter::StopInteract(bool isLastInteracted) {
    ChangeGrabState(false);
    if (_currentContainable && !isLastInteracted)
        Owner()->GetModule<FlyToPoint>()->FlyTo(_currentContainable->CharacterPosition(), nullptr);
}

}  // namespace Game::Scripts::Runtime::CharacterSystem
