// A turbine on the building site that never stops turning: each physics step it turns by a fixed amount
// about its own axes, so its speed follows the step rate, not the clock.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class RotateTurbine : public engine::Behaviour {
public:
    // Set in content: Euler degrees added each physics step.
    engine::Vector3 _rotateDirection;

protected:
    void FixedUpdate() override {
        // The step's turn is worked out again only when content changes it.
        if (!(_rotateDirection == stepFor_)) {
            stepFor_ = _rotateDirection;
            step_ = engine::Quaternion::Euler(_rotateDirection);
        }
        transform()->SetLocalRotation(transform()->localRotation() * step_);
    }

private:
    engine::Vector3 stepFor_;
    engine::Quaternion step_ = engine::Quaternion::identity;
};
