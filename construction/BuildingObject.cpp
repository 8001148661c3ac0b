// Hit points and damage of a building element.
#include "construction/BuildingObject.h"

#include <algorithm>
#include <cmath>

#include "core/StaticParameters.h"
#include "engine/math/Mathf.h"

namespace Game::Scripts::Runtime::Building::BuildingObjects {

void BuildingObject::SetupHP(float hp, float& damagedValue) {
    _targetHp = hp;
    _currentHp = std::max(hp - damagedValue, 0.0f);
    damagedValue = std::max(damagedValue - hp, 0.0f);
    UpdateState();
}

void BuildingObject::SetupCurrentHP(float hp) {
    _currentHp = hp;
    UpdateState();
}

void BuildingObject::Select() {
    _isBuilding = true;
    UpdateState();
}

void BuildingObject::Unselect() {
    _isBuilding = false;
    UpdateState();
}

BuildingObject::DamageResult BuildingObject::Damage(float damage) {
    const float p = Progress();
    if (!(p < 1)) return DamageResult::NotDamaged(p >= 1);
    // Damage that is not a finite number is no damage, here as at the house: infinity would take the whole
    // element at once, NaN would carry into the hit points and the saved house damage.
    if (!std::isfinite(damage)) damage = 0;
    if (engine::Mathf::Approximately(damage, 0.0f)) return DamageResult::NotDamaged(IsCompleted());

    float d = damage + StaticParameters::UpgradeSpeedAdjustment * damage;
    d = StaticParameters::TapAjustment * d;
    d = engine::Mathf::Clamp(d, 0.0f, _currentHp);
    // A factor that is not a number would carry NaN into the hit points and the saved house damage.
    if (std::isnan(d)) d = 0;
    _currentHp -= d;
    UpdateState();

    if (IsCompleted()) _isBuilding = false;
    return DamageResult(d, true, IsCompleted());
}

}  // namespace Game::Scripts::Runtime::Building::BuildingObjects
