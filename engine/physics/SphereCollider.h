// A ball-shaped collider around a point of its object; the radius grows with the object's largest scale.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider final : public Collider {
public:
    Vector3 center = Vector3::zero;  // in the object's own space
    float radius = 0.5f;

    Vector3 worldCenter() const;
    float worldRadius() const;

    Sweep SweepSphere(const Ray& ray, float radius, float maxDistance) const override;
};

}  // namespace engine
