// The scene manager's face: registration, loading, unloading and the active scene.
#include "engine/core/Scene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// Scene requests act on the current Runtime, which holds the builders, the scene list and the
// active scene, so the manager has no state of its own. Both load calls go through PrepareLoad
// first, then either build at once or queue an operation for the runtime. Lookups and counts pass
// over scenes whose loaded_ is false, even while they are still in the list.
std::vector<GameObject*> Scene::GetRootGameObjects() const {
    std::vector<GameObject*> out;
    for (GameObject* o : roots_)
        if (o->IsAlive()) out.push_back(o);
    return out;
}

// Registering a name again replaces its earlier builder.
void SceneManager::Register(const std::string& name, Builder builder) {
    Runtime::Current().builders_[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return Runtime::Current().builders_.count(name) > 0; }

// False (with the error logged) for a name nobody registered; a single-mode load clears the other scenes first.
bool SceneManager::PrepareLoad(const std::string& name, LoadSceneMode mode) {
    Runtime& rt = Runtime::Current();
    // Checked before any unloading, so a mistyped name leaves the loaded scenes as they were.
    if (!rt.builders_.count(name)) {
        Log::Error("Scene '{}' couldn't be loaded: no such scene", name);
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        // This walks scenes_ itself, so unloading must not add or erase entries meanwhile.
        for (auto& s : rt.scenes_)
            if (s->loaded_) rt.UnloadSceneNow(s.get());
    }
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
    // In single mode the other scenes are unloaded here, before the new one is even queued.
    if (!PrepareLoad(name, mode)) return nullptr;
    Runtime& rt = Runtime::Current();
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    // The queue shares ownership, so a caller may drop the returned operation without cancelling
    // the load.
    rt.pendingLoads_.push_back({op, name});
    return op;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) {
    if (!PrepareLoad(name, mode)) return nullptr;
    Runtime& rt = Runtime::Current();
    Scene* scene = rt.CreateScene(name);
    rt.BuildScene(scene);
    return scene;
}

// An unknown name becomes null, which the other overload answers with false.
bool SceneManager::UnloadScene(const std::string& name) { return UnloadScene(GetSceneByName(name)); }

bool SceneManager::UnloadScene(Scene* scene) {
    if (!scene || !scene->loaded_) return false;
    Runtime::Current().UnloadSceneNow(scene);
    return true;
}

void SceneManager::MoveGameObjectToScene(GameObject* object, Scene* scene) {
    if (!object || !object->IsAlive() || !scene || !scene->loaded_) return;
    if (object->transform()->parent()) object->transform()->SetParent(nullptr, true);
    if (object->transform()->parent()) return;  // the move was refused (its tree is being destroyed)
    Runtime::Current().MoveToScene(object, scene);
}

Scene* SceneManager::GetSceneByName(const std::string& name) {
    // When loaded scenes share a name, the first in list order wins.
    for (auto& s : Runtime::Current().scenes_)
        if (s->loaded_ && s->name_ == name) return s.get();
    return nullptr;
}

Scene* SceneManager::GetActiveScene() { return Runtime::Current().activeScene_; }

bool SceneManager::SetActiveScene(Scene* scene) {
    if (!scene || !scene->loaded_) return false;
    Runtime::Current().activeScene_ = scene;
    return true;
}

int SceneManager::sceneCount() {
    int n = 0;
    for (auto& s : Runtime::Current().scenes_)
        if (s->loaded_) ++n;
    return n;
}

Scene* SceneManager::GetSceneAt(int index) {
    int n = 0;
    // The index counts loaded scenes only: with loaded, unloaded, loaded in the list, index 1
    // gives the third entry. A negative or too large index gives null.
    for (auto& s : Runtime::Current().scenes_)
        if (s->loaded_ && n++ == index) return s.get();
    return nullptr;
}

// The reference is to the current runtime's own callback, so it must not outlive that runtime.
Callback<Scene*, LoadSceneMode>& SceneManager::sceneLoaded() { return Runtime::Current().sceneLoaded_; }

Callback<Scene*>& SceneManager::sceneUnloaded() { return Runtime::Current().sceneUnloaded_; }

}  // namespace engine
