// A stored damage counts only for the level it was saved on.
#include "core/BuildingHouseObserver.h"

#include "construction/ConstructableHouse.h"
#include "construction/House.h"
#include "core/Saving.h"

namespace Game::Scripts::Runtime::Observers {

using SavingSystem::Saving;

void BuildingHouseObserver::SetupHouse(House* house) {
    _activeHouse = house;
    Building::ConstructableHouse* construction = nullptr;
    if (house && house->TryGetModule<Building::ConstructableHouse>(construction)) {
        _targetHP = construction->TargetHouseHP();
        construction->onAnyDamaged.Add(this, &BuildingHouseObserver::OnAnyDamaged);
    }
    if (Saving::SavedDamageOnLevel() != Saving::CurrentLevelNumber()) {
        _damagedValue = 0;
        Save();
    }
    _damagedValue = Saving::DamagedHouseValue();
}

void BuildingHouseObserver::OnAnyDamaged(float value) { _damagedValue += value; }

void BuildingHouseObserver::Save() {
    Saving::SetDamagedHouseValue(_damagedValue);
    Saving::SetSavedDamageOnLevel(Saving::CurrentLevelNumber());
}

}  // namespace Game::Scripts::Runtime::Observers
