// Shakes interface elements in place (a button that wants a tap, a price that cannot be paid yet).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "interface/UiTweenBehaviour.h"

namespace engine::ui {
class RectTransform;
}

class ShakeUI : public UiTweenBehaviour {
public:
    std::vector<engine::Ref<engine::ui::RectTransform>> _objectsToShake;
    float duration = 1.0f;
    float strenght = 100.0f;
    int vibrato = 10;
    float randomnes = 90.0f;
    bool snapping = false;
    bool fadeOut = true;
    bool shakeAlways = false;

    void Shake() { PlayOnce(); }

protected:
    void PlayOnce() override;
    bool Repeats() const override { return shakeAlways; }
    float Period() const override { return duration; }
};
