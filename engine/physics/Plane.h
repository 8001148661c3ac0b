// An infinite plane, all points p with Dot(normal, p) + distance = 0. Dragging moves a character along the
// ground plane by casting the pointer's ray against one.
#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/Ray.h"

namespace engine {

struct Plane {
    Vector3 normal = Vector3::up;  // unit length
    float distance = 0.0f;

    Plane() = default;
    // The normal is normalised.
    Plane(const Vector3& inNormal, float d) : normal(inNormal.Normalized()), distance(d) {}
    Plane(const Vector3& inNormal, const Vector3& inPoint)
        : normal(inNormal.Normalized()), distance(-Vector3::Dot(normal, inPoint)) {}

    float GetDistanceToPoint(const Vector3& point) const { return Vector3::Dot(normal, point) + distance; }

    // True when the ray meets the plane in front of its origin; `enter` is then the distance along it.
    // A ray parallel to the plane gives false with enter 0; one pointing away gives false with the
    // (negative) distance behind its origin.
    bool Raycast(const Ray& ray, float& enter) const;
};

}  // namespace engine
