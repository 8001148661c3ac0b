// A swept sphere against a sphere is a ray against a sphere of both radii together: exact.
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Transform.h"
#include "engine/physics/ShapeSweeps.h"

namespace engine {

// Places the ball in world space and sweeps against it in two steps: a test for contact at the
// start, then the entry distance of the cast sphere's centre.
Vector3 SphereCollider::worldCenter() const { return transform()->TransformPoint(center); }

float SphereCollider::worldRadius() const {
    const Vector3 s = transform()->lossyScale();
    // Absolute values keep a mirrored object's radius positive: radius 0.5 at scale (1, -3, 2)
    // gives 1.5.
    return std::abs(radius) * std::max({std::abs(s.x), std::abs(s.y), std::abs(s.z)});
}

Collider::Sweep SphereCollider::SweepSphere(const Ray& ray, float castRadius, float maxDistance) const {
    Sweep sweep;
    const Vector3 c = worldCenter();
    const float own = worldRadius();
    const float reach = own + castRadius;
    // This must come first, because RayEntersSphere reports a start inside as an entry at distance
    // 0, which would pass for a hit. Exact touching counts as overlap.
    if ((ray.origin() - c).SqrMagnitude() <= reach * reach) {
        sweep.kind = Sweep::Kind::Overlap;
        return sweep;
    }
    float t = 0.0f;
    if (!sweeps::RayEntersSphere(ray.origin(), ray.direction(), c, reach, t) || t > maxDistance) return sweep;
    const Vector3 centreAtHit = ray.GetPoint(t);
    sweep.kind = Sweep::Kind::Hit;
    sweep.distance = t;
    // With both radii 0 there is no surface to take a normal from, and the division would be by
    // zero.
    sweep.normal = reach > 0.0f ? (centreAtHit - c) / reach : -ray.direction();
    // Uses this ball's radius alone: with own 1 and cast radius 0.5 the centres are 1.5 apart, but
    // the contact lies 1 from c.
    sweep.point = c + sweep.normal * own;
    return sweep;
}

}  // namespace engine
