/*
 * Filters the animator's parameters by type into a new list of names, empty when no animator is
 * set or nothing matches.
 */
#include "workers/AnimationModule.h"

namespace Game::Scripts::Runtime::CharacterSystem {

std::vector<std::string> AnimationModule::GetAnimatorKeys(
    engine::AnimatorControllerParameterType type) const {
    std::vector<std::string> keys;
    if (!_animator) return keys;
    for (const engine::AnimatorControllerParameter& p : _animator->parameters())
        if (p.type == type) keys.push_back(p.name);
    return keys;
}

}  // namespace Game::Scripts::Runtime::CharacterSystem
