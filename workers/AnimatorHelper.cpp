/*
 * Finds the animation module that serves a character module and lists its animator's parameter
 * names of one type. The module-based lists all go through GetAnimationModule, so a change to its
 * search order reaches each of them. The overload taking a Character searches only that
 * character's object and its children.
 */
#include "workers/AnimatorHelper.h"

#include "engine/core/GameObject.h"
#include "engine/core/MissingModule.h"
#include "workers/AnimationModule.h"
#include "workers/Character.h"

namespace Game::Scripts::Runtime::CharacterSystem {

using Type = engine::AnimatorControllerParameterType;

AnimationModule* AnimatorHelper::GetAnimationModule(const CharacterModuleBase* module) {
    // The const is cast away because callers get a mutable module, even when it is the argument
    // itself.
    if (auto* self = dynamic_cast<AnimationModule*>(const_cast<CharacterModuleBase*>(module))) return self;
    if (auto* sibling = module->GetComponent<AnimationModule>()) return sibling;
    auto* character = module->GetComponentInParent<Character>();
    if (!character) throw engine::MissingModule(typeid(Character), module->gameObject()->name());
    if (auto* onCharacter = character->GetComponent<AnimationModule>()) return onCharacter;
    return character->GetComponentInChildren<AnimationModule>();
}

// False means the character has no animation module; a missing character still throws from here.
bool AnimatorHelper::TryGetAnimationModule(const CharacterModuleBase* module,
                                           AnimationModule*& animationModule) {
    animationModule = GetAnimationModule(module);
    return animationModule != nullptr;
}

std::vector<std::string> AnimatorHelper::GetAnimatorKeys(const CharacterModuleBase* module, Type type) {
    AnimationModule* animation = GetAnimationModule(module);
    return animation ? animation->GetAnimatorKeys(type) : std::vector<std::string>{};
}

// Starts at the character, so nothing here throws MissingModule; finding no module gives an empty
// list.
std::vector<std::string> AnimatorHelper::GetAnimatorKeys(const Character* character, Type type) {
    AnimationModule* animation = character->GetComponent<AnimationModule>();
    if (!animation) animation = character->GetComponentInChildren<AnimationModule>();
    return animation ? animation->GetAnimatorKeys(type) : std::vector<std::string>{};
}

std::vector<std::string> AnimatorHelper::GetAnimatorTriggers(const CharacterModuleBase* module) {
    return GetAnimatorKeys(module, Type::Trigger);
}

std::vector<std::string> AnimatorHelper::GetAnimatorBools(const CharacterModuleBase* module) {
    return GetAnimatorKeys(module, Type::Bool);
}

}  // namespace Game::Scripts::Runtime::CharacterSystem
