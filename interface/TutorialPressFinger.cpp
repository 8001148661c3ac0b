// A press shrinks the finger towards its tip and lets it spring back; the finger's size is restored when the
// hint goes away, so the next showing starts from its made size.
#include "interface/TutorialPressFinger.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTweens.h"

namespace {

constexpr float kRippleGrowth = 2.6f;

}  // namespace

void TutorialPressFinger::OnEnable() {
    if (!_finger) return;
    _size = _finger->sizeDelta;
    if (auto* ring = RippleRect()) _rippleSize = ring->sizeDelta;
    Follow();
    StartCoroutine(PressLoop());
}

void TutorialPressFinger::OnDisable() {
    if (!_finger) return;
    engine::Tweens::Kill(_finger);
    _finger->sizeDelta = _size;
    if (!_ripple) return;
    engine::Tweens::Kill(_ripple);
    if (auto* ring = RippleRect()) {
        engine::Tweens::Kill(ring);
        ring->sizeDelta = _rippleSize;
    }
    _ripple->color.a = 0.0f;
}

void TutorialPressFinger::LateUpdate() { Follow(); }

void TutorialPressFinger::Follow() {
    if (!_finger) return;
    if (_target) {
        const engine::Rect on = _target->ScreenRect();
        _finger->SetScreenPosition({on.x + on.width * _targetPoint.x, on.y + on.height * _targetPoint.y});
    }
    // The ring lies under the finger (drawn before it) and spreads from the fingertip.
    if (auto* ring = RippleRect()) ring->SetScreenPosition(_finger->ScreenPosition());
}

engine::ui::RectTransform* TutorialPressFinger::RippleRect() const {
    return _ripple ? _ripple->gameObject()->GetComponent<engine::ui::RectTransform>() : nullptr;
}

engine::Routine TutorialPressFinger::PressLoop() {
    for (;;) {
        engine::ui::UiTweens::SizeTo(_finger, _size * _pressedScale, _pressSeconds)
            .SetEase(engine::Ease::OutQuad);
        co_await engine::WaitForSeconds{_pressSeconds};
        if (auto* ring = RippleRect()) {
            ring->sizeDelta = _rippleSize;
            _ripple->color.a = 0.9f;
            engine::ui::UiTweens::SizeTo(ring, _rippleSize * kRippleGrowth, _restSeconds)
                .SetEase(engine::Ease::OutCubic);
            engine::Color faded = _ripple->color;
            faded.a = 0.0f;
            engine::ui::UiTweens::ColorTo(_ripple, faded, _restSeconds);
        }
        engine::ui::UiTweens::SizeTo(_finger, _size, _pressSeconds).SetEase(engine::Ease::OutBack);
        co_await engine::WaitForSeconds{_pressSeconds + _restSeconds};
    }
}
