// A state hook that gives its animator a random variant index each time its state is entered, never the
// same twice in a row: the picker is shared by every setter of the same value kind.
#pragma once

#include <string>

#include "engine/anim/StateMachineBehaviour.h"

namespace Game::AnimatorController {

class IntRandomSetter : public engine::StateMachineBehaviour {
public:
    enum class ValueType { Int = 0, Float = 1 };

    // Set in content.
    ValueType _valueType = ValueType::Int;
    std::string _param;
    int _statesCont = 1;

    void OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo& stateInfo,
                      int layerIndex) override;
};

}  // namespace Game::AnimatorController
