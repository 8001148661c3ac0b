// Punches interface elements away from where they sit and lets them spring back.
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector2.h"
#include "interface/UiTweenBehaviour.h"

namespace engine::ui {
class RectTransform;
}

class PunchUI : public UiTweenBehaviour {
public:
    std::vector<engine::Ref<engine::ui::RectTransform>> _objectsToPunch;
    engine::Vector2 punch{1, 1};
    float duration = 1.0f;
    int vibrato = 10;
    float elasticity = 1.0f;
    bool snapping = false;
    bool punchAlways = false;

    // Plays one punch on request, whatever punchAlways says.
    void Punch() { PlayOnce(); }

protected:
    void PlayOnce() override;
    bool Repeats() const override { return punchAlways; }
    // The period is the punch's own length, so changing duration changes both together; at the
    // default, each is 1.0.
    float Period() const override { return duration; }
};
