// The runtime owns every scene object, scene, routine and delayed call of a run and drives the frame:
// input, scene loads, Start, fixed steps, Update, delayed calls, routines, tweens, LateUpdate, render,
// end-of-frame routines, deferred destroys, then the end-of-frame commit (at most every quarter second of
// real time, unless something asked for one at once).
// One runtime exists at a time; tests make one per case and step frames by hand.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Scene.h"
#include "engine/time/Routine.h"

namespace engine {

class Behaviour;
class GameObject;
class Object;
class Resources;
class Transform;
class Component;

enum class FramePhase { Input, Tweens, Render, FrameEnd };

class Runtime {
public:
    struct Options {
        float fixedFrameTime = 1.0f / 60.0f;  // the frame time of headless runs
        std::uint64_t seed = 0;
        bool seeded = false;
    };

    Runtime();
    explicit Runtime(Options options);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    static Runtime& Current();
    static bool Exists() { return current_ != nullptr; }

    // One frame of the given real duration (the fixed frame time when none is given).
    void Step();
    void Step(float unscaledDeltaTime);
    void RunFrames(int frames);
    // Steps until the predicate holds or the frame budget runs out; true when it held.
    bool RunUntil(const std::function<bool()>& predicate, int maxFrames);

    const Options& options() const { return options_; }

    // Engine facilities (tweens, input, the window) plug into their place of the frame.
    using Hook = std::function<void()>;
    std::uint64_t AddHook(FramePhase phase, Hook hook);
    void RemoveHook(std::uint64_t id);

    // Pause and quit notifications to every awake behaviour; the store is committed at once after them.
    void NotifyPause(bool paused);
    void NotifyQuit();
    bool quitRequested() const { return quitRequested_; }
    void RequestQuit() { quitRequested_ = true; }

    Resources& resources() { return *resources_; }

    // Set by a window while it shows this runtime's frames. Visual-only behaviours join the frame loops,
    // and animators that cull pose their bones, only then.
    void SetFramesShown(bool shown);
    bool framesShown() const { return framesShown_; }

    // Runs a callback of an object inside the engine's failure boundary: an escaping exception is logged
    // as an error naming the object and the callback, and the frame goes on.
    template <class F>
    static bool Guard(const Object* object, const char* callback, F&& f) noexcept;
    // How the log names an object: a component by its scene object's current name.
    static std::string NameOf(const Object* object);

    // Every live scene object, in creation order.
    std::vector<GameObject*> AllObjects() const;

private:
    friend class Object;
    friend class GameObject;
    friend class Behaviour;
    friend class Transform;
    friend class SceneManager;

    struct Invocation {
        std::uint64_t id;
        Behaviour* owner;
        std::string name;
        double due;
        float rate;  // < 0: once
        std::function<void()> call;
        bool cancelled = false;
    };
    struct PendingLoad {
        std::shared_ptr<AsyncOperation> operation;
        std::string name;
    };

    // The working lists of an activation walk. Walks nest (a callback activates another object), so each
    // borrows lists of its own and hands them back with their capacity: a spawn then allocates nothing.
    struct Lists {
        explicit Lists(Runtime& runtime);
        ~Lists();
        Lists(const Lists&) = delete;
        Lists& operator=(const Lists&) = delete;
        Runtime& runtime_;
        std::vector<GameObject*> objects;
        std::vector<GameObject*> stack;
        std::vector<Behaviour*> behaviours;
    };
    std::vector<std::vector<GameObject*>> spareObjectLists_;
    std::vector<std::vector<Behaviour*>> spareBehaviourLists_;

    // objects
    GameObject* NewObject(std::string name, Transform* parent, bool active);
    void AttachComponent(GameObject* owner, std::unique_ptr<Component> component);
    void RefreshActivation(GameObject* root);
    void Activate(GameObject* object);
    void Deactivate(GameObject* object);
    void EnableBehaviour(Behaviour* b);
    void DisableBehaviour(Behaviour* b);
    void AwakeBehaviour(Behaviour* b);
    void QueueDestroy(Object* object);
    void DestroyNow(Object* object);
    void DestroyObjectTree(GameObject* object);
    void DestroyComponent(Component* component);
    void DestroyBehaviour(Behaviour* b);
    void MoveToScene(GameObject* root, Scene* scene);
    void DetachFromScene(GameObject* object);
    void FreeDeadObjects();

    // the frame
    void RunStarts();
    void RunFixedUpdates(float scaledDelta);
    template <int Loop>
    void RunLoop();
    void JoinLoops(Behaviour* b);
    void LeaveLoops(Behaviour* b);
    void RunInvocations();
    void RunRoutines(bool endOfFrame);
    void RunSceneLoads();
    void RunHooks(FramePhase phase);
    void CompactUpdateList();

    // routines
    RoutineHandle StartRoutine(Behaviour* owner, Routine routine);
    void ResumeRoutine(RoutineState& state);
    void StopRoutine(RoutineState& state);
    void StopRoutinesOf(const Behaviour* owner);

    // invokes
    void AddInvocation(Behaviour* owner, const std::string& name, float delay, float rate,
                       std::function<void()> call);
    void CancelInvocations(const Behaviour* owner, const std::string* name);
    bool HasInvocation(const Behaviour* owner, const std::string* name) const;

    // scenes
    Scene* CreateScene(const std::string& name);
    void BuildScene(Scene* scene);
    void UnloadSceneNow(Scene* scene);
    Scene* DontDestroyScene();

    static inline Runtime* current_ = nullptr;

    Options options_;
    std::unique_ptr<Resources> resources_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<Object*> graveyard_;
    std::vector<Object*> pendingDestroy_;
    std::vector<Behaviour*> loops_[3];  // fixed step, update, late update; each in joining order
    bool loopHoles_ = false;            // a loop has left entries since the last compaction
    std::vector<Behaviour*> startQueue_;
    std::vector<std::unique_ptr<RoutineState>> routines_;
    std::vector<Invocation> invocations_;
    double nextInvocationDue_ = std::numeric_limits<double>::infinity();  // of those not cancelled
    bool invocationsCancelled_ = false;                                   // since the list was last swept
    std::uint64_t lastRoutineId_ = 0;
    std::uint64_t lastInvocationId_ = 0;

    std::map<std::string, std::function<void(Scene&)>> builders_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    std::unique_ptr<Scene> dontDestroyScene_;
    Scene* activeScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    int lastSceneHandle_ = 0;
    std::vector<PendingLoad> pendingLoads_;
    Callback<Scene*, LoadSceneMode> sceneLoaded_;
    Callback<Scene*> sceneUnloaded_;

    struct HookEntry {
        std::uint64_t id;
        FramePhase phase;
        Hook hook;
        bool removed = false;
    };
    // Entries stay where they are while hooks run (one may add or remove hooks), so a hook is called in
    // place; removed ones are dropped once the phase is over.
    std::vector<std::unique_ptr<HookEntry>> hooks_;
    bool hooksRemoved_ = false;
    bool runningHooks_ = false;
    std::uint64_t lastHookId_ = 0;
    bool quitRequested_ = false;
    bool framesShown_ = false;
    bool tearingDown_ = false;
    bool sweep_ = false;
};

template <class F>
bool Runtime::Guard(const Object* object, const char* callback, F&& f) noexcept {
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        Log::Error("Exception in {}.{}: {}", NameOf(object), callback, e.what());
    } catch (...) {
        Log::Error("Exception in {}.{}: unknown exception", NameOf(object), callback);
    }
    return false;
}

}  // namespace engine
