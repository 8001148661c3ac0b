// A box-shaped collider, turned with its object and sized by its object's scale.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider final : public Collider {
public:
    Vector3 center = Vector3::zero;  // in the object's own space
    Vector3 size = Vector3::one;     // full edge lengths, in the object's own space

    // Exact: the swept sphere meets the box where the ray enters the box rounded by the sphere's radius.
    Sweep SweepSphere(const Ray& ray, float radius, float maxDistance) const override;
};

}  // namespace engine
