// A rigid body as the game uses it: a kinematic handle on its object's pose. Flights and dragging move
// characters through it; there is no simulation of forces.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody final : public Component {
public:
    Vector3 position() const { return transform()->position(); }
    void SetPosition(const Vector3& p) { transform()->SetPosition(p); }
    Quaternion rotation() const { return transform()->rotation(); }
    void SetRotation(const Quaternion& q) { transform()->SetRotation(q); }
    void MovePosition(const Vector3& p) { SetPosition(p); }
    void MoveRotation(const Quaternion& q) { SetRotation(q); }

    bool isKinematic = true;
    Vector3 velocity = Vector3::zero;
};

}  // namespace engine
