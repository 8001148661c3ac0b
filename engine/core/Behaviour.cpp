// Enabling, routines and delayed calls of behaviours; the runtime does the bookkeeping.
#include "engine/core/Behaviour.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

// Keeps a behaviour's own flags and passes the rest to the current Runtime, which holds the
// routines and delayed calls. The two setters store their flag first and tell the runtime only
// when it can matter. The routine and delayed-call methods make no such check and need a runtime
// to exist.
Behaviour::~Behaviour() = default;

void Behaviour::SetEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    // Before attachment, after destruction or without a runtime, only the flag changes and no
    // callback runs.
    if (!IsAlive() || destroyed_ || !gameObject() || !Runtime::Exists()) return;
    Runtime& rt = Runtime::Current();
    if (value) {
        if (gameObject()->activeInHierarchy()) {
            rt.AwakeBehaviour(this);
            // Awake may disable this behaviour or deactivate its object, so both are tested again
            // before enabling.
            if (enabled_ && gameObject()->activeInHierarchy()) rt.EnableBehaviour(this);
        }
    } else {
        rt.DisableBehaviour(this);
    }
}

void Behaviour::SetVisualOnly(bool value) {
    if (visualOnly_ == value) return;
    visualOnly_ = value;
    if (!live_ || !started_ || !Runtime::Exists()) return;
    Runtime& rt = Runtime::Current();
    // Leaves before joining, with the new flag already stored, so the loops take the behaviour
    // afresh.
    rt.LeaveLoops(this);
    rt.JoinLoops(this);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    return Runtime::Current().StartRoutine(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    if (!handle) return;
    Runtime& rt = Runtime::Current();
    for (std::size_t i = 0; i < rt.routines_.size(); ++i)
        if (rt.routines_[i]->id == handle.id && rt.routines_[i]->owner == this)
            rt.StopRoutine(*rt.routines_[i]);
}

void Behaviour::StopAllCoroutines() { Runtime::Current().StopRoutinesOf(this); }

void Behaviour::Invoke(const std::string& name, float delay, std::function<void()> call) {
    // The rate of -1 marks a call that does not repeat.
    Runtime::Current().AddInvocation(this, name, delay, -1.0f, std::move(call));
}

void Behaviour::InvokeRepeating(const std::string& name, float delay, float rate,
                                std::function<void()> call) {
    Runtime::Current().AddInvocation(this, name, delay, rate, std::move(call));
}

// A name pointer limits the cancelling to that name; null, as below, covers them all.
void Behaviour::CancelInvoke(const std::string& name) { Runtime::Current().CancelInvocations(this, &name); }

void Behaviour::CancelInvoke() { Runtime::Current().CancelInvocations(this, nullptr); }

bool Behaviour::IsInvoking(const std::string& name) const {
    return Runtime::Current().HasInvocation(this, &name);
}

bool Behaviour::IsInvoking() const { return Runtime::Current().HasInvocation(this, nullptr); }

}  // namespace engine
