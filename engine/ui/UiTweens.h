// Tweens of interface elements: colours of images and labels, the size and anchored position of a rect
// transform, the alpha of a canvas group. Each targets its component, so Tweens::Kill(component) stops it.
#pragma once

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace engine::ui {

class CanvasGroup;
class Image;
class RectTransform;
class Text;

class UiTweens {
public:
    UiTweens() = delete;

    static Tween ColorTo(Image* image, const Color& end, float duration);
    static Tween ColorTo(Text* text, const Color& end, float duration);
    static Tween SizeTo(RectTransform* rect, Vector2 end, float duration);
    static Tween AnchorPosTo(RectTransform* rect, Vector2 end, float duration);
    static Tween ShakeAnchorPos(RectTransform* rect, float duration, Vector2 strength, int vibrato = 10,
                                float randomness = 90.0f, bool fadeOut = true,
                                ShakeRandomness mode = ShakeRandomness::Full);
    static Tween PunchAnchorPos(RectTransform* rect, Vector2 punch, float duration, int vibrato = 10,
                                float elasticity = 1.0f);
    static Tween FadeTo(CanvasGroup* group, float end, float duration);
};

}  // namespace engine::ui
