// Running a completion effect: a fresh processor per run, its progress tween and the effect's ease.
#include "construction/CompleteEffect.h"

#include "engine/tween/Tweens.h"

namespace Game::Scripts::Runtime::Building::CompleteEffects {

engine::Tween CompleteEffect::EffectProcessor::Begin(float duration) {
    // The tween owns the processor, and through its listeners the run's state, until the run ends.
    auto self = shared_from_this();
    return engine::Tweens::Virtual(0.0f, 1.0f, duration, [self](float value) { self->onProgress(value); })
        .OnComplete([self] { self->onComplete(); });
}

void CompleteEffect::StartEffect(const std::vector<engine::GameObject*>& buildingObjects) {
    auto processor = std::make_shared<EffectProcessor>();
    OnEffectStarted(buildingObjects, *processor);
    engine::Tween tween = processor->Begin(_duration);
    SetEasy(tween);
}

void CompleteEffect::SetEasy(engine::Tween& tween) const {
    if (_isUseCurve)
        tween.SetEase(_easeCurve);
    else
        tween.SetEase(_ease);
}

}  // namespace Game::Scripts::Runtime::Building::CompleteEffects
