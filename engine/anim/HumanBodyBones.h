// The humanoid skeleton's named bones, which equipment and poses attach to.
#pragma once

namespace engine {

enum class HumanBodyBones {
    Hips = 0,
    Spine = 7,
    Chest = 8,
    Neck = 9,
    Head = 10,
    LeftUpperArm = 13,
    RightUpperArm = 14,
    LeftLowerArm = 15,
    RightLowerArm = 16,
    LeftHand = 17,
    RightHand = 18,
    LeftUpperLeg = 1,
    RightUpperLeg = 2,
    LeftLowerLeg = 3,
    RightLowerLeg = 4,
};

}  // namespace engine
