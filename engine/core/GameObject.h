// A scene object: a name, its own active flag, a transform in the hierarchy and ordered components.
// Objects are created inside a scene (the one being built, else the active one) and owned by the runtime.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

class GameObject final : public Object {
public:
    // Created active, at the root of the current scene or under parent.
    static GameObject* Create(std::string name, Transform* parent = nullptr, bool active = true);
    ~GameObject() override;

    Transform* transform() { return transform_; }
    const Transform* transform() const { return transform_; }
    Scene* scene() const { return scene_; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    // Runs Awake/OnEnable or OnDisable over the subtree whose effective state changes.
    void SetActive(bool active);

    std::string tag;
    int layer = 0;

    // On an active object the new behaviour's Awake (and OnEnable, when enabled) run inside this call.
    template <class T, class... A>
    T* AddComponent(A&&... args) {
        static_assert(std::is_base_of_v<Component, T>);
        auto owned = std::make_unique<T>(std::forward<A>(args)...);
        T* raw = owned.get();
        Attach(std::move(owned));
        return raw;
    }

    // The first live component that is a T. The answer (none included) is kept until a component is added
    // to the object or one of its components dies, since a type test per component is slow.
    template <class T>
    T* GetComponent() const {
        const std::type_info* type = &typeid(T);
        for (const Lookup& kept : lookups_)
            if (kept.type == type) return static_cast<T*>(kept.found);
        T* found = nullptr;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) {
                found = t;
                break;
            }
        lookups_.push_back({type, found});
        return found;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        return out;
    }
    // Depth first: this object's components, then each child's subtree in child order.
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) return;
        for (const auto& c : components_)
            if (auto* t = dynamic_cast<T*>(c.get()); t && c->IsAlive()) out.push_back(t);
        for (Transform* child : transform_->children()) child->gameObject()->CollectInChildren(out, includeInactive);
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        CollectInChildren(out, includeInactive);
        return out;
    }
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) return nullptr;
        if (T* own = GetComponent<T>()) return own;
        for (Transform* child : transform_->children())
            if (T* found = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return found;
        return nullptr;
    }
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* found = t->gameObject()->GetComponent<T>()) return found;
        return nullptr;
    }

    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // What is worked out from the scenes' shape (the interface's hit targets) is kept until it changes: an
    // object that wakes or sleeps, moves in the hierarchy, dies, or gains or loses a component raises its
    // scene's stamp, and a new runtime or canvas (or an object of no scene) raises this one.
    static std::uint64_t StructureStamp() { return structureStamp_; }
    static void TouchStructure() { ++structureStamp_; }
    static void TouchStructure(const GameObject* object);

private:
    friend class Runtime;
    friend class Transform;
    explicit GameObject(std::string name);
    void Attach(std::unique_ptr<Component> component);
    void ForgetLookups() { lookups_.clear(); }

    Transform* transform_ = nullptr;
    Scene* scene_ = nullptr;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    bool destroyQueued_ = false;
    bool destroying_ = false;  // its destroy callbacks are running; nothing may wake or move it
    std::vector<std::unique_ptr<Component>> components_;
    struct Lookup {
        const std::type_info* type;
        void* found;  // a T*, or null
    };
    mutable std::vector<Lookup> lookups_;
    static inline std::uint64_t structureStamp_ = 0;
};

// Component lookups forward to the object.
template <class T>
T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T>
std::vector<T*> Component::GetComponents() const { return gameObject_->GetComponents<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }

}  // namespace engine
