// The object pool: hands out objects made from a template, takes them back asleep and hands them out again,
// so a reused object keeps the components (and their state) it was built with.
// Despawned objects wait, inactive, under a holder that survives scene loads; a spawned one lives in the
// active scene (or under its parent) and goes with it when that scene unloads.
#pragma once

#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/core/Template.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Component;
class Transform;

class Pool {
public:
    // At a world position and rotation, optionally under a parent.
    static GameObject* Spawn(const Template* original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr);
    // Under a parent, placed with the template's own local pose relative to it.
    static GameObject* Spawn(const Template* original, Transform* parent);
    // Spawn, and the component T on the spawned object. The component is looked for once per pooled copy,
    // not at every spawn: for templates spawned often. A copy without one goes straight back (null).
    template <class T>
    static T* SpawnComponent(const Template* original, const Vector3& position, const Quaternion& rotation,
                             Transform* parent = nullptr) {
        GameObject* spawned = Spawn(original, position, rotation, parent);
        if (!spawned) return nullptr;
        Component* kept =
            Kept(spawned, typeid(T), [](GameObject* o) -> Component* { return o->GetComponent<T>(); });
        if (!kept) Despawn(spawned);
        return static_cast<T*>(kept);
    }

    // Disables the object now (its OnDisable runs inside this call) and keeps it for reuse; an object the
    // pool did not make is destroyed instead. With a delay the pool's own timer (scaled time) does it later.
    static void Despawn(GameObject* object, float delay = 0);
    // Forgets that the pool made this object: a later Despawn destroys it.
    static void Detach(GameObject* object);

    static bool IsSpawned(const GameObject* object);
    // Objects waiting for reuse, of one template.
    static int CountDespawned(const Template* original);

private:
    // The component of this type that the pool keeps for a copy it made, found with `find` the first time.
    static Component* Kept(GameObject* spawned, const std::type_info& type, Component* (*find)(GameObject*));
};

}  // namespace engine
