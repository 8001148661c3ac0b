// The tween handle: settings and controls forwarded to the running tween while it lives.
#include "engine/tween/Tween.h"

#include <cmath>

#include "engine/math/AnimationCurve.h"
#include "engine/tween/TweenCore.h"

namespace engine {

namespace {
// Passes settings and controls from a weak handle to the shared TweenCore, which is locked for the
// length of a call; when it is gone, nothing happens. Kill, Pause, Play, SetDelay and SetLoops are
// also refused while the core is nested, leaving timing and ending to the sequence.
// TweenCore::Step turns fast on only for a playing, single-loop tween with no OnUpdate, no curve
// and not visual only, so a call here that breaks one of these conditions clears it. Callbacks sit
// behind shared pointers, so TweenCore::Call can hold one that replaces itself while running.
TweenCore::Action Wrap(std::function<void()> callback) {
    if (!callback) return nullptr;
    return std::make_shared<const std::function<void()>>(std::move(callback));
}
}  // namespace

std::shared_ptr<TweenCore> Tween::Lock() const { return core_.lock(); }

bool Tween::IsActive() const {
    const auto core = Lock();
    return core && core->Alive();
}

bool Tween::IsPlaying() const {
    const auto core = Lock();
    return core && core->Alive() && core->playing;
}

void Tween::Kill(bool complete) {
    if (const auto core = Lock(); core && !core->nested) core->Kill(complete);
}

void Tween::Complete() { Kill(true); }

Tween& Tween::Pause() {
    if (const auto core = Lock(); core && !core->nested) core->playing = core->fast = false;
    return *this;
}

Tween& Tween::Play() {
    if (const auto core = Lock(); core && !core->nested) core->playing = true;
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (const auto core = Lock()) core->onComplete = Wrap(std::move(callback));
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (const auto core = Lock()) {
        core->onUpdate = Wrap(std::move(callback));
        core->fast = false;
    }
    return *this;
}

Tween& Tween::OnKill(std::function<void()> callback) {
    if (const auto core = Lock()) core->onKill = Wrap(std::move(callback));
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (const auto core = Lock()) {
        core->ease = ease;
        // Eased prefers a curve to the named ease, so an old one has to go for this ease to show.
        core->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(const AnimationCurve& curve) {
    if (const auto core = Lock()) {
        // The tween keeps its own curve object, so the caller's may go out of scope.
        core->curve = std::make_shared<const AnimationCurve>(curve);
        core->fast = false;
    }
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (const auto core = Lock(); core && !core->nested && !core->started)
        core->delay = std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (const auto core = Lock(); core && !core->nested) {
        // 0 becomes 1 and -5 becomes -1.
        core->loops = loops == 0 ? 1 : (loops < 0 ? -1 : loops);
        core->loopType = type;
        core->fast = false;
    }
    return *this;
}

Tween& Tween::SetUpdate(bool unscaledTime) {
    if (const auto core = Lock()) core->unscaled = unscaledTime;
    return *this;
}

Tween& Tween::SetTarget(Object* target) {
    if (const auto core = Lock()) core->SetTarget(target);
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (const auto core = Lock(); core && !core->started) core->relative = relative;
    return *this;
}

Tween& Tween::SetSnapping(bool snapping) {
    if (const auto core = Lock()) core->snapping = snapping;
    return *this;
}

Tween& Tween::SetVisualOnly(bool visualOnly) {
    if (const auto core = Lock()) {
        core->visualOnly = visualOnly;
        core->fast = false;
    }
    return *this;
}

Tween& Tween::From(bool relative) {
    if (const auto core = Lock(); core && core->Alive()) core->MakeFrom(relative);
    return *this;
}

Object* Tween::target() const {
    const auto core = Lock();
    // TargetGone is asked first, so that the raw pointer is not handed out after its object has
    // gone.
    return core && !core->TargetGone() ? core->target : nullptr;
}

bool Tween::operator==(const Tween& other) const {
    // Compares ownership rather than pointers, so handles to one tween stay equal after it has
    // gone, when lock() would give null for both it and unrelated ended tweens. Two empty handles
    // are equal as well.
    return !core_.owner_before(other.core_) && !other.core_.owner_before(core_);
}

}  // namespace engine
