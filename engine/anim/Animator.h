// A character's animation state machine as the game drives it: named parameters that modules set and the
// renderer reads. The state graph and its enter hooks join with the character animation work.
#pragma once

#include <string>
#include <unordered_map>

#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Behaviour.h"

namespace engine {

class Animator : public Behaviour {
public:
    void SetBool(const std::string& name, bool value) { bools_[name] = value; }
    // False for a name never set.
    bool GetBool(const std::string& name) const {
        auto it = bools_.find(name);
        return it != bools_.end() && it->second;
    }

    // The skeleton's bone map, set in content; none for a bone the character lacks.
    Transform* GetBoneTransform(HumanBodyBones bone) const {
        auto it = bones_.find(bone);
        return it == bones_.end() ? nullptr : it->second;
    }
    void SetBoneTransform(HumanBodyBones bone, Transform* transform) { bones_[bone] = transform; }

private:
    std::unordered_map<std::string, bool> bools_;
    std::unordered_map<HumanBodyBones, Transform*> bones_;
};

}  // namespace engine
