// Progress of the current level's house: its total hit points, the damage taken so far, the fraction for the
// progress bar, and the saved damage that lets an interrupted level resume. The damage goes into the store
// as it grows, under the level its house was set up for.
#pragma once

#include <optional>

#include "core/Saving.h"
#include "core/StateObserverModule.h"
#include "engine/core/Object.h"
#include "engine/prefs/PrefsStore.h"

namespace Game::Scripts::Runtime::Building {
class House;
}

namespace Game::Scripts::Runtime::Observers {

class BuildingHouseObserver : public SavableStateObserverModule {
public:
    using House = Building::House;

    void SetupHouse(House* house);
    // Null once the bound house's scene has gone.
    House* ActiveHouse() const { return _activeHouse.get(); }
    float TargetHP() const { return _targetHP; }
    float DamagedValue() const { return _damagedValue; }
    // 0 while there is no total to measure against.
    float NormalizedProgress() const;

    void Setup() override {}
    void Save() override;

protected:
    void Init() override {}

private:
    void OnAnyDamaged(float value);

    engine::Ref<House> _activeHouse;
    float _targetHP = 0;
    float _damagedValue = 0;
    std::optional<int> _setUpOnLevel;  // the level number when the bound house was set up
    // Both are set at every frame of building.
    engine::PrefsStore::Key _damageKey{SavingSystem::Saving::kDamagedHouseValueKey};
    engine::PrefsStore::Key _levelKey{SavingSystem::Saving::kSavedDamageOnLevelKey};
};

}  // namespace Game::Scripts::Runtime::Observers
