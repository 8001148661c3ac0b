// One thing a ray or sphere cast met.
#pragma once

#include "engine/math/Vector3.h"

namespace engine {

class Collider;
class Rigidbody;

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the collider's attached rigid body, or none
    Vector3 point;                   // where the surfaces touched, in world space
    Vector3 normal;                  // the collider's surface normal there
    float distance = 0.0f;           // how far the ray (or the sphere's centre) travelled
};

}  // namespace engine
