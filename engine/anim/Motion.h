// A looping procedural clip: each channel swings one bone's angle (or lifts its position) on a wave over
// the loop. Motions are small, cheap to sample and blend, and need no keyframe data.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Asset.h"
#include "engine/math/Vector3.h"

namespace engine {

// Offsets from the skeleton's rest pose, per bone: Euler degrees and local position.
struct AnimatorPose {
    static constexpr int kBones = static_cast<int>(HumanBodyBones::LastBone);
    std::array<Vector3, kBones> rotation{};
    std::array<Vector3, kBones> position{};
    std::uint32_t rotated = 0;  // bit per bone with a rotation offset
    std::uint32_t moved = 0;    // bit per bone with a position offset

    void Clear() {
        for (int b = 0; b < kBones; ++b) {
            if (rotated & (1u << b)) rotation[static_cast<std::size_t>(b)] = Vector3::zero;
            if (moved & (1u << b)) position[static_cast<std::size_t>(b)] = Vector3::zero;
        }
        rotated = moved = 0;
    }
};

struct MotionChannel {
    enum class Property { RotationX, RotationY, RotationZ, PositionY };
    // Sine swings both ways; Bounce is the sine's magnitude, for steps and hops that only go up.
    enum class Wave { Sine, Bounce };

    HumanBodyBones bone = HumanBodyBones::Hips;
    Property property = Property::RotationX;
    float offset = 0.0f;     // degrees, or units for PositionY
    float amplitude = 0.0f;  // the same unit
    float cycles = 1.0f;     // whole waves per loop, so the loop joins up
    float phase = 0.0f;      // fraction of a wave
    Wave wave = Wave::Sine;
};

class Motion : public Asset {
public:
    explicit Motion(std::string name = {}, float length = 1.0f) : Asset(std::move(name)), length(length) {}

    // Seconds of one loop.
    float length = 1.0f;
    bool loop = true;
    std::vector<MotionChannel> channels;

    Motion& Add(const MotionChannel& channel) {
        channels.push_back(channel);
        return *this;
    }

    // Adds weight × this motion at `time` seconds into the pose.
    void Sample(float time, float weight, AnimatorPose& pose) const;
};

}  // namespace engine
