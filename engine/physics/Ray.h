// A half-line from an origin along a unit direction: what the camera shoots through a screen point and the
// physics queries trace.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Ray {
public:
    Ray() = default;
    // The direction is normalised; a zero direction stays zero and such a ray meets nothing.
    Ray(const Vector3& origin, const Vector3& direction)
        : origin_(origin), direction_(direction.Normalized()) {}

    Vector3 origin() const { return origin_; }
    void SetOrigin(const Vector3& origin) { origin_ = origin; }
    Vector3 direction() const { return direction_; }
    void SetDirection(const Vector3& direction) { direction_ = direction.Normalized(); }

    Vector3 GetPoint(float distance) const { return origin_ + direction_ * distance; }

private:
    Vector3 origin_ = Vector3::zero;
    Vector3 direction_ = Vector3::forward;
};

}  // namespace engine
