// A completion effect: shown on every completed element of a house each time one more completes. A run is
// driven by a progress value that a tween carries from 0 to 1 over the effect's duration with its ease; the
// effect type turns that value into positions, scales or shader values.
#pragma once

#include <memory>
#include <vector>

#include "engine/events/Callback.h"
#include "engine/math/AnimationCurve.h"
#include "engine/tween/Easing.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
}

namespace Game::Scripts::Runtime::Building::CompleteEffects {

class CompleteEffect {
public:
    // One per run: the run's effect listens here, and the run's tween keeps it alive until it ends.
    class EffectProcessor : public std::enable_shared_from_this<EffectProcessor> {
    public:
        engine::Callback<float> onProgress;  // the eased progress of each step, unclamped
        engine::Callback<> onComplete;

        // Starts the progress tween from 0 to 1 over duration seconds of game time and returns it.
        engine::Tween Begin(float duration);
    };

    virtual ~CompleteEffect() = default;

    float _duration = 0.75f;
    bool _isUseCurve = false;
    engine::Ease _ease = engine::Ease::Linear;
    engine::AnimationCurve _easeCurve;

    // One run over the scene objects of the completed elements, in element order.
    void StartEffect(const std::vector<engine::GameObject*>& buildingObjects);
    // The effect's ease: the curve when it uses one, else the named ease.
    void SetEasy(engine::Tween& tween) const;

protected:
    virtual void OnEffectStarted(const std::vector<engine::GameObject*>& buildingObjects,
                                 EffectProcessor& processor) = 0;
};

}  // namespace Game::Scripts::Runtime::Building::CompleteEffects
