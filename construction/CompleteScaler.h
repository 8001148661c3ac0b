// The completion effect that swells the completed elements: each one's local scale goes from what the run
// found toward an absolute end scale by the run's progress.
#pragma once

#include "construction/CompleteEffect.h"
#include "engine/math/Vector3.h"

namespace Game::Scripts::Runtime::Building::CompleteEffects {

class CompleteScaler : public CompleteEffect {
public:
    engine::Vector3 _endScale{1.3f, 1.3f, 1.3f};  // a local scale, not a factor

protected:
    void OnEffectStarted(const std::vector<engine::GameObject*>& buildingObjects,
                         EffectProcessor& processor) override;
};

}  // namespace Game::Scripts::Runtime::Building::CompleteEffects
