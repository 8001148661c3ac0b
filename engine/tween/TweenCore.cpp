// Turning elapsed time into a point of a tween's timeline (delay, loops, yoyo, ease) and ending tweens with
// the right callbacks in the right order.
#include "engine/tween/TweenCore.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "engine/core/Runtime.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
float NonNegative(float seconds) { return std::isfinite(seconds) && seconds > 0.0f ? seconds : 0.0f; }

// floor(x) as a loop index; x is finite and not negative.
int LoopIndex(double x) {
    return x >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(std::floor(x));
}
}  // namespace

TweenCore::TweenCore(float seconds)
    : duration(NonNegative(seconds)), ease(Easing::kDefault), createdFrame(Time::frameCount()) {}

void TweenCore::SetTarget(Object* object) {
    target = object;
    targetLife = object ? object->Life() : nullptr;
}

double TweenCore::Span() const {
    if (Forever()) return std::numeric_limits<double>::infinity();
    const int count = loops < 0 ? 1 : loops;
    return static_cast<double>(delay) + static_cast<double>(duration) * count;
}

float TweenCore::Eased(float u) const {
    if (curve) return curve->Evaluate(std::clamp(u, 0.0f, 1.0f));
    return Easing::Evaluate(ease, u);
}

TweenCore::Phase TweenCore::Goto(double t) {
    if (t + kTimeEpsilon < delay) {
        // Only a sequence running backwards brings a started tween back into its delay.
        if (started) Render(0, Eased(0.0f));
        return Phase::Waiting;
    }
    if (!started) {
        started = true;
        Startup();
    }
    const double local = std::max(0.0, t - delay);
    const double length = duration;
    int loop = 0;
    double position = length;
    bool end = false;
    if (length <= 0.0) {
        loop = loops > 1 ? loops - 1 : 0;
        end = true;
    } else if (Forever()) {
        loop = LoopIndex(local / length);
        position = std::clamp(local - static_cast<double>(loop) * length, 0.0, length);
    } else {
        const int count = loops < 0 ? 1 : loops;
        if (local + kTimeEpsilon >= length * count) {
            loop = count - 1;
            end = true;
        } else if (count == 1) {
            position = local;  // most tweens play once: no loop to find
        } else {
            loop = std::min(LoopIndex(local / length), count - 1);
            position = std::clamp(local - static_cast<double>(loop) * length, 0.0, length);
        }
    }
    if (!end && visualOnly && !Shown()) return Phase::Running;
    float u = length > 0.0 ? static_cast<float>(position / length) : 1.0f;
    if (loopType == LoopType::Yoyo && loop % 2 == 1) u = 1.0f - u;
    Render(loop, Eased(u));
    return end ? Phase::Ended : Phase::Running;
}

bool TweenCore::Shown() { return Runtime::Exists() && Runtime::Current().framesShown(); }

void TweenCore::Step(double deltaTime) {
    if (!playing) return;
    if (TargetGone()) {
        Drop();
        return;
    }
    stepped = true;
    elapsed += deltaTime;
    Phase phase = Phase::Waiting;
    try {
        phase = Goto(elapsed);
    } catch (...) {
        Failed();
        return;
    }
    if (dead || phase == Phase::Waiting) return;  // a sequence callback may have killed it
    fast = phase == Phase::Running && !ending && !nested && started && playing && loops == 1 && !onUpdate &&
           !curve && !visualOnly;
    if (onUpdate) Call(onUpdate, GuardObject(), "OnUpdate");
    if (phase != Phase::Ended || dead || ending) return;
    ending = true;
    fast = false;
    RunCompletion();
    Release(false);
}

void TweenCore::Kill(bool complete) {
    if (dead || ending) return;
    fast = false;
    if (TargetGone()) {
        Drop();
        return;
    }
    if (complete && !Forever()) {
        ending = true;
        if (!Runtime::Guard(GuardObject(), "tween", [&] { Goto(Span()); })) {
            Release(true);
            return;
        }
        Call(onUpdate, GuardObject(), "OnUpdate");
        RunCompletion();
    }
    Release(false);
}

void TweenCore::Drop() { Release(true); }

void TweenCore::Failed() {
    // Named only now: the object is looked up on failure, not on every step.
    Runtime::Guard(GuardObject(), "tween", [] { throw; });
    Drop();
}

void TweenCore::RunCompletion() {
    Finish();
    Call(onComplete, GuardObject(), "OnComplete");
}

void TweenCore::Release(bool quiet) {
    if (dead) return;
    dead = true;
    fast = false;
    if (!quiet) Call(onKill, GuardObject(), "OnKill");
}

void TweenCore::Call(const Action& action, const Object* object, const char* what) {
    if (!action || !*action) return;
    const Action keep = action;  // the callback may replace itself while it runs
    Runtime::Guard(object, what, [&] { (*keep)(); });
}

}  // namespace engine
