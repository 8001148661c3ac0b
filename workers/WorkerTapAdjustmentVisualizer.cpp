// Everything follows one smoothed copy of the boost, so drips, puddle and trail swell and settle together;
// the emitter keeps playing throughout and only its rate moves.
#include "workers/WorkerTapAdjustmentVisualizer.h"

#include <limits>

#include "core/StaticParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Time.h"
#include "workers/Character.h"
#include "workers/PuddleDeformTrail.h"
#include "workers/Worker.h"

namespace Game::Scripts::Runtime::CharacterSystem {

using engine::Mathf;

WorkerTapAdjustmentVisualizer::PuddleType WorkerTapAdjustmentVisualizer::GetPuddleType(
    const BalanceSystem::WorkerStats::Stats& stats) {
    return stats.IsUseResource ? PuddleType::Dynamic : PuddleType::Static;
}

void WorkerTapAdjustmentVisualizer::Init() {
    // Update writes the rate only when it changes, so the starting zero has to reach the emitter
    // here.
    ApplyRate(_currentDripValue);
    // The chosen form is kept as an index into the list. Update uses it without a range check, so
    // the list must not shrink afterwards.
    _currentPoodleShape = engine::Random::Range(0, static_cast<int>(_puddleTypesBlendShape.size()));
    if (_puddle) {
        // Full weight here is the look of zero boost, matching the (1 - value) * 100 that Update
        // writes.
        _puddle->SetBlendShapeWeight(_puddleScaleBlendShape, 100.0f);
        for (int shape : _puddleTypesBlendShape) _puddle->SetBlendShapeWeight(shape, 0.0f);
    }
    SetDrippingState(false, PuddleType::Nan);
}

void WorkerTapAdjustmentVisualizer::LateInit() {
    Worker* worker = Owner()->GetModule<Worker>();
    worker->onChangedWorkingState.Add(this, &WorkerTapAdjustmentVisualizer::OnChangeWorkingState);
    worker->onMerged.Add(this, &WorkerTapAdjustmentVisualizer::OnMerged);
}

void WorkerTapAdjustmentVisualizer::OnChangeWorkingState(Worker* worker, bool state) {
    SetDrippingState(state, GetPuddleType(worker->Stats()));
}

// Runs after the level has risen, so the two rows are the new and the old one. The dripping state
// is passed on unchanged: a working worker swaps puddles and keeps its smoothed value.
void WorkerTapAdjustmentVisualizer::OnMerged(Worker* upgraded, Worker* removed) {
    if (upgraded->Stats().IsUseResource != removed->Stats().IsUseResource)
        SetDrippingState(_drippingState, GetPuddleType(upgraded->Stats()));
}

void WorkerTapAdjustmentVisualizer::SetDrippingState(bool isDripping, PuddleType type) {
    if (_puddle) _puddle->gameObject()->SetActive(isDripping && type == PuddleType::Static);
    if (_puddleWithTrail)
        _puddleWithTrail->gameObject()->SetActive(isDripping && type == PuddleType::Dynamic);
    _drippingState = isDripping;
    // NaN equals nothing, itself included, so the next Update passes its comparison and writes to
    // the puddle just shown. Without it, a value settled at 0.5 across a merge would leave the new
    // puddle with its old shape.
    _appliedDrippingValue = std::numeric_limits<float>::quiet_NaN();
    if (!isDripping) {
        // The smoothed value drops to zero at once, but the emitter's rate is left to Update: a
        // _currentDripValue still at 15 gets it past the idle check once more to write 0.
        _velocitySmoothDrippingValue = 0.0f;
        _smoothDrippingValue = 0.0f;
        if (_puddleWithTrail) _puddleWithTrail->_currentFollowingModifier = 0.0f;
    }
}

void WorkerTapAdjustmentVisualizer::ApplyRate(int rate) {
    if (_dripParticle) _dripParticle->emission.rateOverTime = static_cast<float>(rate);
}

void WorkerTapAdjustmentVisualizer::Update() {
    // An idle worker at rest has nothing to follow: every value below would come out as it is.
    if (!_drippingState && _smoothDrippingValue == 0.0f && _velocitySmoothDrippingValue == 0.0f &&
        _currentDripValue == 0)
        return;
    const float dt = engine::Time::deltaTime();
    const float target = _drippingState ? StaticParameters::NormalizedTapAjustment : 0.0f;
    // The smoothing time is counted in frames: a setting of 5 at 0.02 s per frame gives 0.1 s.
    // SmoothDamp carries its speed between calls in the velocity field, which is why a stop clears
    // that too.
    _smoothDrippingValue = Mathf::SmoothDamp(_smoothDrippingValue, target, _velocitySmoothDrippingValue,
                                             dt * _drippingSmoothTime, Mathf::Infinity, dt);

    // With a maximum of 30, a value of 0.5 gives 15, and 0.51 still rounds to 15 and leaves the
    // emitter alone.
    const int rate = Mathf::RoundToInt(Mathf::Clamp01(_smoothDrippingValue) * float(_maxDrippingParticles));
    if (rate != _currentDripValue) {
        _currentDripValue = rate;
        ApplyRate(rate);
    }

    // Weights and the trail's values already show this smoothed value unless it moved or a puddle appeared.
    if (_smoothDrippingValue == _appliedDrippingValue) return;
    _appliedDrippingValue = _smoothDrippingValue;
    if (_puddle && _puddle->gameObject()->activeSelf()) {
        // The two weights move in opposite directions: at 0.25 the scale shape gets 75 and the
        // chosen form 25.
        _puddle->SetBlendShapeWeight(_puddleScaleBlendShape, (1.0f - _smoothDrippingValue) * 100.0f);
        // Content owes the puddle at least one form; without one it only scales.
        if (!_puddleTypesBlendShape.empty())
            _puddle->SetBlendShapeWeight(
                _puddleTypesBlendShape[static_cast<std::size_t>(_currentPoodleShape)],
                _smoothDrippingValue * 100.0f);
    }
    if (_puddleWithTrail && _puddleWithTrail->gameObject()->activeSelf()) {
        _puddleWithTrail->_currentFollowingModifier = _smoothDrippingValue;
        const float s = Mathf::Clamp01(_smoothDrippingValue);
        // Only the width and length grow; the height stays at 1.
        _puddleWithTrail->transform()->SetLocalScale({s, 1.0f, s});
    }
}

}  // namespace Game::Scripts::Runtime::CharacterSystem
