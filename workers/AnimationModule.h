// The character module that holds the animator: the other modules fetch it from their owner and set their
// named parameters on its Animator.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "workers/CharacterModuleBase.h"

namespace Game::Scripts::Runtime::CharacterSystem {

class AnimationModule : public CharacterModuleBase {
public:
    // Set in content.
    engine::Animator* _animator = nullptr;

    engine::Animator* Animator() const { return _animator; }

    void SetBool(const std::string& key, bool state) { _animator->SetBool(key, state); }
    // True sets the trigger, false resets it.
    void SetTrigger(const std::string& key, bool state) {
        if (state)
            _animator->SetTrigger(key);
        else
            _animator->ResetTrigger(key);
    }
    // The animator's parameter names of one kind, in declared order.
    std::vector<std::string> GetAnimatorKeys(engine::AnimatorControllerParameterType type) const;

    void LateInit() override {}

protected:
    void Init() override {}
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
