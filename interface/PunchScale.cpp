// One punch per target, in array order; a target content left empty is passed over.
#include "interface/PunchScale.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void PunchScale::PlayOnce() {
    for (const engine::Ref<engine::Transform>& ref : _objectsToPunch)
        if (auto* target = ref.get())
            engine::Tweens::PunchScale(target, punch, duration, vibrato, elasticity);
}
