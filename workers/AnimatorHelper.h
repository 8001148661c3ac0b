// Finds a module's animation module and lists its animator's parameter names, for the drop-downs that
// choose the names the modules set.
#pragma once

#include <string>
#include <vector>

#include "engine/anim/AnimatorControllerParameter.h"

namespace Game::Scripts::Runtime::CharacterSystem {

class AnimationModule;
class Character;
class CharacterModuleBase;

class AnimatorHelper {
public:
    AnimatorHelper() = delete;

    // The module itself, one on its object, one on its character's object, else the first below the
    // character (none when there is none). A module off any character that finds none on its own object
    // fails the lookup.
    static AnimationModule* GetAnimationModule(const CharacterModuleBase* module);
    static bool TryGetAnimationModule(const CharacterModuleBase* module, AnimationModule*& animationModule);
    static std::vector<std::string> GetAnimatorKeys(const CharacterModuleBase* module,
                                                    engine::AnimatorControllerParameterType type);
    static std::vector<std::string> GetAnimatorKeys(const Character* character,
                                                    engine::AnimatorControllerParameterType type);
    static std::vector<std::string> GetAnimatorTriggers(const CharacterModuleBase* module);
    static std::vector<std::string> GetAnimatorBools(const CharacterModuleBase* module);
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
