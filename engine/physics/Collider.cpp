// The live collider list and the rigid-body lookup.
#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

// Keeps the shared list that queries walk: enabling appends a collider, while disabling or
// destroying removes it, so no dead pointer stays behind.
Collider::~Collider() { std::erase(live_, this); }

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject() ? GetComponentInParent<Rigidbody>() : nullptr;
}

void Collider::OnEnable() {
    // Searching first keeps a repeated enable from listing the collider twice.
    if (std::find(live_.begin(), live_.end(), this) == live_.end()) live_.push_back(this);
}

void Collider::OnDisable() { std::erase(live_, this); }

}  // namespace engine
