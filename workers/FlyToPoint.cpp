// A flight lasts distance / speed, never longer than the cap, eased out; a flight started during another
// kills it where it is, so the earlier landing and its listeners never run.
#include "workers/FlyToPoint.h"

#include <algorithm>
#include <utility>

#include "engine/tween/Tweens.h"
#include "workers/Character.h"

namespace Game::Scripts::Runtime::CharacterSystem {

void FlyToPoint::FlyTo(const engine::Vector3& position, std::function<void()> onComplete) {
    if (_isFlying) {
        onCompleteLastFly.Clear();
        _flyTween.Kill(false);
    }
    _isFlying = true;
    engine::Rigidbody* body = Owner()->Rigidbody();
    const float distance = engine::Vector3::Distance(body->position(), position);
    const float duration = std::clamp(distance / _flySpeed, 0.0f, _maxFlyDuration);
    _flyTween = engine::Tweens::Move(body, position, duration)
                    .SetEase(engine::Ease::OutSine)
                    .OnComplete([this, onComplete = std::move(onComplete)] {
                        _isFlying = false;
                        if (onComplete) onComplete();
                        onCompleteLastFly();
                        onCompleteLastFly.Clear();
                    });
}

}  // namespace Game::Scripts::Runtime::CharacterSystem
