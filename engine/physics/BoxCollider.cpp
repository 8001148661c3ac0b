// A swept sphere against a box, worked in the box's own frame. The box rounded by the radius is the union
// of the box stretched along each axis, a cylinder along each edge and a ball at each corner; the ray's
// first entry into that union is its first entry into any of the pieces. The flat ends of the edge
// cylinders lie inside the corner balls, so only their curved sides are tried.
#include "engine/physics/BoxCollider.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/ShapeSweeps.h"

namespace engine {

namespace {

using sweeps::At;

Vector3 Clamp(const Vector3& p, const Vector3& half) {
    return {std::clamp(p.x, -half.x, half.x), std::clamp(p.y, -half.y, half.y),
            std::clamp(p.z, -half.z, half.z)};
}

// The ray's entry into the box [-half, half] rounded by `radius`, for an origin outside it.
float RoundedBoxEntry(const Vector3& o, const Vector3& d, const Vector3& half, float radius) {
    float best = std::numeric_limits<float>::infinity();
    float t = 0.0f;
    int axis = 0;
    for (int i = 0; i < 3; ++i) {
        Vector3 stretched = half;
        At(stretched, i) += radius;
        if (sweeps::RayEntersBox(o, d, stretched, t, axis)) best = std::min(best, t);
    }
    for (int a = 0; a < 3; ++a) {
        const int b = (a + 1) % 3;
        const int c = (a + 2) % 3;
        const float along = At(d, b) * At(d, b) + At(d, c) * At(d, c);
        if (along < 1e-12f) continue;  // parallel to these edges: only their ends could be met
        for (const float sb : {-1.0f, 1.0f}) {
            for (const float sc : {-1.0f, 1.0f}) {
                const float mb = At(o, b) - sb * At(half, b);
                const float mc = At(o, c) - sc * At(half, c);
                const float hb = mb * At(d, b) + mc * At(d, c);
                const float outside = mb * mb + mc * mc - radius * radius;
                if (outside <= 0.0f || hb >= 0.0f) continue;
                const float discriminant = hb * hb - along * outside;
                if (discriminant < 0.0f) continue;
                t = (-hb - std::sqrt(discriminant)) / along;
                if (std::abs(At(o, a) + t * At(d, a)) <= At(half, a)) best = std::min(best, t);
            }
        }
    }
    for (const float sx : {-1.0f, 1.0f})
        for (const float sy : {-1.0f, 1.0f})
            for (const float sz : {-1.0f, 1.0f})
                if (sweeps::RayEntersSphere(o, d, {sx * half.x, sy * half.y, sz * half.z}, radius, t))
                    best = std::min(best, t);
    return best;
}

}  // namespace

Collider::Sweep BoxCollider::SweepSphere(const Ray& ray, float radius, float maxDistance) const {
    Sweep sweep;
    const Transform* tr = transform();
    const Quaternion rotation = tr->rotation();
    const Vector3 scale = tr->lossyScale();
    const Vector3 half{std::abs(size.x * scale.x) * 0.5f, std::abs(size.y * scale.y) * 0.5f,
                       std::abs(size.z * scale.z) * 0.5f};
    const Vector3 worldCenter = tr->TransformPoint(center);
    // A path that passes wide of the box's bounding ball can neither start in the box nor touch it: most
    // boxes of a scene are far from any one cast, and the rounded box below is dear to try.
    const Vector3 toCentre = worldCenter - ray.origin();
    const float along = std::clamp(Vector3::Dot(toCentre, ray.direction()), 0.0f, maxDistance);
    const float reach = half.Magnitude() + radius;
    if ((toCentre - ray.direction() * along).SqrMagnitude() > reach * reach * 1.001f + 1e-6f) return sweep;
    const Quaternion inverse = Quaternion::Inverse(rotation);
    const Vector3 o = inverse * (ray.origin() - worldCenter);
    const Vector3 d = inverse * ray.direction();

    if ((o - Clamp(o, half)).SqrMagnitude() <= radius * radius) {
        sweep.kind = Sweep::Kind::Overlap;
        return sweep;
    }

    float t = 0.0f;
    int axis = -1;
    if (radius > 0.0f) {
        t = RoundedBoxEntry(o, d, half, radius);
        if (!std::isfinite(t)) return sweep;
    } else if (!sweeps::RayEntersBox(o, d, half, t, axis)) {
        return sweep;
    }
    if (t > maxDistance) return sweep;

    const Vector3 centreAtHit = o + d * t;
    const Vector3 touch = Clamp(centreAtHit, half);
    Vector3 normal = centreAtHit - touch;
    if (radius > 0.0f && normal.SqrMagnitude() > 1e-12f) {
        normal = normal.Normalized();
    } else if (axis >= 0) {
        normal = Vector3::zero;
        At(normal, axis) = At(d, axis) > 0.0f ? -1.0f : 1.0f;
    } else {
        normal = -d;
    }
    sweep.kind = Sweep::Kind::Hit;
    sweep.distance = t;
    sweep.point = worldCenter + rotation * touch;
    sweep.normal = rotation * normal;
    return sweep;
}

}  // namespace engine
