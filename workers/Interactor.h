// The pointer's hand: a press picks the nearest interactable under the pointer and holds it; a release picks
// again and drops the held object there. Content binds OnDown and OnUp to the pointer's press and release.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/physics/LayerMask.h"
#include "workers/IInteractable.h"

namespace Game::Scripts::Runtime::InteractionSystem {

class Interactor : public engine::Behaviour {
public:
    // Set in content.
    float _raycastRadius = 0.1f;
    engine::LayerMask _layerMask = engine::LayerMask::All;

    void OnDown();
    void OnUp();
    // Locking while something is held sends it back; unlocking only lifts the lock.
    void SetForceLock(bool isLock);

    bool IsForceLocked() const { return _isForceLocked; }
    // None also when the held object has been destroyed since it was picked (its scene unloaded).
    IInteractable* HoldInteract() const;

private:
    // The interactables under the pointer, nearest first, without the held one and those that cannot
    // interact.
    bool DoRaycast(std::vector<IInteractable*>& interactables) const;

    void Hold(IInteractable* interactable);
    // Forgets the held object and hands it back, or none when it is gone.
    IInteractable* Release();

    bool _isForceLocked = false;
    IInteractable* _holdInteract = nullptr;
    // The held object's life, so a destroyed one is never called.
    std::shared_ptr<engine::ObjectLife> _holdLife;
};

}  // namespace Game::Scripts::Runtime::InteractionSystem
