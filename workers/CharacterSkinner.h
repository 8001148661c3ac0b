// The character's skin module. For now it only remembers the skin it was asked to wear; meshes, materials,
// equipment and the outline arrive with the skins.
#pragma once

#include "workers/CharacterModuleBase.h"
#include "workers/CharacterSkinData.h"

namespace Game::Scripts::Runtime::CharacterSystem::Skinning {

class CharacterSkinner : public CharacterModuleBase {
public:
    void SetSkin(CharacterSkinData* skin) { _currentSkin = skin; }
    CharacterSkinData* CurrentSkin() const { return _currentSkin; }

    void LateInit() override {}

protected:
    void Init() override {}

private:
    CharacterSkinData* _currentSkin = nullptr;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem::Skinning
