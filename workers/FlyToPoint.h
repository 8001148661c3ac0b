// The character's snap flight to a place, with its one-shot landing listeners.
// For now the flight is a stand-in that lands at the next frame update; the eased, timed flight arrives with
// drag and drop.
#pragma once

#include <functional>

#include "engine/events/Callback.h"
#include "engine/math/Vector3.h"
#include "workers/CharacterModuleBase.h"

namespace Game::Scripts::Runtime::CharacterSystem {

class FlyToPoint : public CharacterModuleBase {
public:
    float _flySpeed = 15;
    float _maxFlyDuration = 0.3f;

    // One-shot listeners of the current or next landing.
    engine::Callback<> onCompleteLastFly;
    bool IsFlying() const { return _isFlying; }

    // Flies the body to a world point; the landing never runs inside this call.
    void FlyTo(const engine::Vector3& position, std::function<void()> onComplete);

    void LateInit() override {}
    void Update() override;

protected:
    void Init() override {}
    bool _isFlying = false;

private:
    void Land();
    engine::Vector3 _target;
    std::function<void()> _onComplete;
    long long _startFrame = 0;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
