// The character's skin module: puts on a level's look (body mesh, the body material in its slot, the skin's
// equipment) and keeps the outline, shown while the character is held, in step with it.
#pragma once

#include "core/MaterialSlot.h"
#include "engine/render/Outline.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "workers/CharacterModuleBase.h"
#include "workers/CharacterSkinData.h"

namespace Game::Scripts::Runtime::CharacterSystem::Skinning {

class CharacterSkinner : public CharacterModuleBase {
public:
    // Set in content.
    Materials::MaterialSlot<engine::SkinnedMeshRenderer> _renderer;
    CharacterSkinData* _defaultSkin = nullptr;
    engine::Outline* _outline = nullptr;

    // Called by the worker with its level's skin.
    void SetSkin(CharacterSkinData* skin);
    CharacterSkinData* CurrentSkin() const { return _currentSkin; }

    // The drag module switches it on every change of the grab state, so it shows exactly while grabbed.
    void SetActiveOutline(bool isActive);
    bool IsOutlineActive() const { return _outline ? _outline->enabled() : _isOutlineActive; }

    void LateInit() override {}

protected:
    void Init() override {}

private:
    void SetDefault() { SetSkin(_defaultSkin); }

    CharacterSkinData* _currentSkin = nullptr;
    bool _isOutlineActive = false;  // remembered for a skinner without an outline
};

}  // namespace Game::Scripts::Runtime::CharacterSystem::Skinning
