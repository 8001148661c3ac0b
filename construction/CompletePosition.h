// The completion effect that lifts the completed part of the house: each element moves from where the run
// found it by the shift times the run's progress.
#pragma once

#include "construction/CompleteEffect.h"
#include "engine/math/Vector3.h"

namespace Game::Scripts::Runtime::Building::CompleteEffects {

class CompletePosition : public CompleteEffect {
public:
    engine::Vector3 _shiftposition = engine::Vector3::up * 0.75f;  // world space

protected:
    void OnEffectStarted(const std::vector<engine::GameObject*>& buildingObjects,
                         EffectProcessor& processor) override;
};

}  // namespace Game::Scripts::Runtime::Building::CompleteEffects
