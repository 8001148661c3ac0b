// A pressable interface button: its click list runs in the order content wired it, only while the button is
// interactable and active.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/events/Callback.h"

namespace engine::ui {

class Button : public Behaviour {
public:
    bool interactable = true;
    // Whether pressing shows the pressed and disabled looks.
    bool transition = true;
    Callback<> onClick;

    // A click as a press and release on the button would make it.
    bool Click() {
        if (!interactable || !isActiveAndEnabled()) return false;
        onClick();
        return true;
    }
};

}  // namespace engine::ui
