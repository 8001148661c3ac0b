// The running state behind a Tween handle: timing, delay, loops, ease, target and callbacks. Each kind of
// tween (a value between two ends, a punch or shake path, a jump, a sequence) says how a point of its
// timeline is written; this base turns elapsed time into that point and runs the callbacks.
// Engine-internal: game code holds Tween handles and builds through Tweens.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Tween.h"

namespace engine {

class TweenCore {
public:
    using Action = std::shared_ptr<const std::function<void()>>;
    enum class Phase { Waiting, Running, Ended };

    // How early a tween may end to absorb the rounding of summed frame times.
    static constexpr double kTimeEpsilon = 1e-5;

    explicit TweenCore(float duration);
    virtual ~TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;

    // Settings.
    float duration = 0.0f;  // one loop
    float delay = 0.0f;
    int loops = 1;  // < 0: forever
    LoopType loopType = LoopType::Restart;
    Ease ease;
    std::shared_ptr<const AnimationCurve> curve;
    bool unscaled = false;
    bool relative = false;
    bool snapping = false;
    bool visualOnly = false;
    Object* target = nullptr;
    std::shared_ptr<ObjectLife> targetLife;
    Action onComplete;
    Action onUpdate;
    Action onKill;

    // State.
    bool playing = true;
    bool started = false;  // start values have been read
    bool stepped = false;  // the tween phase has stepped it at least once
    bool ending = false;   // completing: end point written, callbacks under way
    bool dead = false;     // completed or killed
    bool nested = false;   // owned by a sequence, which steps it
    // StepRunning may step it: top-level, started, playing, one loop, eased by name, no OnUpdate, not
    // ending, not visual-only. Set by Step once all of that holds; whatever changes one of them clears it.
    bool fast = false;
    std::int64_t createdFrame = 0;
    double elapsed = 0.0;  // in the tween's own clock, delay included

    void SetTarget(Object* object);
    bool TargetGone() const { return targetLife && !targetLife->alive; }
    // Not yet ended, and its target (if any) still there.
    bool Alive() const { return !dead && !ending && !TargetGone(); }
    // Loops forever; a zero-length tween cannot, it plays once.
    bool Forever() const { return loops < 0 && duration > 0.0f; }
    // Delay plus every loop; infinite for a tween that loops forever.
    double Span() const;

    // One frame of a top-level tween that is neither ending, dead nor nested (the manager checks).
    void Step(double deltaTime);
    // The frame of most tweens, small enough to inline into the manager's loop: one that plays once, past
    // its delay and short of its end, eased by name and with nobody to tell, only writes its point. False,
    // having done nothing, when Step must run instead. An exception from the setter passes through.
    bool StepRunning(double deltaTime) {
        if (!fast || TargetGone()) return false;
        const double t = elapsed + deltaTime;
        const double local = t - static_cast<double>(delay);
        const double length = duration;
        if (!(local >= 0.0 && local + kTimeEpsilon < length)) return false;
        elapsed = t;
        stepped = true;
        Render(0, Easing::Evaluate(ease, static_cast<float>(local / length)));
        return true;
    }
    // Whether a window shows the frames, so visual-only tweens write more than their end point.
    static bool Shown();
    // Logs the exception being handled and drops the tween: its getter or setter failed.
    void Failed();
    // Ends it as Tween::Kill does.
    void Kill(bool complete);
    // Ends it with no callback at all (its target is gone, or its getter or setter failed).
    void Drop();

    // Places the tween at time t of its timeline (delay included) and writes that point. Used by Step and
    // by a sequence for the tweens it holds. Exceptions from getters and setters pass through.
    Phase Goto(double t);
    // The completion after the end point was written: the kind's own action, OnComplete.
    void RunCompletion();
    // Marks it dead and runs OnKill (not when quiet), after the tweens it holds.
    virtual void Release(bool quiet);

    float Eased(float u) const;
    // The object named when a callback of this tween fails.
    const Object* GuardObject() const { return TargetGone() ? nullptr : target; }
    static void Call(const Action& action, const Object* object, const char* what);

    // Reads the start values now and writes the reversed start at once (see Tween::From).
    virtual void MakeFrom(bool offset) { (void)offset; }

protected:
    // Reads start values, the first time the tween reaches its start.
    virtual void Startup() {}
    // Writes the point of the timeline: loop index and eased progress within that loop.
    virtual void Render(int loop, float eased) = 0;
    // The kind's own completion action, before OnComplete (a delayed call's function).
    virtual void Finish() {}
};

}  // namespace engine
