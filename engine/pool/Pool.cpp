// Pool bookkeeping lives on a behaviour of its holder object, so it starts and ends with the runtime and
// its delayed returns run in the runtime's frame.
#include "engine/pool/Pool.h"

#include <algorithm>
#include <iterator>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Keeps one record per pooled copy, keyed by its address, and per template a stack of sleeping
// copies. Spawning pops a sleeper and wakes it once it is placed, or instantiates the template and
// records the result. Despawning puts the copy to sleep, parks it under the holder and pushes it
// on its template's stack. The holder is created by the first spawn or despawn that needs it,
// while the queries only look at an existing one. Objects are held by Ref, since a scene can take
// them away at any time, so each use checks that the object is still there.
class PoolHolder final : public Behaviour {
public:
    struct Clone {
        const Template* original;
        bool spawned;
        Ref<GameObject> ref;  // an address can be reused once its object is gone
        // The component SpawnComponent hands out with this copy, and its type.
        const std::type_info* keptType = nullptr;
        Ref<Component> kept;
    };
    struct Delayed {
        Ref<GameObject> object;
        double due;
    };

    // The key is only an address and may be stale; go through Find, which checks it against the
    // record's ref.
    std::unordered_map<const GameObject*, Clone> clones;
    std::unordered_map<const Template*, std::vector<Ref<GameObject>>> idle;
    std::vector<Delayed> delayed;
    std::vector<Delayed> due;  // the delayed despawns being looked at
    std::size_t pruneAt = 64;

    // Forgets the copies that are gone (they went with their scene), so a long run keeps no record of
    // them. Looked at when a new copy is made, once the records have doubled since the last look.
    void Prune() {
        // With 100 records left after a look, the next one waits for 200; with 20 left it waits
        // for 64.
        if (clones.size() < pruneAt) return;
        std::erase_if(clones, [](const auto& entry) { return !entry.second.ref; });
        pruneAt = std::max<std::size_t>(64, clones.size() * 2);
        for (auto it = idle.begin(); it != idle.end();) {
            std::erase_if(it->second, [](const Ref<GameObject>& ref) { return !ref; });
            it = it->second.empty() ? idle.erase(it) : std::next(it);
        }
    }

    Clone* Find(const GameObject* object) {
        auto it = clones.find(object);
        if (it == clones.end()) return nullptr;
        // A ref that no longer gives this object means the record belonged to an earlier one at
        // the same address. Dropping it keeps the newcomer from being taken for a pooled copy.
        if (it->second.ref.get() != object) {
            clones.erase(it);
            return nullptr;
        }
        return &it->second;
    }

    void Update() override {
        if (delayed.empty()) return;
        // Despawns may ask for more delayed ones, so the list is swapped out; both keep their capacity.
        std::swap(due, delayed);
        // Entries whose object is gone are dropped, and those not yet due go back in the queue. A
        // delay of 0.5 asked for at 10.0 is carried out by the first update at 10.5 or later.
        for (auto& d : due) {
            if (!d.object) continue;
            if (Time::timeAsDouble() >= d.due) Pool::Despawn(d.object.get());
            else delayed.push_back(d);
        }
        due.clear();
    }
    // Without a holder the queries answer as for an empty pool, and the next Holder() call builds
    // a new one.
    void OnDestroy() override { current = nullptr; }

    static inline PoolHolder* current = nullptr;
};

PoolHolder& Holder() {
    if (!PoolHolder::current || !PoolHolder::current->IsAlive()) {
        GameObject* object = GameObject::Create("Pool");
        Object::DontDestroyOnLoad(object);
        PoolHolder::current = object->AddComponent<PoolHolder>();
    }
    return *PoolHolder::current;
}

// Gives the copy put to sleep last, or null when none is left. It comes back still inactive, so
// that the caller can place it before waking it.
GameObject* Take(const Template* original, Transform* parent) {
    PoolHolder& holder = Holder();
    auto& idle = holder.idle[original];
    while (!idle.empty()) {
        Ref<GameObject> ref = idle.back();
        idle.pop_back();
        GameObject* object = ref.get();
        // Copies destroyed while asleep are discarded here, as they are popped.
        if (!object) continue;
        object->transform()->SetParent(parent, false);
        if (!parent) {
            Scene* scene = SceneManager::GetActiveScene();
            // Unparenting alone would leave the copy in the scene of the surviving holder, and it
            // would not go with the active one.
            if (scene && object->scene() != scene) SceneManager::MoveGameObjectToScene(object, scene);
        }
        if (auto* clone = holder.Find(object)) clone->spawned = true;
        return object;
    }
    return nullptr;
}

}  // namespace

GameObject* Pool::Spawn(const Template* original, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
    if (!original) return nullptr;
    if (GameObject* reused = Take(original, parent)) {
        reused->transform()->SetPosition(position);
        reused->transform()->SetRotation(rotation);
        // Comes after the pose is set, so that code run by the activation sees the new place.
        reused->SetActive(true);
        return reused;
    }
    GameObject* made = original->Instantiate(position, rotation, parent);
    Holder().Prune();
    // Recorded as spawned from the start, otherwise its first Despawn would be ignored. The empty
    // kept type makes the first Kept call search.
    Holder().clones[made] = {original, true, made, nullptr, {}};
    return made;
}

GameObject* Pool::Spawn(const Template* original, Transform* parent) {
    if (!original) return nullptr;
    if (GameObject* reused = Take(original, parent)) {
        reused->transform()->SetLocalPosition(original->position);
        reused->transform()->SetLocalRotation(original->rotation);
        reused->transform()->SetLocalScale(original->scale);
        reused->SetActive(true);
        return reused;
    }
    GameObject* made = original->Instantiate(parent);
    Holder().Prune();
    Holder().clones[made] = {original, true, made, nullptr, {}};
    return made;
}

void Pool::Despawn(GameObject* object, float delay) {
    if (!object || !object->IsAlive()) return;
    PoolHolder& holder = Holder();
    if (delay > 0) {
        holder.delayed.push_back({object, Time::timeAsDouble() + delay});
        return;
    }
    PoolHolder::Clone* clone = holder.Find(object);
    if (!clone) {
        Object::Destroy(object);
        return;
    }
    // A second despawn of a sleeping copy stops here; otherwise it would be on the stack twice and
    // be handed out to two callers.
    if (!clone->spawned) return;
    // Cleared before SetActive, whose OnDisable may despawn the same object again. The template is
    // read beforehand too, because that code may also remove the record.
    clone->spawned = false;
    const Template* original = clone->original;
    object->SetActive(false);
    // OnDisable may have destroyed the object, which then must not be parked.
    if (!object->IsAlive()) return;
    object->transform()->SetParent(holder.transform(), false);
    holder.idle[original].push_back(object);
}

// Remembers one component per copy. Asking for another type, or finding the remembered one gone,
// searches again and replaces it; an object without a record is searched each time.
Component* Pool::Kept(GameObject* spawned, const std::type_info& type, Component* (*find)(GameObject*)) {
    PoolHolder::Clone* clone = PoolHolder::current ? PoolHolder::current->Find(spawned) : nullptr;
    if (!clone) return find(spawned);
    if (!clone->keptType || *clone->keptType != type || !clone->kept) {
        clone->kept = find(spawned);
        clone->keptType = &type;
    }
    return clone->kept.get();
}

// A delayed despawn already queued still comes due, and then destroys the object.
void Pool::Detach(GameObject* object) {
    if (!object || !PoolHolder::current) return;
    PoolHolder::current->clones.erase(object);
}

bool Pool::IsSpawned(const GameObject* object) {
    if (!object || !PoolHolder::current) return false;
    auto* clone = PoolHolder::current->Find(object);
    return clone && clone->spawned;
}

int Pool::CountDespawned(const Template* original) {
    if (!PoolHolder::current) return 0;
    auto it = PoolHolder::current->idle.find(original);
    if (it == PoolHolder::current->idle.end()) return 0;
    // The stack may still hold refs to destroyed copies, so its size alone could be too high.
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const Ref<GameObject>& r) { return bool(r); }));
}

}  // namespace engine
