// The character's equipment: the pieces of its current skin and the tool in its hand.
// Stand-in: the containers' interface only; spawning onto bones arrives with the equipment work.
#pragma once

#include <functional>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Template.h"
#include "workers/CharacterModuleBase.h"
#include "workers/EquipObject.h"

namespace Game::Scripts::Runtime::CharacterSystem::Equipment {

// Equipment templates are object templates whose root carries an EquipObject.
class EquipContainer {
public:
    void Setup(std::function<engine::Animator*()> getAnimator) { _getAnimator = std::move(getAnimator); }
    void ClearEquipped() { _equippedObjects.clear(); }
    EquipObject* SetEquipment(const engine::Template* equipObjectRef) { return nullptr; }
    void SetEquipment(const std::vector<const engine::Template*>& equipObjectRefs) {
        for (const engine::Template* ref : equipObjectRefs) SetEquipment(ref);
    }

private:
    std::function<engine::Animator*()> _getAnimator;
    std::vector<EquipObject*> _equippedObjects;
};

class EquipmentModule : public CharacterModuleBase {
public:
    // Set in content; optional.
    const engine::Template* _defaultToolEquip = nullptr;

    EquipContainer& SkinEquipments() { return _skinEquipments; }
    EquipContainer& ToolEquipments() { return _toolEquipments; }

    void ResetToDefaultTool() {
        _toolEquipments.ClearEquipped();
        if (_defaultToolEquip) _toolEquipments.SetEquipment(_defaultToolEquip);
    }

    void LateInit() override { ResetToDefaultTool(); }

protected:
    void Init() override {}

private:
    EquipContainer _skinEquipments;
    EquipContainer _toolEquipments;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem::Equipment
