// A stored damage counts only for the level it was saved on: the level captured when its house was set up,
// never whatever number the level system has moved on to since.
#include "core/BuildingHouseObserver.h"

#include "construction/ConstructableHouse.h"
#include "construction/House.h"
#include "core/Saving.h"
#include "engine/prefs/PlayerPrefs.h"

namespace Game::Scripts::Runtime::Observers {

using SavingSystem::Saving;

void BuildingHouseObserver::SetupHouse(House* house) {
    _activeHouse = house;
    _setUpOnLevel = Saving::CurrentLevelNumber();
    Building::ConstructableHouse* construction = nullptr;
    if (house && house->TryGetModule<Building::ConstructableHouse>(construction)) {
        _targetHP = construction->TargetHouseHP();
        construction->onAnyDamaged.Add(this, &BuildingHouseObserver::OnAnyDamaged);
    }
    if (Saving::SavedDamageOnLevel() != *_setUpOnLevel) {
        _damagedValue = 0;
        Save();
    }
    _damagedValue = Saving::DamagedHouseValue();
}

float BuildingHouseObserver::NormalizedProgress() const {
    return _targetHP == 0 ? 0.0f : _damagedValue / _targetHP;
}

void BuildingHouseObserver::OnAnyDamaged(float value) {
    _damagedValue += value;
    // Into the store with the frame's coins, so a commit never holds income without the building it paid.
    Save();
}

void BuildingHouseObserver::Save() {
    // Before the first house there is no progress of ours: the stored one belongs to a house yet to come.
    if (!_setUpOnLevel) return;
    // The keys Saving's setters write, through kept entries.
    engine::PlayerPrefs::SetFloat(_damageKey, _damagedValue);
    engine::PlayerPrefs::SetInt(_levelKey, *_setUpOnLevel);
}

}  // namespace Game::Scripts::Runtime::Observers
