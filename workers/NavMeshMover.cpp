// Arrival is judged against the destination as the agent has it, by straight 3D distance, once a physics
// step; the walk is stopped before the arrival action runs, so the action may start the next walk at once.
#include "workers/NavMeshMover.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/StaticParameters.h"
#include "engine/anim/Animator.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "workers/AnimationModule.h"
#include "workers/Character.h"

namespace Game::Scripts::Runtime::CharacterSystem {

void NavMeshMover::Init() {
    if (_navMeshAgent) _navMeshAgent->SetEnabled(false);
}

void NavMeshMover::MoveTo(const engine::Vector3& position, std::function<void()> onComplete) {
    _targetRandomAddSpeed =
        _isUseRandomSpeeds ? engine::Random::Range(_minRandomSpeedAdd, _maxRandomSpeedAdd) : 0.0f;
    _navMeshAgent->SetEnabled(true);
    onReachedDestination = std::move(onComplete);
    _navMeshAgent->SetDestination(position);
    SetRunAnimation(true);
}

void NavMeshMover::StopMovement() {
    _navMeshAgent->SetEnabled(false);
    onReachedDestination = nullptr;
    SetRunAnimation(false);
}

void NavMeshMover::FixedUpdate() {
    if (!IsMovement()) return;
    const float boost = std::clamp(StaticParameters::NormalizedTapAjustment, 0.0f, 1.0f);
    _navMeshAgent->speed = _startSpeed + (_maxSpeed - _startSpeed) * boost + _targetRandomAddSpeed;
    // Distance's own arithmetic, inline: this runs for every walker at every physics step.
    const float distance =
        std::sqrt((Owner()->Rigidbody()->position() - _navMeshAgent->destination()).SqrMagnitude());
    if (distance > _breakDistance) return;
    std::function<void()> reached = std::move(onReachedDestination);
    StopMovement();
    if (reached) reached();
}

void NavMeshMover::SetRunAnimation(bool value) {
    AnimationModule* animation = nullptr;
    if (Owner()->TryGetModule<AnimationModule>(animation) && animation->Animator())
        animation->Animator()->SetBool(_runAnimation, value);
}

}  // namespace Game::Scripts::Runtime::CharacterSystem
