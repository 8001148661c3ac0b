// An axis-aligned box (centre and half-size): a mesh's local extent, a renderer's world extent, the box a
// building element is revealed across.
#pragma once

#include <iosfwd>

#include "engine/math/Vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    Vector3 extents;  // half the size on each axis

    constexpr Bounds() = default;
    // As the common constructor takes it: centre and full size.
    constexpr Bounds(const Vector3& center_, const Vector3& size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetMinMax(const Vector3& min, const Vector3& max);

    // The point of the box nearest to point: point itself when it lies inside or on the box.
    Vector3 ClosestPoint(const Vector3& point) const;
    bool Contains(const Vector3& point) const;
    // Grows the box just enough to hold the point (or the other box).
    void Encapsulate(const Vector3& point);
    void Encapsulate(const Bounds& other);
    // Grows the size by amount on every axis: each side moves out by half of it.
    void Expand(float amount);
};

constexpr bool operator==(const Bounds& a, const Bounds& b) {
    return a.center == b.center && a.extents == b.extents;
}
constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }

std::ostream& operator<<(std::ostream& out, const Bounds& b);

}  // namespace engine
