// Scenes: named sets of root objects, built by registered builders, loaded additively over a few frames
// and unloaded at once. One scene is the active one, where new objects go.
#pragma once

#include <functional>
#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/events/Callback.h"

namespace engine {

class GameObject;

class Scene {
public:
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    // Root objects in creation order (destroyed ones leave the list).
    std::vector<GameObject*> GetRootGameObjects() const;
    // Goes up whenever one of its objects wakes or sleeps, moves, dies, or gains or loses a component.
    std::uint64_t structureStamp() const { return structureStamp_; }

private:
    friend class Runtime;
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    std::string name_;
    int handle_ = 0;
    bool loaded_ = false;
    bool activated_ = false;  // objects built into the scene wake only once the whole scene is there
    std::vector<GameObject*> roots_;
    std::vector<GameObject*> movedOut_;  // moved to another scene by the builder; they wake with this one
    std::uint64_t structureStamp_ = 0;
};

class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    Callback<AsyncOperation*> completed;

private:
    friend class Runtime;
    friend class SceneManager;
    std::string sceneName_;
    int stage_ = 0;
    float progress_ = 0;
    bool done_ = false;
};

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Builders create the scene's objects; they stay asleep until the builder returns.
    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);

    // Loads over at least two frames; null for a name nobody registered.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name,
                                                          LoadSceneMode mode = LoadSceneMode::Additive);
    // Builds the scene now (the boot scene).
    static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Additive);
    // Disables, then destroys every object of the scene at once. An absent scene does nothing.
    static bool UnloadScene(const std::string& name);
    static bool UnloadScene(Scene* scene);

    // Moves a root object (with its children) into another loaded scene.
    static void MoveGameObjectToScene(GameObject* object, Scene* scene);
    static Scene* GetSceneByName(const std::string& name);
    static Scene* GetActiveScene();
    static bool SetActiveScene(Scene* scene);
    static int sceneCount();
    static Scene* GetSceneAt(int index);

    // Raised when a scene has been built and woken.
    static Callback<Scene*, LoadSceneMode>& sceneLoaded();
    static Callback<Scene*>& sceneUnloaded();

private:
    static bool PrepareLoad(const std::string& name, LoadSceneMode mode);
};

}  // namespace engine
