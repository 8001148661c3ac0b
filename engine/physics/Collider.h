// The shape of a scene object for pointer picking. Only colliders that are enabled on active objects take
// part in physics queries; the queries meet them in the order they were enabled.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Ray.h"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    ~Collider() override;

    // Triggers are met unless a query asks to leave them out.
    bool isTrigger = false;

    // The rigid body on this object or its nearest ancestor that has one.
    Rigidbody* attachedRigidbody() const;

    // How a sphere of `radius` (0: a ray) swept along the ray meets this collider.
    struct Sweep {
        enum class Kind { Miss, Hit, Overlap } kind = Kind::Miss;  // Overlap: touching before it moved
        float distance = 0.0f;
        Vector3 point;
        Vector3 normal;
    };
    virtual Sweep SweepSphere(const Ray& ray, float radius, float maxDistance) const = 0;

    // The colliders that queries look at now: enabled, on active objects, in the order they were enabled.
    static const std::vector<Collider*>& Live() { return live_; }

    void OnEnable() final;
    void OnDisable() final;

protected:
    Collider() { SkipFrameCallbacks(); }

private:
    static inline std::vector<Collider*> live_;
};

}  // namespace engine
