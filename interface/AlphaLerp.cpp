// The fade closes a share of what is left each frame, so it eases in and never quite arrives.
#include "interface/AlphaLerp.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"

void AlphaLerp::Start() {
    _canvasGroup = gameObject()->GetComponent<engine::ui::CanvasGroup>();
    if (_canvasGroup) _canvasGroup->alpha = 0.0f;
}

void AlphaLerp::Update() {
    if (!_canvasGroup) return;
    const float t = engine::Mathf::Clamp01(_lerpSpeed * engine::Time::deltaTime());
    _canvasGroup->alpha += (1.0f - _canvasGroup->alpha) * t;
}
