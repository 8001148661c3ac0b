// The character's equipment: the pieces of its current skin and the tool in its hand, a default tool or
// the material a resource worker carries.
#pragma once

#include "engine/core/Template.h"
#include "workers/CharacterModuleBase.h"
#include "workers/EquipContainer.h"
#include "workers/EquipObject.h"

namespace Game::Scripts::Runtime::CharacterSystem::Equipment {

class EquipmentModule : public CharacterModuleBase {
public:
    // Set in content; optional.
    const engine::Template* _defaultToolEquip = nullptr;

    EquipContainer& SkinEquipments() { return _skinEquipments; }
    EquipContainer& ToolEquipments() { return _toolEquipments; }

    // Takes off the tools and puts on the default tool.
    void ResetToDefaultTool();

    void LateInit() override { ResetToDefaultTool(); }

protected:
    void Init() override;

private:
    EquipContainer _skinEquipments;
    EquipContainer _toolEquipments;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem::Equipment
