// Interface tweens as getter/setter tweens on the component's own fields.
#include "engine/ui/UiTweens.h"

#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine::ui {

// The getter and setter keep the bare pointer, so the image must not be null and must still exist
// whenever the tween reads or writes its colour; the same holds for every tween below.
Tween UiTweens::ColorTo(Image* image, const Color& end, float duration) {
    return Tweens::To([image] { return image->color; }, [image](const Color& c) { image->color = c; }, end,
                      duration)
        .SetTarget(image);
}

Tween UiTweens::ColorTo(Text* text, const Color& end, float duration) {
    // The setter assigns the whole colour, alpha included, so a separate change to the label's
    // alpha is overwritten while this runs.
    return Tweens::To([text] { return text->color; }, [text](const Color& c) { text->color = c; }, end,
                      duration)
        .SetTarget(text);
}

// The end value is a sizeDelta, the field being driven.
Tween UiTweens::SizeTo(RectTransform* rect, Vector2 end, float duration) {
    return Tweens::To([rect] { return rect->sizeDelta; }, [rect](const Vector2& v) { rect->sizeDelta = v; },
                      end, duration)
        .SetTarget(rect);
}

// This tween, the shake and the punch all assign the whole anchoredPosition, so when two run on
// one rect, the later write in a frame replaces the earlier one.
Tween UiTweens::AnchorPosTo(RectTransform* rect, Vector2 end, float duration) {
    return Tweens::To([rect] { return rect->anchoredPosition; },
                      [rect](const Vector2& v) { rect->anchoredPosition = v; }, end, duration)
        .SetTarget(rect);
}

Tween UiTweens::ShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato,
                               float randomness, bool fadeOut, ShakeRandomness mode) {
    // Duration comes before strength here, while the punch takes its vector before its duration.
    return Tweens::Shake([rect] { return rect->anchoredPosition; },
                         [rect](const Vector2& v) { rect->anchoredPosition = v; }, duration, strength,
                         vibrato, randomness, fadeOut, mode)
        .SetTarget(rect);
}

Tween UiTweens::PunchAnchorPos(RectTransform* rect, Vector2 punch, float duration, int vibrato,
                               float elasticity) {
    return Tweens::Punch([rect] { return rect->anchoredPosition; },
                         [rect](const Vector2& v) { rect->anchoredPosition = v; }, punch, duration, vibrato,
                         elasticity)
        .SetTarget(rect);
}

Tween UiTweens::FadeTo(CanvasGroup* group, float end, float duration) {
    // AlphaLerp writes this same alpha every frame, so on a shared group the two would overwrite
    // each other.
    return Tweens::To([group] { return group->alpha; }, [group](const float& a) { group->alpha = a; }, end,
                      duration)
        .SetTarget(group);
}

}  // namespace engine::ui
