// The stand-in flight: a new flight drops the pending landing listeners unrun, and the landing runs their
// listeners once, then clears them.
#include "workers/FlyToPoint.h"

#include "engine/time/Time.h"
#include "workers/Character.h"

namespace Game::Scripts::Runtime::CharacterSystem {

void FlyToPoint::FlyTo(const engine::Vector3& position, std::function<void()> onComplete) {
    if (_isFlying) {
        onCompleteLastFly.Clear();
        _onComplete = nullptr;
    }
    _isFlying = true;
    _target = position;
    _onComplete = std::move(onComplete);
    _startFrame = engine::Time::frameCount();
}

void FlyToPoint::Update() {
    if (_isFlying && engine::Time::frameCount() > _startFrame) Land();
}

void FlyToPoint::Land() {
    if (Owner() && Owner()->Rigidbody())
        Owner()->Rigidbody()->SetPosition(_target);
    else
        transform()->SetPosition(_target);
    _isFlying = false;
    auto onComplete = std::move(_onComplete);
    _onComplete = nullptr;
    if (onComplete) onComplete();
    onCompleteLastFly();
    onCompleteLastFly.Clear();
}

}  // namespace Game::Scripts::Runtime::CharacterSystem
