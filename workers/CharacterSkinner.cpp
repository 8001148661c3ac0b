// The skin material goes into the shared list itself, not a copy, so every worker of a level shares it.
#include "workers/CharacterSkinner.h"

#include "engine/core/GameObject.h"
#include "workers/Character.h"
#include "workers/EquipmentModule.h"

namespace Game::Scripts::Runtime::CharacterSystem::Skinning {

void CharacterSkinner::SetSkin(CharacterSkinData* skin) {
    _currentSkin = skin;
    // A null skin becomes the current one but leaves the mesh, materials and equipment as they
    // were.
    if (!skin) return;
    if (engine::SkinnedMeshRenderer* body = _renderer.Renderer) {
        body->SetSharedMesh(skin->Mesh);
        std::vector<engine::Material*> materials = body->sharedMaterials();
        // An index outside the list throws: with two materials, slot 2 does, and so does -1, which
        // the cast turns into a huge value.
        materials.at(static_cast<std::size_t>(_renderer.SlotIndex)) = skin->Material;
        body->SetSharedMaterials(std::move(materials));
    }
    Equipment::EquipmentModule* equipment = nullptr;
    if (Owner() && Owner()->TryGetModule<Equipment::EquipmentModule>(equipment)) {
        // The old skin's pieces come off before the new ones go on.
        equipment->SkinEquipments().ClearEquipped();
        equipment->SkinEquipments().SetEquipment(skin->EquipObjects);
    }
    if (!_outline) return;
    // Runs last, after the body and equipment have changed, so the outline picks up the new
    // renderers.
    _outline->RefreshRenderers();
    if (gameObject()->activeSelf() && _outline->enabled()) _outline->ApplyOutlineMaterials();
}

void CharacterSkinner::SetActiveOutline(bool isActive) {
    _isOutlineActive = isActive;
    if (_outline) _outline->SetEnabled(isActive);
}

}  // namespace Game::Scripts::Runtime::CharacterSystem::Skinning
