// A keyframed float curve made in content: balance multipliers, decay shapes, hit-point distributions and
// ease curves. Between keys it is a cubic Hermite spline; before the first and after the last key it holds.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/math/Keyframe.h"

namespace engine {

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are sorted by time, keys at equal times keeping their order.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    AnimationCurve(std::initializer_list<Keyframe> keys) : AnimationCurve(std::vector<Keyframe>(keys)) {}

    // Straight line between the two points (one key when the times are equal).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
    // Flat at both ends, S-shaped between (one key when the times are equal).
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);

    // Inserts the key in time order and returns its index; -1 (and no change) when a key already has that
    // time.
    int AddKey(const Keyframe& key);
    const std::vector<Keyframe>& keys() const { return keys_; }
    int length() const { return static_cast<int>(keys_.size()); }

    // 0 with no keys; the held end value outside the keys.
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
