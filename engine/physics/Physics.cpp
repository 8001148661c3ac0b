// The queries walk the live colliders in order, filter by layer, trigger flag and activity, and ask each
// shape for its own exact sweep.
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

namespace engine {

namespace {

// Runs all the public queries through one loop. Cast rejects unusable arguments, applies the layer
// and trigger filters before asking a shape for its sweep, and records results in list order.
// SphereCastAll keeps colliders touched at the start; RaycastAll drops them, and so do both
// Raycast forms, which build on it. The first Raycast then scans the unsorted hits for the
// smallest distance, and the second calls it with a result it throws away.
std::vector<RaycastHit> Cast(const Ray& ray, float radius, float maxDistance, LayerMask mask,
                             QueryTriggerInteraction triggers, bool reportOverlaps) {
    std::vector<RaycastHit> hits;
    // A ray's direction has length 1 or 0, so 0.5 tells the two apart despite rounding. Writing
    // the distance test as a negation also turns away NaN, which fails every comparison; infinity
    // passes.
    if (ray.direction().SqrMagnitude() < 0.5f || !(maxDistance >= 0.0f)) return hits;
    // A negative, infinite or NaN radius becomes 0, which makes the cast a plain ray.
    radius = std::isfinite(radius) ? std::max(0.0f, radius) : 0.0f;
    const bool withTriggers = triggers == QueryTriggerInteraction::Collide ||
                              (triggers == QueryTriggerInteraction::UseGlobal && Physics::queriesHitTriggers);
    for (Collider* collider : Collider::Live()) {
        if (!collider->isActiveAndEnabled() || !mask.Contains(collider->gameObject()->layer)) continue;
        if (collider->isTrigger && !withTriggers) continue;
        const Collider::Sweep sweep = collider->SweepSphere(ray, radius, maxDistance);
        if (sweep.kind == Collider::Sweep::Kind::Hit) {
            hits.push_back(
                {collider, collider->attachedRigidbody(), sweep.point, sweep.normal, sweep.distance});
        } else if (sweep.kind == Collider::Sweep::Kind::Overlap && reportOverlaps) {
            // There is no single contact point here, so fixed values stand in for the sweep's own
            // fields.
            hits.push_back({collider, collider->attachedRigidbody(), Vector3::zero, -ray.direction(), 0.0f});
        }
    }
    return hits;
}

}  // namespace

std::vector<RaycastHit> Physics::SphereCastAll(const Ray& ray, float radius, float maxDistance,
                                               LayerMask layerMask, QueryTriggerInteraction triggers) {
    return Cast(ray, radius, maxDistance, layerMask, triggers, true);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask layerMask,
                                            QueryTriggerInteraction triggers) {
    return Cast(ray, 0.0f, maxDistance, layerMask, triggers, false);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hitInfo, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    const std::vector<RaycastHit> hits = RaycastAll(ray, maxDistance, layerMask, triggers);
    const RaycastHit* nearest = nullptr;
    // The strict comparison keeps the first of equals: distances 5, 3, 3 give the second hit.
    for (const RaycastHit& hit : hits)
        if (!nearest || hit.distance < nearest->distance) nearest = &hit;
    if (!nearest) return false;
    // Written only on success; after a miss the caller's hitInfo is unchanged.
    hitInfo = *nearest;
    return true;
}

bool Physics::Raycast(const Ray& ray, float maxDistance, LayerMask layerMask,
                      QueryTriggerInteraction triggers) {
    RaycastHit ignored;
    return Raycast(ray, ignored, maxDistance, layerMask, triggers);
}

}  // namespace engine
