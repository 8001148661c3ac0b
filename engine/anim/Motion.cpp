// Sampling is a sine per channel; a non-looping motion holds its last moment.
#include "engine/anim/Motion.h"

#include <cmath>

namespace engine {

void Motion::Sample(float time, float weight, AnimatorPose& pose) const {
    constexpr float kTau = 6.28318530718f;
    // A zero or negative length counts as one second, which keeps the division defined.
    const float span = length > 0.0f ? length : 1.0f;
    float t = time / span;
    // Looping keeps only the fraction: 2.25 loops sample at 0.25, and -0.25 at 0.75.
    if (loop)
        t -= std::floor(t);
    else
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
    for (const MotionChannel& c : channels) {
        // With cycles 2 and phase 0.25, t = 0.5 gives the sine of 1.25 turns, which is 1.
        float wave = std::sin(kTau * (c.cycles * t + c.phase));
        if (c.wave == MotionChannel::Wave::Bounce) wave = std::fabs(wave);
        // Weight scales the offset too, so motions whose weights sum to 1 blend by plain addition.
        const float value = weight * (c.offset + c.amplitude * wave);
        const int bone = static_cast<int>(c.bone);
        // LastBone equals kBones and has no slot in the pose arrays.
        if (bone < 0 || bone >= AnimatorPose::kBones) continue;
        const auto b = static_cast<std::size_t>(bone);
        switch (c.property) {
            case MotionChannel::Property::RotationX:
                pose.rotation[b].x += value;
                // Clear resets only bones whose bit is set.
                pose.rotated |= 1u << bone;
                break;
            case MotionChannel::Property::RotationY:
                pose.rotation[b].y += value;
                pose.rotated |= 1u << bone;
                break;
            case MotionChannel::Property::RotationZ:
                pose.rotation[b].z += value;
                pose.rotated |= 1u << bone;
                break;
            case MotionChannel::Property::PositionY:
                pose.position[b].y += value;
                pose.moved |= 1u << bone;
                break;
        }
    }
}

}  // namespace engine
