// Progress of the current level's house: its total hit points, the damage taken so far, the fraction for the
// progress bar, and the saved damage that lets an interrupted level resume.
#pragma once

#include "core/StateObserverModule.h"
#include "engine/core/Object.h"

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
    float NormalizedProgress() const { return _damagedValue / _targetHP; }

    void Setup() override {}
    void Save() override;

protected:
    void Init() override {}

private:
    void OnAnyDamaged(float value);

    engine::Ref<House> _activeHouse;
    float _targetHP = 0;
    float _damagedValue = 0;
};

}  // namespace Game::Scripts::Runtime::Observers
