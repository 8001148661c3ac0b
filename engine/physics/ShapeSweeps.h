// Small geometry shared by the colliders' sweeps: where a ray first enters a sphere or an axis-aligned box.
// Internal to the physics folder.
#pragma once

#include <cmath>
#include <limits>

#include "engine/math/Vector3.h"

namespace engine::sweeps {

inline float& At(Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }
inline float At(const Vector3& v, int axis) { return axis == 0 ? v.x : axis == 1 ? v.y : v.z; }

// Entry distance of a ray (unit direction) into a sphere it starts outside of; false when it misses or moves
// away.
inline bool RayEntersSphere(const Vector3& origin, const Vector3& direction, const Vector3& center,
                            float radius, float& t) {
    const Vector3 m = origin - center;
    const float b = Vector3::Dot(m, direction);
    const float c = m.SqrMagnitude() - radius * radius;
    if (c > 0.0f && b > 0.0f) return false;
    const float discriminant = b * b - c;
    if (discriminant < 0.0f) return false;
    t = std::max(0.0f, -b - std::sqrt(discriminant));
    return true;
}

// Entry distance of a ray into the box [-half, half] (its own frame); `axis` is the face it came through
// (-1 when it starts inside).
inline bool RayEntersBox(const Vector3& origin, const Vector3& direction, const Vector3& half, float& t,
                         int& axis) {
    float near = 0.0f;
    float far = std::numeric_limits<float>::infinity();
    axis = -1;
    for (int i = 0; i < 3; ++i) {
        const float o = At(origin, i);
        const float d = At(direction, i);
        const float h = At(half, i);
        if (std::abs(d) < 1e-12f) {
            if (std::abs(o) > h) return false;
            continue;
        }
        float t1 = (-h - o) / d;
        float t2 = (h - o) / d;
        if (t1 > t2) std::swap(t1, t2);
        if (t1 > near) {
            near = t1;
            axis = i;
        }
        far = std::min(far, t2);
        if (near > far) return false;
    }
    t = near;
    return true;
}

}  // namespace engine::sweeps
