// A worker's look for one level, named in the worker stats: the body mesh, the body material and the
// equipment pieces worn with it.
#pragma once

#include <vector>

#include "engine/core/Asset.h"
#include "engine/core/Template.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace Game::Scripts::Runtime::CharacterSystem::Skinning {

class CharacterSkinData : public engine::Asset {
public:
    CharacterSkinData() = default;

    engine::Material* Material = nullptr;
    engine::Mesh* Mesh = nullptr;
    // Templates whose root carries an EquipObject.
    std::vector<const engine::Template*> EquipObjects;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem::Skinning
