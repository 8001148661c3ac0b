// The boost's arithmetic. Decay starts from the smoothed value, not the raw one, so a rise the smoothing has
// not followed yet when the pause ends is lost; the smoothing time scales with the frame time, so the
// smoothing runs in frames.
#include "workers/TapAdjustment.h"

#include "core/BuildingObserver.h"
#include "core/StaticParameters.h"
#include "core/TutorialObserver.h"
#include "engine/math/Mathf.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using engine::Mathf;

void TapAdjustment::AdjustSpeed() {
    if (_buildingObserver && _buildingObserver->IsAnyWorking())
        engine::services::Haptics::PlayPreset(_adjustHaptic);
    _tapCounter.Increment();
    if (_linkedTutorialObject && _linkedTutorialObject->activeSelf()) {
        _clickedTutorial++;
        // Every further counted tap asks again; the observer ignores stages that are not current.
        if (_clickedTutorial >= _clickToEndTutorial && _tutorialObserver)
            _tutorialObserver->TryCompleteState(_tutorialState);
    }
}

void TapAdjustment::PlayAdjustHaptic() { engine::services::Haptics::PlayPreset(_adjustHaptic); }

void TapAdjustment::Update() {
    _tapCounter.Update(engine::Time::deltaTime());
    const float value = _tapCounter.NormalizedValue();
    StaticParameters::NormalizedTapAjustment = value;
    StaticParameters::TapAjustment = _minBuild + (_maxBuild - _minBuild) * Mathf::Clamp01(value);
    StaticParameters::IncomeRespawnTapAdjustment =
        _minIncomeResp + (_maxIncomeResp - _minIncomeResp) * Mathf::Clamp01(value);
}

void TapAdjustment::Counter::Increment() {
    _rawNormalizedTime = Mathf::Clamp(_rawNormalizedTime + incrementValue, 0.0f, 1.0f);
    if (_delayAfterIncrement <= 0.001f) {
        _delay.Kill();
        _isCanDecrement = true;
        return;
    }
    _isCanDecrement = false;
    // Each tap restarts the whole pause; the killed one never runs.
    _delay.Kill();
    _delay = engine::Tweens::DelayedCall(_delayAfterIncrement, [this] { _isCanDecrement = true; });
}

void TapAdjustment::Counter::Update(float deltaTime) {
    if (_isCanDecrement) {
        _rawNormalizedTime =
            Mathf::Clamp(_normalizedValue -
                             10.0f * decrementValue * decrementCurve.Evaluate(_rawNormalizedTime) * deltaTime,
                         0.0f, 1.0f);
    }
    const float result = Mathf::SmoothDamp(_normalizedValue, _rawNormalizedTime, _smoothNormalizedVelocity,
                                           _smoothTime * deltaTime, Mathf::Infinity, deltaTime);
    _normalizedValue = result >= 0.99f ? result + 0.001f : result;
}
