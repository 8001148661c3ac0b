// The character module that holds the animator: the other modules fetch it from their owner and set their
// named parameters on its Animator.
#pragma once

#include "engine/anim/Animator.h"
#include "workers/CharacterModuleBase.h"

namespace Game::Scripts::Runtime::CharacterSystem {

class AnimationModule : public CharacterModuleBase {
public:
    // Set in content.
    engine::Animator* _animator = nullptr;

    engine::Animator* Animator() const { return _animator; }

    void LateInit() override {}

protected:
    void Init() override {}
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
