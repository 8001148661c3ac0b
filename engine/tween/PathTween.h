// A punch or a shake: the property swings through offsets from where it started and comes back to exactly
// that value at the end. The offsets are fixed when the tween is made (a shake draws them from the game's
// seeded generator then). Engine-internal; built by Tweens.
#pragma once

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/math/Mathf.h"
#include "engine/tween/TweenCore.h"
#include "engine/tween/ValueTween.h"

namespace engine {

template <class T>
class PathTween final : public TweenCore {
public:
    enum class Shape {
        Punch,  // springy swings: out fast, easing into every turn
        Shake,  // straight jolts between the offsets
    };

    // points[0] and points.back() are zero offsets.
    PathTween(TweenGetter<T> getter, TweenSetter<T> setter, std::vector<T> points, Shape shape, float seconds)
        : TweenCore(seconds),
          getter_(std::move(getter)),
          setter_(std::move(setter)),
          points_(std::move(points)),
          shape_(shape) {
        if (!getter_ || !setter_) throw std::invalid_argument("a tween needs both a getter and a setter");
    }

protected:
    void Startup() override { start_ = getter_(); }

    void Render(int, float eased) override {
        const int segments = static_cast<int>(points_.size()) - 1;
        if (segments < 1 || !(eased > 0.0f) || eased >= 1.0f) {
            Write(start_);
            return;
        }
        const double x = static_cast<double>(eased) * segments;
        const int segment = std::min(static_cast<int>(x), segments - 1);
        const float s = static_cast<float>(x - segment);
        float weight = s;
        if (shape_ == Shape::Punch)
            weight = segment == 0 ? std::sin(s * Mathf::PI / 2.0f) : (1.0f - std::cos(s * Mathf::PI)) / 2.0f;
        const T& from = points_[static_cast<std::size_t>(segment)];
        const T& to = points_[static_cast<std::size_t>(segment) + 1];
        Write(start_ + (from + (to - from) * weight));
    }

private:
    void Write(const T& value) { setter_(snapping ? tween_values::Snap(value) : value); }

    TweenGetter<T> getter_;
    TweenSetter<T> setter_;
    std::vector<T> points_;
    Shape shape_;
    T start_{};
};

}  // namespace engine
