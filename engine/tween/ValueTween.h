// A tween of one property between two ends, read and written through a getter and a setter: positions,
// scales, rotations, colours, alphas, virtual values and counters. Engine-internal; built by Tweens.
#pragma once

#include <functional>
#include <stdexcept>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

namespace engine {

template <class T>
using TweenGetter = std::function<T()>;
template <class T>
using TweenSetter = std::function<void(const T&)>;

namespace tween_values {

inline float Interpolate(float a, float b, float t) { return a + (b - a) * t; }
inline double Interpolate(double a, double b, float t) { return a + (b - a) * static_cast<double>(t); }
inline Vector2 Interpolate(Vector2 a, Vector2 b, float t) { return Vector2::LerpUnclamped(a, b, t); }
inline Vector3 Interpolate(const Vector3& a, const Vector3& b, float t) {
    return Vector3::LerpUnclamped(a, b, t);
}
inline Color Interpolate(const Color& a, const Color& b, float t) { return Color::LerpUnclamped(a, b, t); }
// The short way round.
inline Quaternion Interpolate(const Quaternion& a, const Quaternion& b, float t) {
    return Quaternion::SlerpUnclamped(a, b, t);
}

// The end of a relative tween.
template <class T>
T Offset(const T& start, const T& by) {
    return start + by;
}
inline Quaternion Offset(const Quaternion& start, const Quaternion& by) { return start * by; }

// Where loop k of an incremental tween starts: k whole changes on from the start.
template <class T>
T Advance(const T& start, const T& end, int k) {
    return start + (end - start) * static_cast<float>(k);
}
inline double Advance(double start, double end, int k) { return start + (end - start) * k; }
// Rotations do not accumulate; every loop turns the same way again.
inline Quaternion Advance(const Quaternion& start, const Quaternion&, int) { return start; }

inline float Snap(float v) { return Mathf::Round(v); }
inline double Snap(double v) { return v; }
inline Vector2 Snap(Vector2 v) { return {Mathf::Round(v.x), Mathf::Round(v.y)}; }
inline Vector3 Snap(const Vector3& v) { return {Mathf::Round(v.x), Mathf::Round(v.y), Mathf::Round(v.z)}; }
inline Color Snap(const Color& c) { return c; }
inline Quaternion Snap(const Quaternion& q) { return q; }

}  // namespace tween_values

template <class T>
class ValueTween final : public TweenCore {
public:
    ValueTween(TweenGetter<T> getter, TweenSetter<T> setter, const T& end, float seconds)
        : TweenCore(seconds), getter_(std::move(getter)), setter_(std::move(setter)), end_(end) {
        if (!getter_ || !setter_) throw std::invalid_argument("a tween needs both a getter and a setter");
    }

    void MakeFrom(bool offset) override {
        if (started || dead) return;
        const T now = getter_();
        start_ = offset || relative ? tween_values::Offset(now, end_) : end_;
        end_ = now;
        relative = false;
        started = true;
        Write(start_);
    }

protected:
    void Startup() override {
        start_ = getter_();
        if (relative) end_ = tween_values::Offset(start_, end_);
    }

    void Render(int loop, float eased) override {
        if (loop > 0 && loopType == LoopType::Incremental) {
            const T a = tween_values::Advance(start_, end_, loop);
            const T b = tween_values::Advance(start_, end_, loop + 1);
            Between(a, b, eased);
            return;
        }
        Between(start_, end_, eased);
    }

private:
    // The ends are written as they are, not recomputed, so a finished tween lands exactly.
    void Between(const T& a, const T& b, float eased) {
        if (eased == 1.0f)
            Write(b);
        else if (eased == 0.0f)
            Write(a);
        else
            Write(tween_values::Interpolate(a, b, eased));
    }
    void Write(const T& value) {
        if (snapping)
            setter_(tween_values::Snap(value));
        else
            setter_(value);
    }

    TweenGetter<T> getter_;
    TweenSetter<T> setter_;
    T start_{};
    T end_;
};

}  // namespace engine
