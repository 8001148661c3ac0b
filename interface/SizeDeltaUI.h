// Grows or shrinks interface elements to a size.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "interface/UiTweenBehaviour.h"

namespace engine::ui {
class RectTransform;
}

// Holds the tween settings PlayOnce applies to its targets; with scaleAlways set, the inherited
// loop replays the resize every duration seconds.
class SizeDeltaUI : public UiTweenBehaviour {
public:
    std::vector<engine::Ref<engine::ui::RectTransform>> _objectsToScale;
    engine::Vector2 endValue{1, 1};
    float duration = 1.0f;
    bool snapping = false;
    bool scaleAlways = false;

    void Scale() { PlayOnce(); }

protected:
    void PlayOnce() override;
    bool Repeats() const override { return scaleAlways; }
    // The wait equals one resize's length, so plays follow each other without a pause.
    float Period() const override { return duration; }
};
