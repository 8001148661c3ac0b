// The character's skin module. For now it only remembers the skin it was asked to wear and whether the
// outline shows; meshes, materials, equipment and the outline renderer arrive with the skins.
#pragma once

#include "workers/CharacterModuleBase.h"
#include "workers/CharacterSkinData.h"

namespace Game::Scripts::Runtime::CharacterSystem::Skinning {

class CharacterSkinner : public CharacterModuleBase {
public:
    void SetSkin(CharacterSkinData* skin) { _currentSkin = skin; }
    CharacterSkinData* CurrentSkin() const { return _currentSkin; }

    // The drag module switches it on every change of the grab state, so it shows exactly while grabbed.
    void SetActiveOutline(bool isActive) { _isOutlineActive = isActive; }
    bool IsOutlineActive() const { return _isOutlineActive; }

    void LateInit() override {}

protected:
    void Init() override {}

private:
    CharacterSkinData* _currentSkin = nullptr;
    bool _isOutlineActive = false;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem::Skinning
