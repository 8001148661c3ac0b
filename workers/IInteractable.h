// The drag-and-drop end point: something the pointer can pick up or drop on.
#pragma once

namespace Game::Scripts::Runtime::InteractionSystem {

class IInteractable {
public:
    virtual ~IInteractable() = default;
    // Whether the object may be picked now, as a press target or as a drop target.
    virtual bool IsCanInteract() const = 0;
    virtual void InteractDown() = 0;
    // The pointer was released over this object while lastInteractable was held; true when accepted.
    virtual bool InteractUp(IInteractable* lastInteractable) = 0;
    virtual void StopInteract(bool isLastInteracted) = 0;
};

}  // namespace Game::Scripts::Runtime::InteractionSystem
