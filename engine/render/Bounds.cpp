// Axis-aligned box arithmetic.
#include "engine/render/Bounds.h"

#include <algorithm>
#include <ostream>

#include "engine/math/Mathf.h"

namespace engine {

// Expects min <= max on each axis; swapped corners give negative extents, and Contains then finds
// no point inside. On one axis, 2 and 6 give extent 2 and centre 4.
void Bounds::SetMinMax(const Vector3& min, const Vector3& max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

Vector3 Bounds::ClosestPoint(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return {Mathf::Clamp(point.x, lo.x, hi.x), Mathf::Clamp(point.y, lo.y, hi.y),
            Mathf::Clamp(point.z, lo.z, hi.z)};
}

// Points on the faces count as inside, so a box of zero size still contains its centre.
bool Bounds::Contains(const Vector3& point) const {
    const Vector3 lo = min();
    const Vector3 hi = max();
    return point.x >= lo.x && point.x <= hi.x && point.y >= lo.y && point.y <= hi.y && point.z >= lo.z &&
           point.z <= hi.z;
}

void Bounds::Encapsulate(const Vector3& point) {
    const Vector3 lo = min();
    const Vector3 hi = max();
    SetMinMax({std::min(lo.x, point.x), std::min(lo.y, point.y), std::min(lo.z, point.z)},
              {std::max(hi.x, point.x), std::max(hi.y, point.y), std::max(hi.z, point.z)});
}

// Two opposite corners are enough, since the box that holds both holds everything between them.
void Bounds::Encapsulate(const Bounds& other) {
    Encapsulate(other.min());
    Encapsulate(other.max());
}

// An amount of 2 takes a side from 4 to 6, the extent from 2 to 3. A negative amount shrinks the
// box.
void Bounds::Expand(float amount) { extents += Vector3(amount, amount, amount) * 0.5f; }

std::ostream& operator<<(std::ostream& out, const Bounds& b) {
    return out << "Bounds(center " << b.center << ", extents " << b.extents << ")";
}

}  // namespace engine
