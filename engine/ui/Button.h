// A pressable interface button: its click list runs in the order content wired it, only while the button is
// interactable and active. A press and release over it (routed by the EventSystem) is a click.
#pragma once

#include "engine/core/Object.h"
#include "engine/events/Callback.h"
#include "engine/ui/UiComponent.h"

namespace engine::ui {

class Button : public UiComponent {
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
    // Runs the click list whatever the state, as invoking the click event from code does.
    void InvokeClick() { onClick(); }

    // Gives the button the selection focus (one selected element per run).
    void Select() { selected_ = this; }
    bool IsSelected() const { return selected_.get() == this; }
    // Null once the selected button is destroyed.
    static Button* selected() { return selected_.get(); }
    static void ClearSelection() { selected_.reset(); }

private:
    static inline Ref<Button> selected_;
};

}  // namespace engine::ui
