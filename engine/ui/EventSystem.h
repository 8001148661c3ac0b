// Routes the pointer to the interface: a press goes to the topmost element under it that takes presses
// (an image or label with raycastTarget, not under a group that lets presses through), and from there to the
// nearest pointer-down, drag, pointer-up and end-of-drag handlers on it or its parents. A release over the
// pressed button clicks it. One event system per interface scene; it listens while enabled.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/input/Input.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class GameObject;
}

namespace engine::ui {

class EventSystem : public Behaviour {
public:
    // Moves shorter than this (pixels) since the press do not start a drag.
    float dragThreshold = 10.0f;

    static EventSystem* current() { return current_; }
    // Whether the pointer is over an element that takes presses (so the game view should not see it).
    static bool IsPointerOverGameObject(Vector2 screen);
    // The topmost element under a screen point that takes presses, or null.
    static GameObject* RaycastTopmost(Vector2 screen);

    // The object the current press landed on (null between presses).
    GameObject* pressed() const { return pressed_.get(); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnPointer(const PointerEvent& event);

    static inline EventSystem* current_ = nullptr;
    Ref<GameObject> pressed_;
    PointerEventData data_;
};

}  // namespace engine::ui
