// A piece of equipment worn on a character's skeleton, spawned from a template through the object pool. It
// keeps the pose it had on its first spawn, so a reused piece sits as it sat then.
#pragma once

#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Behaviour.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Game::Scripts::Runtime::CharacterSystem::Equipment {

class EquipObject : public engine::Behaviour {
public:
    // Set in content.
    bool _hasParentBone = false;
    engine::HumanBodyBones _parentBodyPart = engine::HumanBodyBones::RightHand;

    bool TryGetParentBone(engine::HumanBodyBones& bone) const {
        bone = _parentBodyPart;
        return _hasParentBone;
    }

    void Start() override;
    void OnEnable() override;

protected:
    bool _isRecordedValues = false;
    engine::Vector3 _localPosition;
    engine::Quaternion _localRotation;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem::Equipment
