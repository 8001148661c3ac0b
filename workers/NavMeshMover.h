// The character's walking module: walks the character to a point through its navigation agent, faster while
// the player taps, with the run animation on while it walks, and reports the arrival once.
#pragma once

#include <functional>
#include <string>

#include "engine/math/Vector3.h"
#include "engine/nav/NavMeshAgent.h"
#include "workers/CharacterModuleBase.h"

namespace Game::Scripts::Runtime::CharacterSystem {

class NavMeshMover : public CharacterModuleBase {
public:
    // Set in content.
    std::string _runAnimation;
    engine::NavMeshAgent* _navMeshAgent = nullptr;
    float _startSpeed = 8;
    float _maxSpeed = 12;
    float _breakDistance = 0.5f;
    bool _isUseRandomSpeeds = false;
    float _minRandomSpeedAdd = -1;
    float _maxRandomSpeedAdd = 1;

    // The current walk's speed offset and arrival action.
    float _targetRandomAddSpeed = 0;
    std::function<void()> onReachedDestination;

    // Replaces any walk under way; its arrival action is dropped unrun.
    void MoveTo(const engine::Vector3& position, std::function<void()> onComplete);
    // Drops the walk and its arrival action.
    void StopMovement();
    bool IsMovement() const { return _navMeshAgent && _navMeshAgent->enabled(); }

    void LateInit() override {}
    void FixedUpdate() override;

protected:
    void Init() override;

private:
    void SetRunAnimation(bool value);
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
