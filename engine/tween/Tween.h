// A handle on a running tween: what game code keeps to steer, chain callbacks onto, or kill a flight, a fade
// or a pending delayed call. The handle only refers to the tween weakly: once the tween has completed or
// been killed (or its runtime is gone) every call is a harmless no-op and IsActive() reads false.
//
// Rules every tween follows:
//   - It runs in scaled game time (a time scale of 0 freezes it) unless SetUpdate(true) picks unscaled time.
//   - It never advances, completes or calls back inside the call that created it, even with duration 0; it
//     is first stepped by the tween phase of the frame. A tween made during a frame does not count the time
//     that frame had already advanced, so it lasts its duration from the moment it was made.
//   - Completing writes the exact end value, then runs OnComplete, then OnKill. Inside those callbacks the
//     tween already reads as inactive.
//   - A tween whose target object is destroyed is dropped before its next step without any callback.
//   - An exception escaping a callback is logged and the tween goes on; one escaping its getter or setter
//     is logged and drops that tween.
#pragma once

#include <functional>
#include <memory>

#include "engine/tween/Easing.h"

namespace engine {

class AnimationCurve;
class Object;
class TweenCore;

enum class LoopType {
    Restart,      // every loop runs from the start value to the end value again
    Yoyo,         // odd loops run backwards, so an even loop count ends on the start value
    Incremental,  // every loop goes on from where the last one ended by the same change
};

class Tween {
public:
    Tween() = default;

    // Alive: neither completed nor killed. A paused tween is active.
    bool IsActive() const;
    // Active and not paused.
    bool IsPlaying() const;

    // Stops the tween. With complete false the value stays where it is and OnComplete never runs; with
    // complete true it jumps to the end value and runs OnComplete. OnKill runs either way. A tween that
    // loops forever has no end, so complete only kills it.
    void Kill(bool complete = false);
    // Kill(true).
    void Complete();
    Tween& Pause();
    Tween& Play();

    // One callback of each kind; setting another replaces it.
    Tween& OnComplete(std::function<void()> callback);
    // After every step that wrote a value (not while waiting out its delay).
    Tween& OnUpdate(std::function<void()> callback);
    // When the tween ends for any reason other than its target being destroyed.
    Tween& OnKill(std::function<void()> callback);

    // New tweens use Tweens::kDefaultEase (out-quad); sequences are linear.
    Tween& SetEase(Ease ease);
    // The curve's value at normalised time 0..1 is the progress, unclamped: it may overshoot, and a curve
    // that falls back to 0 brings the tween back to its start value at the end.
    Tween& SetEase(const AnimationCurve& curve);
    // Seconds to wait before starting; start values are read when the wait is over. Ignored once started.
    Tween& SetDelay(float seconds);
    // Loop count (1 plays once, -1 or any negative loops forever).
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetUpdate(bool unscaledTime);
    // The object the tween belongs to, for Tweens::Kill(target) and for dropping the tween with it.
    Tween& SetTarget(Object* target);
    // The end value is an offset from the start value (a rotation applied after the start rotation).
    Tween& SetRelative(bool relative = true);
    // Values are rounded to whole numbers (floats and vector components; colours and rotations are not).
    Tween& SetSnapping(bool snapping = true);
    // For a tween that only changes how the scene looks (a shake): while no window shows the frames its
    // clock and callbacks run as ever but only its end point is written.
    Tween& SetVisualOnly(bool visualOnly = true);
    // Swaps the ends: the property jumps now to the given end value (an offset from the current value when
    // relative) and tweens back to the value it has now.
    Tween& From(bool relative = false);

    Object* target() const;

    bool operator==(const Tween& other) const;

protected:
    explicit Tween(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}
    std::shared_ptr<TweenCore> Lock() const;

private:
    friend class Sequence;
    friend class TweenManager;
    std::weak_ptr<TweenCore> core_;
};

}  // namespace engine
