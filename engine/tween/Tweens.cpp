// The tween builders: each picks the property's getter and setter, the kind of tween and its target, and
// hands the new tween to the runtime's tween manager.
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/PathTween.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"
#include "engine/ui/Text.h"

namespace engine {

namespace {

// The most swings a punch or shake path gets, however long or fast.
constexpr int kMaxSegments = 1000;

// Uses the wait as the tween's duration, so a SetDelay on the handle adds to it. The call runs
// from Finish, once, when the last loop ends: a wait of 1 second with three loops calls once after
// 3 seconds. Kill(false) ends it with no call, while Kill(true) makes the call at once unless it
// loops forever. A negative or non-finite wait becomes 0, yet the call still has to wait for a
// step.
class DelayedCallTween final : public TweenCore {
public:
    DelayedCallTween(float delay, std::function<void()> call) : TweenCore(delay), call_(std::move(call)) {}

protected:
    void Render(int, float) override {}
    // Held in place, not shared as other callbacks are: nothing can replace it while it runs, and the
    // tween outlives the call (the manager frees tweens only once the phase is over).
    void Finish() override {
        // An empty function is skipped and the tween still completes. The result of Guard is
        // ignored, so OnComplete runs after this even when the call failed.
        if (call_) Runtime::Guard(GuardObject(), "DelayedCall", call_);
    }

private:
    std::function<void()> call_;
};

// Hops above the straight line from start to end: each hop a parabola of the jump height.
class JumpTween final : public TweenCore {
public:
    // At least one hop is kept because zero jumps would hold the hop phase at 0 and flatten the
    // whole path.
    JumpTween(Tweens::Getter<Vector3> getter, Tweens::Setter<Vector3> setter, const Vector3& end, float power,
              int jumps, float seconds)
        : TweenCore(seconds),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          end_(end),
          power_(power),
          jumps_(std::max(1, jumps)) {}

protected:
    void Startup() override {
        start_ = getter_();
        // Turns the offset into an absolute end. Startup runs once per tween, so the start is
        // added a single time and later loops reuse the same end.
        if (relative) end_ = start_ + end_;
    }

    void Render(int, float eased) override {
        // Exact ends skip the interpolation and the hop, so a landing writes the stored vector
        // with no rounding in it. An ease that overshoots past 1 goes on below, beyond the end
        // point.
        if (eased == 1.0f || eased == 0.0f) {
            Write(eased == 1.0f ? end_ : start_);
            return;
        }
        Vector3 p = Vector3::LerpUnclamped(start_, end_, eased);
        const double x = static_cast<double>(eased) * jumps_;
        // The fraction of the current hop, and 4s(1-s) peaks at 1 halfway through it. With 2
        // jumps, eased 0.25 gives x = 0.5 and s = 0.5, the full power above the line; eased 0.5
        // gives x = 1 and s = 0, back on the line between hops. Using floor keeps s from going
        // negative when an ease dips below 0.
        const double s = x - std::floor(x);
        p.y += power_ * static_cast<float>(4.0 * s * (1.0 - s));
        Write(p);
    }

private:
    void Write(const Vector3& p) { setter_(snapping ? tween_values::Snap(p) : p); }

    Tweens::Getter<Vector3> getter_;
    Tweens::Setter<Vector3> setter_;
    Vector3 start_;
    Vector3 end_;
    float power_;
    int jumps_;
};

template <class Core, class... A>
Tween Start(A&&... args) {
    // Fetched first because Current throws without a runtime, before any tween is made. The
    // manager's list then holds the owning pointer and the returned handle a weak one, so a caller
    // may discard the handle and the tween still runs.
    TweenManager& manager = TweenManager::Current();
    return manager.Add(std::make_shared<Core>(std::forward<A>(args)...));
}

// T is deduced from the getter, the setter and the end value together, so the three must agree
// exactly.
template <class T>
Tween Value(Tweens::Getter<T> getter, Tweens::Setter<T> setter, const T& end, float duration) {
    return Start<ValueTween<T>>(std::move(getter), std::move(setter), end, duration);
}

// Fails in the builder call, before a tween reaches the manager. The builders capture the returned
// raw pointer in their lambdas and also pass it to SetTarget, which is what gets the tween dropped
// before it steps with a destroyed object; a builder that captures a pointer needs both.
template <class T>
T* Require(T* target, const char* builder) {
    if (!target) throw std::invalid_argument(std::string("Tweens::") + builder + " needs a target");
    return target;
}

// Takes vibrato as swings per second: 10 over 0.5 seconds gives 5 segments. The minimum of 2
// leaves one point between the two zero ends and keeps the n - 1 divisor in the path builders
// above zero.
int Segments(float duration, int vibrato) {
    const double seconds = std::isfinite(duration) && duration > 0.0f ? duration : 0.0;
    // Multiplied as doubles and converted to int after the clamp, so a huge duration or vibrato
    // cannot overflow the conversion.
    const double wanted = std::round(static_cast<double>(std::max(0, vibrato)) * seconds);
    return static_cast<int>(std::clamp(wanted, 2.0, static_cast<double>(kMaxSegments)));
}

// Offsets out by the punch, back by elasticity of it, each swing smaller, resting at zero.
std::vector<Vector3> PunchPath(const Vector3& punch, float duration, int vibrato, float elasticity) {
    // For n = 5 and elasticity 0.5 the sizes at points 1 to 4 are 1, 0.75, 0.5 and 0.25, giving
    // offsets of 1, -0.375, 0.5 and -0.125 times the punch. Elasticity 0 turns the backward swings
    // into returns to the start value.
    const int n = Segments(duration, vibrato);
    const float back = std::isfinite(elasticity) ? std::clamp(elasticity, 0.0f, 1.0f) : 1.0f;
    // n segments need n + 1 points. The loop leaves the first and last untouched, which keeps the
    // zero ends PathTween relies on.
    std::vector<Vector3> points(static_cast<std::size_t>(n) + 1, Vector3::zero);
    for (int i = 1; i < n; ++i) {
        const float size = static_cast<float>(n - i) / static_cast<float>(n - 1);
        points[static_cast<std::size_t>(i)] = i % 2 == 1 ? punch * size : punch * (-size * back);
    }
    return points;
}

// Offsets on alternating sides of the start within the strength, per axis, resting at zero.
std::vector<Vector3> ShakePath(const Vector3& strength, int axes, float duration, int vibrato,
                               float randomness, bool fadeOut, ShakeRandomness mode) {
    const int n = Segments(duration, vibrato);
    // Randomness as a fraction of 180 degrees: 90 gives 0.5, and a non-finite value is read as 90.
    const float q = (std::isfinite(randomness) ? std::clamp(randomness, 0.0f, 180.0f) : 90.0f) / 180.0f;
    float side[3];
    // Draws happen here, while the tween is being built, one per axis and then one or two per axis
    // and point. Their number and order decide what the generator yields next, so adding, skipping
    // or reordering a draw changes later random results for the same seed. An axis of zero
    // strength still draws.
    for (int k = 0; k < axes; ++k) side[k] = Random::value() < 0.5f ? -1.0f : 1.0f;
    std::vector<Vector3> points(static_cast<std::size_t>(n) + 1, Vector3::zero);
    for (int i = 1; i < n; ++i) {
        // With n = 5, fading gives 1, 0.75, 0.5 and 0.25. Without it the last offset keeps full
        // size and the final segment alone brings the value back.
        const float size = fadeOut ? static_cast<float>(n - i) / static_cast<float>(n - 1) : 1.0f;
        float offset[3] = {0.0f, 0.0f, 0.0f};
        for (int k = 0; k < axes; ++k) {
            float reach;
            if (mode == ShakeRandomness::Full) {
                // Reach lies between 1 - q and 1, so q = 0.5 gives at least half the strength and
                // q = 1 may shrink a jolt to almost nothing.
                reach = 1.0f - q * Random::value();
                // Undoes the flip made at the end of the previous turn. At q = 0.5 this happens
                // for about one point in four.
                if (Random::value() < q * 0.5f) side[k] = -side[k];  // stays on the side it was on
            } else {
                // The gentler mode varies half as much, from 0.75 to 1 at q = 0.5, and leaves the
                // sides strictly alternating.
                reach = 1.0f - 0.5f * q * Random::value();
            }
            const float axisStrength = k == 0 ? strength.x : (k == 1 ? strength.y : strength.z);
            offset[k] = axisStrength * size * side[k] * reach;
            side[k] = -side[k];
        }
        points[static_cast<std::size_t>(i)] = Vector3(offset[0], offset[1], offset[2]);
    }
    return points;
}

// Lets the Vector2 builders share the three-axis path code.
std::vector<Vector2> Flat(const std::vector<Vector3>& points) {
    std::vector<Vector2> flat;
    flat.reserve(points.size());
    for (const Vector3& p : points) flat.push_back(p.ToVector2());
    return flat;
}

}  // namespace

// ------------------------------------------------------------------------------------------------ values

Tween Tweens::To(Getter<float> getter, Setter<float> setter, float end, float duration) {
    return Value(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 end, float duration) {
    return Value(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(Getter<Vector3> getter, Setter<Vector3> setter, const Vector3& end, float duration) {
    return Value(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(Getter<Quaternion> getter, Setter<Quaternion> setter, const Quaternion& end,
                 float duration) {
    return Value(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::To(Getter<Color> getter, Setter<Color> setter, const Color& end, float duration) {
    return Value(std::move(getter), std::move(setter), end, duration);
}

Tween Tweens::Fade(Getter<Color> getter, Setter<Color> setter, float endAlpha, float duration) {
    // Checked here because the wrapping lambdas below are never empty themselves; an empty
    // function inside them would surface only when called.
    if (!getter || !setter) throw std::invalid_argument("a tween needs both a getter and a setter");
    return To([getter] { return getter().a; },
              [getter, setter](const float& alpha) {
                  // Reads the colour afresh on every write and replaces alpha alone, so red, green
                  // and blue changes made by others during the fade survive.
                  Color c = getter();
                  c.a = alpha;
                  setter(c);
              },
              endAlpha, duration);
}

// The getter returns a constant, so the run begins at from however long the delay is. No target is
// set: a callback that uses an engine object needs SetTarget on the returned handle to be dropped
// with it.
Tween Tweens::Virtual(float from, float to, float duration, std::function<void(float)> onValue) {
    if (!onValue) throw std::invalid_argument("Tweens::Virtual needs a value callback");
    return To([from] { return from; }, [onValue = std::move(onValue)](const float& v) { onValue(v); }, to,
              duration);
}

// No target is set here either, so the call outlives the objects it captures unless the caller
// adds SetTarget.
Tween Tweens::DelayedCall(float delay, std::function<void()> call) {
    return Start<DelayedCallTween>(delay, std::move(call));
}

Sequence Tweens::NewSequence() { return Sequence::Create(); }

// ------------------------------------------------------------------------------------- punches and shakes

Tween Tweens::Punch(Getter<Vector3> getter, Setter<Vector3> setter, const Vector3& punch, float duration,
                    int vibrato, float elasticity) {
    // Duration is used twice, for the number of swings and for the playing time. The path is fixed
    // from then on, and loops replay the same swings.
    return Start<PathTween<Vector3>>(std::move(getter), std::move(setter),
                                     PunchPath(punch, duration, vibrato, elasticity),
                                     PathTween<Vector3>::Shape::Punch, duration);
}

Tween Tweens::Punch(Getter<Vector2> getter, Setter<Vector2> setter, Vector2 punch, float duration,
                    int vibrato, float elasticity) {
    return Start<PathTween<Vector2>>(std::move(getter), std::move(setter),
                                     Flat(PunchPath(Vector3(punch), duration, vibrato, elasticity)),
                                     PathTween<Vector2>::Shape::Punch, duration);
}

Tween Tweens::Shake(Getter<Vector3> getter, Setter<Vector3> setter, float duration, const Vector3& strength,
                    int vibrato, float randomness, bool fadeOut, ShakeRandomness mode) {
    return Start<PathTween<Vector3>>(std::move(getter), std::move(setter),
                                     ShakePath(strength, 3, duration, vibrato, randomness, fadeOut, mode),
                                     PathTween<Vector3>::Shape::Shake, duration);
}

Tween Tweens::Shake(Getter<Vector2> getter, Setter<Vector2> setter, float duration, Vector2 strength,
                    int vibrato, float randomness, bool fadeOut, ShakeRandomness mode) {
    // Passing 2 axes means no draws are made for z, so a Vector2 shake uses up fewer random values
    // than a Vector3 one of the same length.
    return Start<PathTween<Vector2>>(
        std::move(getter), std::move(setter),
        Flat(ShakePath(Vector3(strength), 2, duration, vibrato, randomness, fadeOut, mode)),
        PathTween<Vector2>::Shape::Shake, duration);
}

// -------------------------------------------------------------------------------------------- transforms

Tween Tweens::Move(Transform* transform, const Vector3& end, float duration) {
    Transform* t = Require(transform, "Move");
    // The tween is already in the manager's list when SetTarget runs, but it has not been stepped
    // yet. SetTarget returns a reference to the temporary handle, which the return copies before
    // that temporary goes.
    return To([t] { return t->position(); }, [t](const Vector3& p) { t->SetPosition(p); }, end, duration)
        .SetTarget(t);
}

Tween Tweens::MoveLocal(Transform* transform, const Vector3& end, float duration) {
    Transform* t = Require(transform, "MoveLocal");
    return To([t] { return t->localPosition(); }, [t](const Vector3& p) { t->SetLocalPosition(p); }, end,
              duration)
        .SetTarget(t);
}

Tween Tweens::Rotate(Transform* transform, const Quaternion& end, float duration) {
    Transform* t = Require(transform, "Rotate");
    return To([t] { return t->rotation(); }, [t](const Quaternion& q) { t->SetRotation(q); }, end, duration)
        .SetTarget(t);
}

// The angles become an orientation at once, so whole turns are lost: 370 degrees about one axis
// ends in the same orientation as 10.
Tween Tweens::Rotate(Transform* transform, const Vector3& endEulerDegrees, float duration) {
    return Rotate(transform, Quaternion::Euler(endEulerDegrees), duration);
}

Tween Tweens::RotateLocal(Transform* transform, const Quaternion& end, float duration) {
    Transform* t = Require(transform, "RotateLocal");
    return To([t] { return t->localRotation(); }, [t](const Quaternion& q) { t->SetLocalRotation(q); }, end,
              duration)
        .SetTarget(t);
}

Tween Tweens::RotateLocal(Transform* transform, const Vector3& endEulerDegrees, float duration) {
    return RotateLocal(transform, Quaternion::Euler(endEulerDegrees), duration);
}

Tween Tweens::Scale(Transform* transform, const Vector3& end, float duration) {
    Transform* t = Require(transform, "Scale");
    return To([t] { return t->localScale(); }, [t](const Vector3& s) { t->SetLocalScale(s); }, end, duration)
        .SetTarget(t);
}

Tween Tweens::Scale(Transform* transform, float end, float duration) {
    return Scale(transform, Vector3(end, end, end), duration);
}

Tween Tweens::PunchScale(Transform* transform, const Vector3& punch, float duration, int vibrato,
                         float elasticity) {
    Transform* t = Require(transform, "PunchScale");
    // The punch is added to the scale, not multiplied: a scale of 1 punched by 0.2 first swings
    // out to 1.2.
    return Punch([t] { return t->localScale(); }, [t](const Vector3& s) { t->SetLocalScale(s); }, punch,
                 duration, vibrato, elasticity)
        .SetTarget(t);
}

Tween Tweens::PunchPosition(Transform* transform, const Vector3& punch, float duration, int vibrato,
                            float elasticity) {
    Transform* t = Require(transform, "PunchPosition");
    // Each step writes the recorded start plus an offset, so whatever else moves the transform
    // locally during the punch is overwritten.
    return Punch([t] { return t->localPosition(); }, [t](const Vector3& p) { t->SetLocalPosition(p); }, punch,
                 duration, vibrato, elasticity)
        .SetTarget(t);
}

Tween Tweens::ShakePosition(Transform* transform, float duration, const Vector3& strength, int vibrato,
                            float randomness, bool fadeOut, ShakeRandomness mode) {
    Transform* t = Require(transform, "ShakePosition");
    return Shake([t] { return t->localPosition(); }, [t](const Vector3& p) { t->SetLocalPosition(p); },
                 duration, strength, vibrato, randomness, fadeOut, mode)
        .SetTarget(t);
}

Tween Tweens::ShakeScale(Transform* transform, float duration, const Vector3& strength, int vibrato,
                         float randomness, bool fadeOut, ShakeRandomness mode) {
    Transform* t = Require(transform, "ShakeScale");
    return Shake([t] { return t->localScale(); }, [t](const Vector3& s) { t->SetLocalScale(s); }, duration,
                 strength, vibrato, randomness, fadeOut, mode)
        .SetTarget(t);
}

Tween Tweens::ShakeRotation(Transform* transform, float duration, const Vector3& strengthDegrees, int vibrato,
                            float randomness, bool fadeOut, ShakeRandomness mode) {
    Transform* t = Require(transform, "ShakeRotation");
    // The path runs over Euler offsets from zero; reading the "start" records the rotation they apply to,
    // and the zero offset at the end writes that rotation back untouched.
    auto start = std::make_shared<Quaternion>();
    // The getter and setter are separate function objects, so the recorded rotation is shared
    // between them. It is filled in time because Goto runs Startup, which calls the getter, before
    // the first Render.
    return Shake(
               [t, start] {
                   *start = t->localRotation();
                   // With a zero start, the value PathTween hands to the setter is the bare Euler
                   // offset.
                   return Vector3::zero;
               },
               [t, start](const Vector3& euler) {
                   // An exact comparison works because PathTween writes its stored start, here
                   // zero, at both ends. Other offsets are applied to the recorded rotation rather
                   // than the current one, so rounding does not build up from step to step.
                   const bool rest = euler.x == 0.0f && euler.y == 0.0f && euler.z == 0.0f;
                   t->SetLocalRotation(rest ? *start : *start * Quaternion::Euler(euler));
               },
               duration, strengthDegrees, vibrato, randomness, fadeOut, mode)
        .SetTarget(t);
}

Tween Tweens::Jump(Transform* transform, const Vector3& end, float jumpPower, int jumps, float duration) {
    Transform* t = Require(transform, "Jump");
    // Moves the world position, with the hops along world y whatever way the transform is turned.
    return Start<JumpTween>([t] { return t->position(); }, [t](const Vector3& p) { t->SetPosition(p); }, end,
                            jumpPower, jumps, duration)
        .SetTarget(t);
}

Tween Tweens::Move(Rigidbody* body, const Vector3& end, float duration) {
    Rigidbody* b = Require(body, "Move");
    // The target is the body, and Kill and IsTweening compare target pointers, so asking with the
    // body's transform does not find this tween.
    return To([b] { return b->position(); }, [b](const Vector3& p) { b->SetPosition(p); }, end, duration)
        .SetTarget(b);
}

// ----------------------------------------------------------------------------------------------- counters

Tween Tweens::Counter(ui::Text* text, std::int32_t from, std::int32_t to, float duration) {
    ui::Text* label = Require(text, "Counter");
    // Counts in double, which holds every 32-bit integer exactly; float would start to skip whole
    // numbers above 16,777,216. The count begins at from, whatever the label shows.
    return Start<ValueTween<double>>(
               [from] { return static_cast<double>(from); },
               [label](const double& v) {
                   // Halves go to the even neighbour: 2.5 shows as 2 and 3.5 as 4.
                   label->SetText(GroupThousands(Mathf::ToInt(Mathf::RoundHalfEven(v))));
               },
               static_cast<double>(to), duration)
        .SetTarget(label);
}

std::string Tweens::GroupThousands(std::int32_t value) {
    // Widened before negating, since -2147483648 has no positive counterpart in 32 bits.
    const std::int64_t wide = value;
    const std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    if (wide < 0) out.push_back('-');
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // A comma goes in wherever the digits left are a multiple of three. For 123456 that is at
        // i = 3, giving 123,456; the i > 0 test stops one at the front, where 6 are left.
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// Ties the public constant to the core's at build time, so changing one of them alone does not
// compile.
static_assert(Tweens::kEndTolerance == TweenCore::kTimeEpsilon, "a clock of one's own ends as a tween does");

// ----------------------------------------------------------------------------------------------- targets

int Tweens::Kill(const Object* target, bool complete) {
    // Find rather than Current, so asking neither creates a manager nor throws without a runtime;
    // there is then nothing to end and the count is 0.
    TweenManager* manager = TweenManager::Find();
    return manager ? manager->Kill(target, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    TweenManager* manager = TweenManager::Find();
    return manager ? manager->KillAll(complete) : 0;
}

bool Tweens::IsTweening(const Object* target) {
    TweenManager* manager = TweenManager::Find();
    // Tweens held by a sequence are not looked at, so a target animated solely inside one reads
    // false unless the sequence itself has that target.
    return manager && manager->IsTweening(target);
}

int Tweens::ActiveCount() {
    TweenManager* manager = TweenManager::Find();
    // Paused tweens and those still in their delay count; a sequence counts as one, however many
    // it holds.
    return manager ? manager->ActiveCount() : 0;
}

}  // namespace engine
