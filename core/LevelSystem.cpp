// A stored house index outside the list (the list shrank, or the store was edited) would show no house and
// leave a level that can never end; it is brought into range by the cycle's own remainder rule first.
#include "core/LevelSystem.h"

#include <cmath>

#include "construction/House.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"

using Game::Scripts::Runtime::SavingSystem::Saving;

int LevelSystem::WrapIndex(float t, int count) {
    const float n = static_cast<float>(count);
    float r = t - std::floor(t / n) * n;
    // With no houses the division gives no number; the clamp's lower bound holds it at 0.
    if (std::isnan(r)) r = 0;
    r = engine::Mathf::Clamp(r, 0.0f, n);
    return engine::Mathf::RoundToInt(r);
}

void LevelSystem::Awake() {
    const int count = static_cast<int>(Houses.size());
    int current = Saving::CurrentHouse();
    if (count > 0 && (current < 0 || current >= count)) {
        current = WrapIndex(static_cast<float>(current), count);
        Saving::SetCurrentHouse(current);
    }
    for (int i = 0; i < count; ++i)
        if (Houses[i]) Houses[i]->gameObject()->SetActive(i == current);
}

void LevelSystem::RestartLevel() {
    Saving::SetCurrentLevelNumber(Saving::CurrentLevelNumber() + 1);
    const float t = static_cast<float>(Saving::CurrentHouse()) + 1.0f;
    Saving::SetCurrentHouse(WrapIndex(t, static_cast<int>(Houses.size())));
}

void LevelSystem::SetAdjustmentDown() { StaticParameters::UpgradeSpeedAdjustment = 0; }
