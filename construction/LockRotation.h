// Holds an object at one world rotation whatever its parent does (a sign that stays upright on a swaying
// crane).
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
    void ApplyRotation() { transform()->SetRotation(engine::Quaternion::Euler(_rotation)); }
};
