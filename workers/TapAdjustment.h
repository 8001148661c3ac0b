// The tap boost: quick taps build up a speed boost that fades once the player stops. Every frame it
// publishes the boost and the construction and income factors made from it, and a tap also buzzes while
// somebody works and counts toward the tutorial's tapping stage.
#pragma once

#include <string>

#include "core/IGameTestable.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/services/Haptics.h"
#include "engine/tween/Tween.h"

namespace Game::Scripts::Runtime::Observers {
class BuildingObserver;
class TutorialObserver;
}  // namespace Game::Scripts::Runtime::Observers

class TapAdjustment : public engine::Behaviour, public Game::Scripts::Runtime::GameTest::IGameTestable {
public:
    // The boost value: a raw value that taps raise and that decays, and a smoothed value that follows it.
    class Counter {
    public:
        Counter() = default;
        // The pending end of a pause refers back to its counter.
        Counter(const Counter&) = delete;
        Counter& operator=(const Counter&) = delete;
        ~Counter() { _delay.Kill(); }

        // Set in content.
        // Seconds of game time for which a tap holds off the decay.
        float _delayAfterIncrement = 0.25f;
        // In frame times: the smoothing takes this many frames, whatever the frame rate.
        float _smoothTime = 8.0f;
        float incrementValue = 0.1f;
        // The decay's shape over the raw value 0..1.
        engine::AnimationCurve decrementCurve;
        float decrementValue = 0.4f;

        float NormalizedValue() const { return _normalizedValue; }
        float RawNormalizedTime() const { return _rawNormalizedTime; }
        bool IsCanDecrement() const { return _isCanDecrement; }

        void Increment();
        void Update(float deltaTime);

    private:
        bool _isCanDecrement = true;
        engine::Tween _delay;
        float _rawNormalizedTime = 0.0f;
        float _smoothNormalizedVelocity = 0.0f;
        float _normalizedValue = 0.0f;
    };

    using BuildingObserver = Game::Scripts::Runtime::Observers::BuildingObserver;
    using TutorialObserver = Game::Scripts::Runtime::Observers::TutorialObserver;

    // Set in content.
    BuildingObserver* _buildingObserver = nullptr;
    engine::services::HapticPreset _adjustHaptic = engine::services::HapticPreset::LightImpact;
    Counter _tapCounter;
    float _minBuild = 1.0f;
    float _maxBuild = 1.5f;
    // The income factor at rest; content gives it (see content/TapBoost.h).
    float _minIncomeResp = 0.0f;
    float _maxIncomeResp = 0.25f;
    TutorialObserver* _tutorialObserver = nullptr;
    int _tutorialState = 2;
    // Taps count for the tutorial only while this object's own active flag is on.
    engine::Ref<engine::GameObject> _linkedTutorialObject;
    int _clickToEndTutorial = 10;

    // Content binds these to a tap (see TapSource).
    void AdjustSpeed();
    void PlayAdjustHaptic();

    int TestingOrder() const override { return -10; }
    void TryDoGameTest() override { AdjustSpeed(); }
    std::string GetGameTestResult() override { return ""; }

    void Update() override;

private:
    // Counted taps so far; never reset, also not when the linked object goes inactive.
    int _clickedTutorial = 0;
};
