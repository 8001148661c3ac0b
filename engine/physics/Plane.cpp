// Ray against plane.
#include "engine/physics/Plane.h"

#include <cmath>

namespace engine {

// Solves for the distance at which the ray meets the plane: from 10 above the default plane,
// straight down, along is -1, toPlane is -10 and enter is 10.
bool Plane::Raycast(const Ray& ray, float& enter) const {
    const float along = Vector3::Dot(ray.direction(), normal);
    const float toPlane = -Vector3::Dot(ray.origin(), normal) - distance;
    if (std::abs(along) < 1e-6f) {
        enter = 0.0f;
        return false;
    }
    enter = toPlane / along;
    return enter > 0.0f;
}

}  // namespace engine
