// Both containers find the skeleton through the owner's animation module at every use, so a model swapped
// under the character is picked up.
#include "workers/EquipmentModule.h"

#include "workers/AnimationModule.h"
#include "workers/Character.h"

namespace Game::Scripts::Runtime::CharacterSystem::Equipment {

void EquipmentModule::Init() {
    auto getAnimator = [this] { return Owner()->GetModule<AnimationModule>()->Animator(); };
    _skinEquipments.Setup(getAnimator);
    _toolEquipments.Setup(getAnimator);
}

void EquipmentModule::ResetToDefaultTool() {
    _toolEquipments.ClearEquipped();
    if (_defaultToolEquip) _toolEquipments.SetEquipment(_defaultToolEquip);
}

}  // namespace Game::Scripts::Runtime::CharacterSystem::Equipment
