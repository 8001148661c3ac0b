// Holds an object at one world rotation whatever its parent does (a lamp that stays level on a turning
// rotor).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class LockRotation : public engine::Behaviour {
public:
    // Set in content: the world rotation to hold, Euler degrees.
    engine::Vector3 _rotation;

protected:
    void OnEnable() override { ApplyRotation(); }
    void Update() override { ApplyRotation(); }

private:
    void ApplyRotation() {
        if (!(_rotation == heldFor_) || !computed_) {
            heldFor_ = _rotation;
            held_ = engine::Quaternion::Euler(_rotation);
            computed_ = true;
        }
        transform()->SetRotation(held_);
    }

    engine::Vector3 heldFor_;
    engine::Quaternion held_ = engine::Quaternion::identity;
    bool computed_ = false;
};
