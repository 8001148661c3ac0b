// A component with a life: the runtime calls Awake, OnEnable, Start, the per-frame and per-step callbacks,
// OnDisable and OnDestroy by the engine's rules, runs its timed routines and its delayed calls by name.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/time/Routine.h"

namespace engine {

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool value);
    // Enabled, on an object that is active in its hierarchy, and not destroyed.
    bool isActiveAndEnabled() const { return live_; }

    // Runs the routine at once up to its first wait; it then resumes from the runtime's routine phase.
    // Stopped when this object is deactivated or destroyed (not when only this behaviour is disabled).
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Delayed calls by name, in scaled time. They go on while the behaviour is disabled; destroying it
    // cancels them.
    void Invoke(const std::string& name, float delay, std::function<void()> call);
    void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
    void CancelInvoke(const std::string& name);
    void CancelInvoke();
    bool IsInvoking(const std::string& name) const;
    bool IsInvoking() const;

    // Callbacks; every one is optional.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationQuit() {}

    // For behaviours whose frame callbacks only change how the scene looks (a label turning to the camera,
    // a pop-up rising): while no window shows the frames they stay out of the frame loops. Their other
    // callbacks, routines and delayed calls run as ever. Set in content.
    void SetVisualOnly(bool value);
    bool visualOnly() const { return visualOnly_; }

protected:
    Behaviour() = default;
    // For behaviours with no per-frame work (colliders, cameras): they still get every other callback but
    // never join the frame's update loop. Set it in the constructor.
    void SkipFrameCallbacks() { frameCallbacks_ = false; }

private:
    // The per-frame and per-step callbacks. Private here so no override can call these empty ones: running
    // one tells the runtime the behaviour has no such work, and it leaves that loop for good.
    virtual void FixedUpdate() { noFrameWork_ |= 1u << kFixedLoop; }
    virtual void Update() { noFrameWork_ |= 1u << kUpdateLoop; }
    virtual void LateUpdate() { noFrameWork_ |= 1u << kLateLoop; }

    friend class Runtime;
    friend class GameObject;
    enum FrameLoop { kFixedLoop, kUpdateLoop, kLateLoop, kFrameLoops };
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool live_ = false;       // OnEnable ran and OnDisable has not since
    bool destroyed_ = false;  // OnDestroy ran (or was skipped for a never-awoken behaviour)
    bool startQueued_ = false;
    std::uint8_t noFrameWork_ = 0;  // per loop: its callback turned out to be the empty one
    std::int32_t loopSlot_[kFrameLoops] = {-1, -1, -1};
    bool frameCallbacks_ = true;
    bool visualOnly_ = false;
};

}  // namespace engine
