// Building a template's tree under an inactive root, then waking it where it belongs.
#include "engine/core/Template.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

Template::Template(std::string name, Builder build, bool active)
    : Asset(std::move(name)), build_(std::move(build)), active_(active) {}

GameObject* Template::Instantiate(Transform* parent) const { return Build(parent, nullptr, nullptr); }

GameObject* Template::Instantiate(const Vector3& position, const Quaternion& rotation, Transform* parent) const {
    return Build(parent, &position, &rotation);
}

GameObject* Template::Build(Transform* parent, const Vector3* position, const Quaternion* rotation) const {
    GameObject* root = GameObject::Create(name(), parent, false);
    // The parameters named position and rotation hide the members here, so this-> is what reaches
    // the template's own pose.
    root->transform()->SetLocalPosition(this->position);
    root->transform()->SetLocalRotation(this->rotation);
    root->transform()->SetLocalScale(this->scale);
    if (build_) Runtime::Guard(this, "template builder", [&] { build_(*root); });
    // These are world values, unlike the template's own pose, which is local to the parent.
    // Setting them after the builder overrides any position or rotation it gave the root; a null
    // pointer keeps what is there.
    if (position) root->transform()->SetPosition(*position);
    if (rotation) root->transform()->SetRotation(*rotation);
    if (active_) root->SetActive(true);
    return root;
}

}  // namespace engine
