// A stand-in that hands picking another interactable. Nothing implements it and picking does not ask it.
#pragma once

#include "workers/IInteractable.h"

namespace Game::Scripts::Runtime::InteractionSystem {

class IInteractableOverride {
public:
    virtual ~IInteractableOverride() = default;
    virtual IInteractable* OverrideInteractable() const = 0;
};

}  // namespace Game::Scripts::Runtime::InteractionSystem
