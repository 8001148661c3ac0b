// The construction module of a house: the level's total hit points split over the building elements, the
// saved progress restored, the crew's power taken every frame, and element and level completion with
// their channels, effects and analytics.
#pragma once

#include <ranges>
#include <vector>

#include "construction/BuildingObject.h"
#include "construction/HouseModuleBase.h"
#include "engine/events/Callback.h"
#include "engine/math/AnimationCurve.h"

class GameEvent;

namespace engine {
class ParticleSystem;
}

namespace Game::Scripts::Runtime::BalanceSystem {
class Balancer;
}

namespace Game::Scripts::Runtime::Observers {
class BuildingHouseObserver;
class BuildingObserver;
}  // namespace Game::Scripts::Runtime::Observers

namespace Game::Scripts::Runtime::Building {

class ConstructableHouse : public HouseModuleBase {
public:
    using BuildingObject = BuildingObjects::BuildingObject;

    // Set in content.
    Observers::BuildingHouseObserver* _houseObserver = nullptr;
    // In building order; at least one.
    std::vector<BuildingObject*> _buildingObjects;
    bool _isBalancerHp = true;
    BalanceSystem::Balancer* _houseLevelBalance = nullptr;
    float _adjustHp = 100;
    // Shape of the split over the elements, read at positions 0 to 1.
    engine::AnimationCurve _hpDistribution;
    engine::ParticleSystem* _fullCompleteParticle = nullptr;
    GameEvent* _houseElementCompleted = nullptr;
    GameEvent* _onLevelEnded = nullptr;
    float _nextLevelDelay = 5;
    GameEvent* _onLoadNextLevel = nullptr;

    float TargetHouseHP() const { return _targetHouseHP; }

    // Raised with every element that completes.
    engine::Callback<BuildingObject*> onAnyCompleted;
    // Raised with the hit points actually taken by each effective damage.
    engine::Callback<float> onAnyDamaged;

    // The level set-up, from the house's composition.
    void LateInit() override;
    // Recomputes the total hit points only; nothing calls it.
    void AdjustHP();
    void NextObject();
    // Run by the delayed call after the level end.
    void EndLevel();

    // Lazy: which elements are complete is read while iterating.
    auto GetAllCompletedObjects() const {
        return _buildingObjects |
               std::views::filter([](const BuildingObject* element) { return element->IsCompleted(); });
    }
    const std::vector<BuildingObject*>& GetAllObjects() const { return _buildingObjects; }

    void Update() override;

protected:
    void Init() override {}

    float _targetHouseHP = 0;

private:
    void Damage(float damage);
    // Part of the interface, though nothing calls it.
    void MaxDamageLast();
    void OnStartBuildingObject(BuildingObject* building);
    void OnCompletedBuildingObject(BuildingObject* completedObject);
    int IndexOf(const BuildingObject* element) const;
    // False, with an error, when the hit points should come from a curve that is not set.
    bool ComputeTargetHP();
    BuildingObject* CurrentObject() const;

    int _currentBuildingObjectIndex = 0;
    Observers::BuildingObserver* _buildingObserver = nullptr;
    bool _isMissingObserverReported = false;
};

}  // namespace Game::Scripts::Runtime::Building
