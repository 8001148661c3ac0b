// Object templates (prefabs): a named builder that makes an object tree. The tree is built asleep, so every
// field is set before the first Awake, then placed and woken.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Asset.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class GameObject;
class Transform;

class Template : public Asset {
public:
    using Builder = std::function<void(GameObject& root)>;
    Template(std::string name, Builder build, bool active = true);

    GameObject* Instantiate(Transform* parent = nullptr) const;
    GameObject* Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent = nullptr) const;

    bool active() const { return active_; }

    // The root's own pose, applied before the builder runs; a spawn "with the template's own rotation"
    // reads rotation.
    Vector3 position = Vector3::zero;
    Quaternion rotation = Quaternion::identity;
    Vector3 scale = Vector3::one;

private:
    GameObject* Build(Transform* parent, const Vector3* position, const Quaternion* rotation) const;
    Builder build_;
    bool active_;
};

}  // namespace engine
