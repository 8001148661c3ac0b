// Punches the scale of objects: they swell and spring back (a coin icon as money lands, a button as it
// becomes affordable).
#pragma once

#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "interface/UiTweenBehaviour.h"

namespace engine {
class Transform;
}

class PunchScale : public UiTweenBehaviour {
public:
    std::vector<engine::Ref<engine::Transform>> _objectsToPunch;
    engine::Vector3 punch{1, 1, 1};
    float duration = 0.5f;
    int vibrato = 0;
    float elasticity = 1.0f;
    bool punchAlways = false;

    void Punch() { PlayOnce(); }

protected:
    void PlayOnce() override;
    bool Repeats() const override { return punchAlways; }
    float Period() const override { return duration; }
};
