// Making tweens: flights, turns, squashes, fades, punches, shakes, jumps, coin counters, virtual values and
// delayed calls, and killing them by the object they belong to. Every builder returns a Tween (see Tween.h
// for the rules all of them follow) that starts at the next tween phase of the frame.
//
// Defaults, as the game relies on them: scaled game time, one loop, and the ease Easing::kDefault (out-quad)
// unless SetEase says otherwise. Transform and rigid-body builders target their component, so
// Tweens::Kill(transform) stops them and destroying the object drops them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"

namespace engine {

class Object;
class Rigidbody;
class Transform;
namespace ui {
class Text;
}

enum class ShakeRandomness {
    Full,      // every swing picks its size, and now and then keeps its side
    Harmonic,  // every swing crosses back over the start, sizes vary less
};

class Tweens {
public:
    Tweens() = delete;

    template <class T>
    using Getter = std::function<T()>;
    template <class T>
    using Setter = std::function<void(const T&)>;

    static constexpr Ease kDefaultEase = Easing::kDefault;

    // Any property through its getter and setter. The start value is read when the tween starts (after its
    // delay). Rotations take the short way round. When the getter or setter reaches into a scene object,
    // give the tween that object with SetTarget, so destroying the object drops the tween.
    static Tween To(Getter<float> getter, Setter<float> setter, float end, float duration);
    static Tween To(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 end, float duration);
    static Tween To(Getter<Vector3> getter, Setter<Vector3> setter, const Vector3& end, float duration);
    static Tween To(Getter<Quaternion> getter, Setter<Quaternion> setter, const Quaternion& end,
                    float duration);
    static Tween To(Getter<Color> getter, Setter<Color> setter, const Color& end, float duration);
    // Only the alpha of a colour property; red, green and blue are left as they are at each step.
    static Tween Fade(Getter<Color> getter, Setter<Color> setter, float endAlpha, float duration);

    // A value that belongs to no property: onValue gets the eased value at every step, the end value last.
    static Tween Virtual(float from, float to, float duration, std::function<void(float)> onValue);
    // Calls `call` once `delay` seconds of game time have passed. Killing it first means it never runs.
    static Tween DelayedCall(float delay, std::function<void()> call);
    static Sequence NewSequence();

    // A punch swings the property out by `punch`, back past the start by `elasticity` (0..1) of that, and
    // on with shrinking swings until it rests at its start value. vibrato sets the swings per second; 0
    // gives a single swing out and back.
    static Tween Punch(Getter<Vector3> getter, Setter<Vector3> setter, const Vector3& punch, float duration,
                       int vibrato = 10, float elasticity = 1.0f);
    static Tween Punch(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 punch, float duration,
                       int vibrato = 10, float elasticity = 1.0f);
    // A shake jolts the property by random offsets, each axis within its strength, vibrato jolts a second,
    // shrinking to nothing when fadeOut; it ends at its start value. randomness (0..180) is how irregular the
    // jolts are. The offsets come from engine::Random, so a seeded run shakes the same way every time.
    static Tween Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration,
                       const Vector3& strength, int vibrato = 10, float randomness = 90.0f,
                       bool fadeOut = true, ShakeRandomness mode = ShakeRandomness::Full);
    static Tween Shake(Getter<Vector2> getter, Setter<Vector2> setter, float duration, Vector2 strength,
                       int vibrato = 10, float randomness = 90.0f, bool fadeOut = true,
                       ShakeRandomness mode = ShakeRandomness::Full);

    // Transforms: world position and rotation, local position, rotation and scale.
    static Tween Move(Transform* transform, const Vector3& end, float duration);
    static Tween MoveLocal(Transform* transform, const Vector3& end, float duration);
    static Tween Rotate(Transform* transform, const Quaternion& end, float duration);
    static Tween Rotate(Transform* transform, const Vector3& endEulerDegrees, float duration);
    static Tween RotateLocal(Transform* transform, const Quaternion& end, float duration);
    static Tween RotateLocal(Transform* transform, const Vector3& endEulerDegrees, float duration);
    static Tween Scale(Transform* transform, const Vector3& end, float duration);
    static Tween Scale(Transform* transform, float end, float duration);
    static Tween PunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                            float elasticity = 1.0f);
    // Local position.
    static Tween PunchPosition(Transform* transform, const Vector3& punch, float duration, int vibrato = 10,
                               float elasticity = 1.0f);
    // Local position.
    static Tween ShakePosition(Transform* transform, float duration, const Vector3& strength,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true,
                               ShakeRandomness mode = ShakeRandomness::Full);
    static Tween ShakeScale(Transform* transform, float duration, const Vector3& strength, int vibrato = 10,
                            float randomness = 90.0f, bool fadeOut = true,
                            ShakeRandomness mode = ShakeRandomness::Full);
    // Local rotation, by Euler offsets in degrees applied after the start rotation.
    static Tween ShakeRotation(Transform* transform, float duration, const Vector3& strengthDegrees,
                               int vibrato = 10, float randomness = 90.0f, bool fadeOut = true,
                               ShakeRandomness mode = ShakeRandomness::Full);
    // World position along `jumps` hops of `jumpPower` height above the straight line to `end`; the ease
    // shapes the whole flight. Landing where it started makes a jump on the spot.
    static Tween Jump(Transform* transform, const Vector3& end, float jumpPower, int jumps, float duration);

    static Tween Move(Rigidbody* body, const Vector3& end, float duration);

    // Counts the label from one whole number to another, writing each step as GroupThousands does.
    static Tween Counter(ui::Text* text, std::int32_t from, std::int32_t to, float duration);
    // Whole number with a comma between groups of three digits: 1234567 -> "1,234,567", -1234 -> "-1,234".
    static std::string GroupThousands(std::int32_t value);

    // The eased progress of a tween of one loop and no delay after `elapsed` seconds of its clock: 0 at the
    // start, exactly 1 from its end on. For a behaviour that animates many values by one clock of its own
    // rather than a tween each, and wants them to move as tweens would.
    static float Progress(double elapsed, float duration, Ease ease = kDefaultEase) {
        const double length = duration > 0.0f && duration <= 3.4e38f ? duration : 0.0;
        if (elapsed + kEndTolerance >= length) return 1.0f;
        return Easing::Evaluate(ease, static_cast<float>((elapsed > 0.0 ? elapsed : 0.0) / length));
    }
    // How early a tween ends, to absorb the rounding of summed frame times.
    static constexpr double kEndTolerance = 1e-5;

    // Ends the running top-level tweens with this target (tweens inside sequences are the sequence's), as
    // Tween::Kill does; returns how many there were.
    static int Kill(const Object* target, bool complete = false);
    static int KillAll(bool complete = false);
    static bool IsTweening(const Object* target);
    // Running or paused top-level tweens of the current runtime.
    static int ActiveCount();
};

}  // namespace engine
