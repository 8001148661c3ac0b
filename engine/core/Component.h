// A piece attached to a scene object. Behaviour adds the callbacks the runtime drives.
#pragma once

#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
class Transform;

class Component : public Object {
public:
    ~Component() override = default;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

protected:
    Component() = default;

private:
    friend class GameObject;
    friend class Runtime;
    GameObject* gameObject_ = nullptr;
    Behaviour* behaviour_ = nullptr;  // this component as a behaviour, found once when it is attached
};

}  // namespace engine
