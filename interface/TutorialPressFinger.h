// A finger that keeps pressing: it sits on its target (a button of the interface, or where it was put) and
// presses it again and again, a ring spreading from the fingertip at every press, so a new player sees what
// to tap.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/time/Routine.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

class TutorialPressFinger : public engine::Behaviour {
public:
    // Set in content. The finger's own rectangle, its pivot at the fingertip.
    engine::ui::RectTransform* _finger = nullptr;
    // What the fingertip stays on, and where on it (0..1 each way); none keeps the finger where it is.
    engine::ui::RectTransform* _target = nullptr;
    engine::Vector2 _targetPoint{0.5f, 0.5f};
    // Spreads and fades from the fingertip at each press; optional.
    engine::ui::Image* _ripple = nullptr;
    // How far the finger shrinks at the bottom of a press, and the rhythm of the presses.
    float _pressedScale = 0.82f;
    float _pressSeconds = 0.14f;
    float _restSeconds = 0.7f;

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    engine::Routine PressLoop();
    void Follow();
    engine::ui::RectTransform* RippleRect() const;

    engine::Vector2 _size;
    engine::Vector2 _rippleSize;
};
