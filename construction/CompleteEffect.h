// A completion effect: something shown on every completed element of a house when one more completes.
// For now only the start of a run; the timed progress, eases and the shift, scale and shine effects arrive
// with the completion effects.
#pragma once

#include <vector>

namespace engine {
class GameObject;
}

namespace Game::Scripts::Runtime::Building::CompleteEffects {

class CompleteEffect {
public:
    virtual ~CompleteEffect() = default;

    float _duration = 0.75f;

    // One run over the scene objects of the completed elements, in element order.
    void StartEffect(const std::vector<engine::GameObject*>& buildingObjects) {
        OnEffectStarted(buildingObjects);
    }

protected:
    virtual void OnEffectStarted(const std::vector<engine::GameObject*>& buildingObjects) = 0;
};

}  // namespace Game::Scripts::Runtime::Building::CompleteEffects
