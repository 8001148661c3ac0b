// Scene objects: creation into the current scene and activation.
#include "engine/core/GameObject.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(std::string name) : Object(std::move(name)) {}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(std::string name, Transform* parent, bool active) {
    return Runtime::Current().NewObject(std::move(name), parent, active);
}

void GameObject::SetActive(bool active) {
    // Compares the object's own flag, not activeInHierarchy_, so a repeated call with the same
    // value returns before the runtime is asked for anything, even under an inactive parent.
    if (activeSelf_ == active) return;
    activeSelf_ = active;
    Runtime::Current().RefreshActivation(this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Runtime::Current().AttachComponent(this, std::move(component));
}

void GameObject::TouchStructure(const GameObject* object) {
    // Only one of the two counters moves: a change inside a scene leaves the static stamp as it
    // was, so a cached result must be checked against both.
    if (object && object->scene_)
        ++object->scene_->structureStamp_;
    else
        ++structureStamp_;
}

}  // namespace engine
