// One key of a keyframed curve: a value at a time, with the slopes the curve leaves and enters it by.
// An infinite tangent makes the segment beside it a step.
#pragma once

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;
};

}  // namespace engine
