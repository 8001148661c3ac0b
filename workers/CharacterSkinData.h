// A worker's look for one level, named in the worker stats. For now only its name: the body material,
// mesh and equipment pieces arrive with the skins.
#pragma once

#include "engine/core/Asset.h"

namespace Game::Scripts::Runtime::CharacterSystem::Skinning {

class CharacterSkinData : public engine::Asset {
public:
    CharacterSkinData() = default;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem::Skinning
