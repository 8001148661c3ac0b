// A piece of equipment worn on a character's skeleton, spawned from a template through the object pool.
// Stand-in: the bone it attaches to; pose recording arrives with the equipment work.
#pragma once

#include "engine/anim/HumanBodyBones.h"
#include "engine/core/Behaviour.h"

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
};

}  // namespace Game::Scripts::Runtime::CharacterSystem::Equipment
