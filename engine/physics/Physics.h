// Physics queries against the live colliders: rays and swept spheres. Picking casts a sphere from the camera
// through the pointer and sorts what it met by distance.
#pragma once

#include <limits>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

enum class QueryTriggerInteraction { UseGlobal, Ignore, Collide };

class Physics {
public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // What UseGlobal means: trigger colliders are met by default.
    static inline bool queriesHitTriggers = true;

    // Every collider the sphere meets as it travels up to maxDistance, in the colliders' order (not sorted).
    // A collider the sphere already touches at the start is reported at distance 0 with point zero and the
    // normal against the direction.
    static std::vector<RaycastHit> SphereCastAll(
        const Ray& ray, float radius, float maxDistance = kInfinity, LayerMask layerMask = LayerMask::All,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // Every collider the ray meets, in the colliders' order; colliders the ray starts inside are not met.
    static std::vector<RaycastHit> RaycastAll(
        const Ray& ray, float maxDistance = kInfinity, LayerMask layerMask = LayerMask::All,
        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    // The nearest collider the ray meets (the earlier collider on a tie).
    static bool Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance = kInfinity,
                        LayerMask layerMask = LayerMask::All,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
    static bool Raycast(const Ray& ray, float maxDistance = kInfinity, LayerMask layerMask = LayerMask::All,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
};

}  // namespace engine
