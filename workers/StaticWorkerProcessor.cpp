// The turn is yaw only and takes 0.3 s; stopping kills it where it is.
#include "workers/StaticWorkerProcessor.h"

#include "core/StaticParameters.h"
#include "engine/math/Quaternion.h"
#include "engine/tween/Tweens.h"
#include "workers/Character.h"

namespace Game::Scripts::Runtime::CharacterSystem::Processors {

// Takes just the levels that ResourceWorkerProcessor skips, so one stats record is never handled
// by both. The return comes before _isEnabled and the animation are touched.
void StaticWorkerProcessor::OnChangedState(const BalanceSystem::WorkerStats::Stats& stats, bool state) {
    if (stats.IsUseResource) return;
    SetAnimationBool(_resourcesAnimationBool, state);
    _isEnabled = state;
    if (state) {
        LookOnHouse();
        if (_workingFX) _workingFX->SetActive(true);
    } else {
        _lookOnHouseTween.Kill();
        if (_workingFX) _workingFX->SetActive(false);
    }
}

void StaticWorkerProcessor::LookOnHouse() {
    engine::Transform* body = Owner()->transform();
    engine::Vector3 direction = (StaticParameters::HousePosition - body->position()).Normalized();
    // Dropping the height keeps the body upright. A direction of (0.6, 0.8, 0) becomes (0.6, 0,
    // 0), shorter than one but still a valid heading.
    direction.y = 0.0f;
    _lookOnHouseTween =
        engine::Tweens::Rotate(body, engine::Quaternion::LookRotation(direction, engine::Vector3::up), 0.3f);
}

}  // namespace Game::Scripts::Runtime::CharacterSystem::Processors
