// A behaviour that writes "Object.Callback" to a shared log for every callback it gets, so a test can assert
// the exact order the runtime drives a life in; a hook per callback lets a case act from inside it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine::test {

using CallLog = std::vector<std::string>;

class Recorder : public Behaviour {
public:
    explicit Recorder(CallLog* log) : log_(log) {}

    std::function<void()> onAwake, onEnable, onStart, onFixedUpdate, onUpdate, onLateUpdate, onDisable,
        onDestroy;
    bool recordFixedUpdate = true;

    void Awake() override { Note("Awake", onAwake); }
    void OnEnable() override { Note("OnEnable", onEnable); }
    void Start() override { Note("Start", onStart); }
    void FixedUpdate() override {
        if (recordFixedUpdate) Note("FixedUpdate", onFixedUpdate);
    }
    void Update() override { Note("Update", onUpdate); }
    void LateUpdate() override { Note("LateUpdate", onLateUpdate); }
    void OnDisable() override { Note("OnDisable", onDisable); }
    void OnDestroy() override { Note("OnDestroy", onDestroy); }

private:
    void Note(const char* callback, const std::function<void()>& hook) {
        log_->push_back(gameObject()->name() + "." + callback);
        if (hook) {
            auto copy = hook;  // the hook may replace itself
            copy();
        }
    }
    CallLog* log_;
};

// An object with a recorder on it.
inline Recorder* MakeRecorded(CallLog& log, const std::string& name, Transform* parent = nullptr,
                              bool active = true) {
    return GameObject::Create(name, parent, active)->AddComponent<Recorder>(&log);
}

}  // namespace engine::test
