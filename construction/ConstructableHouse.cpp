// The house's level set-up, the damage of each frame and the completion of elements and of the level.
#include "construction/ConstructableHouse.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "construction/House.h"
#include "core/Balancer.h"
#include "core/BuildingHouseObserver.h"
#include "core/BuildingObserver.h"
#include "core/GameEvent.h"
#include "core/GameObserver.h"
#include "core/Saving.h"
#include "engine/core/Log.h"
#include "engine/render/ParticleSystem.h"
#include "engine/time/Time.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/IntegrationInstance.h"

namespace Game::Scripts::Runtime::Building {

using Integrations::AnalyticsManager;
using Integrations::IntegrationInstance;
using Observers::BuildingObserver;
using Observers::GameObserver;
using SavingSystem::Saving;

namespace {
// The level index of a level number, wrapping as 32-bit arithmetic does rather than overflowing.
int LevelIndex(int levelNumber) { return static_cast<int>(static_cast<unsigned>(levelNumber) - 1u); }
}  // namespace

// Set-up fixes the level's hit points, shares them out over the elements in building order and
// selects the one to resume on. From then on Update turns the crew's power into damage on that
// current element, and a completion reported by Damage passes through OnCompletedBuildingObject to
// NextObject, which either selects the next element or ends the level. The current index links
// these steps, so LateInit has to set it before the first damage.
void ConstructableHouse::LateInit() {
    GameObserver::TryGetModule<BuildingObserver>(_buildingObserver);
    // A missing content reference ends the set-up where it is missed, with an error.
    if (!ComputeTargetHP()) return;
    // Written as a negation so that NaN is caught along with zero and negative totals. It only
    // logs; the set-up carries on.
    if (!(_targetHouseHP > 0))
        engine::Log::Error("{}: the house has {} hit points at level {}, so its elements cannot be built",
                           name(), _targetHouseHP, Saving::CurrentLevelNumber());
    if (!_houseObserver) {
        engine::Log::Error("{}: no house progress module is set, so the house is not set up", name());
        return;
    }
    _houseObserver->SetupHouse(Owner());
    if (_buildingObjects.empty()) engine::Log::Error("{}: the house has no building elements", name());

    const int n = static_cast<int>(_buildingObjects.size());
    float remaining = _targetHouseHP;
    float damaged = _houseObserver->DamagedValue();
    bool isFound = false;
    for (int i = 0; i < n; ++i) {
        BuildingObject* element = _buildingObjects[static_cast<std::size_t>(i)];
        element->Init(this);
        // Runs from 0 for the first element to 1 for the last; a lone element reads the curve at
        // 0, which avoids dividing by zero.
        const float position = n > 1 ? static_cast<float>(i) / static_cast<float>(n - 1) : 0.0f;
        // An equal share of what is left, scaled by the curve. With 90 points, three elements and
        // curve values 0.5, 1, 1, the shares are 15, 37.5 and 37.5: what the first gives up is
        // spread over the later ones. The shares add up to the total only if the curve gives 1 for
        // the last element.
        const float hp = (remaining / static_cast<float>(n - i)) * _hpDistribution.Evaluate(position);
        element->SetupHP(hp, damaged);
        // Picks the first incomplete element, or the last one when all before it are complete. The
        // loop still continues after that, since later elements need their hit points too.
        if (!isFound && !(i < n - 1 && element->IsCompleted())) {
            // A house saved as complete resumes on its last element with a sliver left to build.
            if (i == n - 1 && element->IsCompleted()) element->SetupCurrentHP(0.01f);
            _currentBuildingObjectIndex = i;
            element->Select();
            OnStartBuildingObject(element);
            isFound = true;
        }
        remaining -= hp;
    }
}

void ConstructableHouse::AdjustHP() { ComputeTargetHP(); }

bool ConstructableHouse::ComputeTargetHP() {
    if (!_isBalancerHp) {
        _targetHouseHP = _adjustHp;
        return true;
    }
    if (!_houseLevelBalance) {
        engine::Log::Error("{}: no hit-point curve is set, so the house is not set up", name());
        return false;
    }
    float value = 0;
    // Balance values are read from index 0, so level 1 reads index 0.
    _houseLevelBalance->GetFloatValue(value, LevelIndex(Saving::CurrentLevelNumber()));
    _targetHouseHP = value;
    return true;
}

void ConstructableHouse::Update() {
    BuildingObject* current = CurrentObject();
    // The index stays on the last element once the level has ended, so IsBuilding() decides
    // whether later frames still deal damage.
    if (!current || !current->IsBuilding()) return;
    if (!_buildingObserver) {
        if (!_isMissingObserverReported)
            engine::Log::Error(
                "{}: the observer host has no construction power module; the house takes no damage", name());
        _isMissingObserverReported = true;
        return;
    }
    // Power counts per second: 20 over a frame of 0.05 seconds takes 1 hit point.
    Damage(_buildingObserver->BuildingDamage() * engine::Time::deltaTime());
}

// Uses the current element without a null check, so a caller has to know there is one; Update
// tests that first.
void ConstructableHouse::Damage(float damage) {
    // Power that is not a finite number would end up in the saved house damage.
    if (!std::isfinite(damage)) damage = 0;
    BuildingObject* current = CurrentObject();
    const BuildingObject::DamageResult result = current->Damage(damage);
    if (!result.isDamaged) return;
    // Listeners get the amount the element reports as taken, not the amount asked for. A
    // non-finite amount is not announced, but completion below is still handled.
    if (std::isfinite(result.damagedOn)) onAnyDamaged(result.damagedOn);
    if (result.isCompleted) OnCompletedBuildingObject(current);
}

// Hits the current element, whichever it is. The largest finite float is used because Damage turns
// infinity into 0.
void ConstructableHouse::MaxDamageLast() { Damage(std::numeric_limits<float>::max()); }

// Listeners run before NextObject, so during their calls the completed element is still the
// current one.
void ConstructableHouse::OnCompletedBuildingObject(BuildingObject* completedObject) {
    if (auto* analytics = IntegrationInstance<AnalyticsManager>::instance())
        analytics->SendCompleteBuildHouseStageEvent(IndexOf(completedObject));
    if (_houseElementCompleted) _houseElementCompleted->Raise();
    onAnyCompleted(completedObject);
    NextObject();
}

void ConstructableHouse::NextObject() {
    if (_buildingObjects.empty()) return;
    // The level's end is judged by the last element alone, not by the current index. Returning
    // here leaves the index where it is.
    if (_buildingObjects.back()->IsCompleted()) {
        if (_onLevelEnded) _onLevelEnded->Raise();
        if (_fullCompleteParticle) _fullCompleteParticle->Play();
        Invoke("EndLevel", _nextLevelDelay, [this] { EndLevel(); });
        return;
    }
    if (_currentBuildingObjectIndex + 1 >= static_cast<int>(_buildingObjects.size())) return;
    _currentBuildingObjectIndex += 1;
    BuildingObject* next = _buildingObjects[static_cast<std::size_t>(_currentBuildingObjectIndex)];
    next->Select();
    OnStartBuildingObject(next);
}

void ConstructableHouse::EndLevel() {
    if (_onLoadNextLevel) _onLoadNextLevel->Raise();
}

void ConstructableHouse::OnStartBuildingObject(BuildingObject* building) {
    if (auto* analytics = IntegrationInstance<AnalyticsManager>::instance())
        analytics->SendStartBuildHouseStageEvent(IndexOf(building));
}

ConstructableHouse::BuildingObject* ConstructableHouse::CurrentObject() const {
    // An empty list also ends here, since index 0 is not below size 0.
    if (_currentBuildingObjectIndex < 0 ||
        _currentBuildingObjectIndex >= static_cast<int>(_buildingObjects.size()))
        return nullptr;
    return _buildingObjects[static_cast<std::size_t>(_currentBuildingObjectIndex)];
}

// An element that is not in the list yields the list's size, not -1.
int ConstructableHouse::IndexOf(const BuildingObject* element) const {
    const auto it = std::find(_buildingObjects.begin(), _buildingObjects.end(), element);
    return static_cast<int>(it - _buildingObjects.begin());
}

}  // namespace Game::Scripts::Runtime::Building
