// Picking casts a thin sphere from the main camera through the pointer; an interactable is found on the
// object of the collider's rigid body, or else on the collider's own object.
#include "workers/Interactor.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "workers/InteractableCharacter.h"

namespace Game::Scripts::Runtime::InteractionSystem {

bool Interactor::DoRaycast(std::vector<IInteractable*>& interactables) const {
    interactables.clear();
    if (_isForceLocked) return false;
    engine::Camera* camera = engine::Camera::main();
    if (!camera) return false;
    const engine::Ray ray = camera->ScreenPointToRay(engine::Input::mousePosition());
    std::vector<engine::RaycastHit> hits =
        engine::Physics::SphereCastAll(ray, _raycastRadius, engine::Physics::kInfinity, _layerMask);
    std::stable_sort(hits.begin(), hits.end(), [](const engine::RaycastHit& a, const engine::RaycastHit& b) {
        return a.distance < b.distance;
    });
    for (const engine::RaycastHit& hit : hits) {
        engine::Rigidbody* body = hit.collider->attachedRigidbody();
        engine::GameObject* object = body ? body->gameObject() : hit.collider->gameObject();
        auto* interactable = object->GetComponent<IInteractable>();
        if (!interactable || !interactable->IsCanInteract() || interactable == HoldInteract()) continue;
        interactables.push_back(interactable);
    }
    return !interactables.empty();
}

IInteractable* Interactor::HoldInteract() const {
    return _holdLife && _holdLife->alive ? _holdInteract : nullptr;
}

void Interactor::Hold(IInteractable* interactable) {
    // Every interactable is a component; a holder that is not one cannot be checked, so it is not held.
    const auto* object = dynamic_cast<const engine::Object*>(interactable);
    _holdInteract = object ? interactable : nullptr;
    _holdLife = object ? object->Life() : nullptr;
}

IInteractable* Interactor::Release() {
    IInteractable* held = HoldInteract();
    _holdInteract = nullptr;
    _holdLife.reset();
    return held;
}

void Interactor::OnDown() {
    std::vector<IInteractable*> picked;
    if (!DoRaycast(picked)) return;
    Hold(picked.front());
    if (IInteractable* held = HoldInteract()) held->InteractDown();
}

void Interactor::OnUp() {
    // The bench refills once the whole drop is done, the end of the grab included.
    const CharacterSystem::InteractableCharacter::DropScope drop;
    std::vector<IInteractable*> picked;
    bool result = false;
    if (DoRaycast(picked)) result = picked.front()->InteractUp(HoldInteract());
    if (IInteractable* held = Release()) held->StopInteract(result);
}

void Interactor::SetForceLock(bool isLock) {
    if (isLock == _isForceLocked) return;
    _isForceLocked = isLock;
    if (!isLock) return;
    if (IInteractable* held = Release()) held->StopInteract(false);
}

}  // namespace Game::Scripts::Runtime::InteractionSystem
