// The character's snap flight to a place: a short eased move of its body, capped in time, with one-shot
// landing listeners that a new flight drops unrun.
#pragma once

#include <functional>

#include "engine/events/Callback.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "workers/CharacterModuleBase.h"

namespace Game::Scripts::Runtime::CharacterSystem {

class FlyToPoint : public CharacterModuleBase {
public:
    // Set in content: world units per second, and the longest flight in seconds.
    float _flySpeed = 15;
    float _maxFlyDuration = 0.3f;

    // One-shot listeners of the current or next landing.
    engine::Callback<> onCompleteLastFly;
    bool IsFlying() const { return _isFlying; }

    // Flies the body to a world point; the landing never runs inside this call, even for no distance.
    void FlyTo(const engine::Vector3& position, std::function<void()> onComplete);

    void LateInit() override {}

protected:
    void Init() override {}

private:
    engine::Tween _flyTween;
    bool _isFlying = false;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
