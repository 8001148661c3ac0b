/*
 * On each entry to its state, draws an index from a shared keyed picker and writes it to one
 * animator parameter, unchanged or converted to float.
 */
#include "workers/IntRandomSetter.h"

#include <fmt/format.h>

#include "core/StaticIndexesControlledRandom.h"
#include "engine/anim/Animator.h"

namespace Game::AnimatorController {

void IntRandomSetter::OnStateEnter(engine::Animator& animator, const engine::AnimatorStateInfo&, int) {
    // The key carries the enumeration's own member name.
    const std::string key = fmt::format("animator.{0}", _valueType == ValueType::Int ? "int" : "float");
    // Int setters all draw under "animator.int", whatever their _param or _statesCont.
    const int index =
        Game::Scripts::Runtime::CustomRandom::StaticIndexesControlledRandom::GetRandom(key, _statesCont);
    if (_valueType == ValueType::Int)
        animator.SetInteger(_param, index);
    else
        animator.SetFloat(_param, static_cast<float>(index));
}

}  // namespace Game::AnimatorController
