// The flight: credit first (after remembering the coins before it, where the coin label's count starts),
// then tell the money label. The fade ends after 1 s, the rise after 2.5 s, and the label is gone after 3 s,
// so nothing is still animating it when the pool takes it back.
#include "interface/PopUp.h"

#include <fmt/format.h>

#include <bit>

#include "core/GameEvent.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "engine/pool/Pool.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"

using Game::Scripts::Runtime::SavingSystem::Saving;

namespace {
constexpr float kRise = 5.0f;
constexpr float kRiseSeconds = 2.5f;
constexpr float kFadeSeconds = 1.0f;
constexpr engine::Color kOpaque(1.0f, 1.0f, 1.0f, 1.0f);
constexpr engine::Color kFaded(1.0f, 1.0f, 1.0f, 0.0f);
}  // namespace

void PopUp::Fly() {
    if (_text) _text->color = kOpaque;
    if (_dollarText) _dollarText->color = kOpaque;
    // The float's shortest text that reads back the same: 5 shows 5, 12.5 shows 12.5.
    const auto bits = std::bit_cast<std::uint32_t>(MoneySum);
    if (_text && (!_sumShown || bits != _shownSumBits)) {
        _text->SetText(fmt::format("{}", MoneySum));
        _shownSumBits = bits;
        _sumShown = true;
    }

    // Only the height rises: x and z belong to the followed worker, which Update copies every frame.
    _startY = transform()->position().y;
    _flown = 0.0;
    _flyFrame = engine::Time::frameCount();
    _rising = true;
    _fading = _text || _dollarText;
    _followed = nullptr;  // a new flight over what may be a new object where an old one was
    Invoke("Despawn", 3.0f, [this] { Despawn(); });

    StaticParameters::CurrentMoney = Saving::CoinsCount();
    Saving::SetCoinsCount(Saving::CoinsCount() + MoneySum);
    if (_onMoneyCountCHange) _onMoneyCountCHange->Raise();
}

void PopUp::Despawn() {
    FollowObject = nullptr;
    // Our pool forgets the spawned copy as it takes it back, so the label is ready for the next spawn.
    engine::Pool::Despawn(gameObject());
}

void PopUp::Update() {
    // Like a tween made this frame, the flight counts none of the frame it took off in.
    const bool flying = (_rising || _fading) && engine::Time::frameCount() != _flyFrame;
    if (flying) _flown += engine::Time::deltaTime();
    if (flying && _fading) {
        const float t = engine::Tweens::Progress(_flown, kFadeSeconds);
        const engine::Color c = t == 1.0f ? kFaded : engine::Color::LerpUnclamped(kOpaque, kFaded, t);
        if (_text) _text->color = c;
        if (_dollarText) _dollarText->color = c;
        _fading = t != 1.0f;
    }
    const bool rising = flying && _rising;
    engine::Transform* follow = FollowObject.get();
    if (!follow && !rising) return;
    engine::Transform* self = transform();
    if (!rising && follow == _followed && _followedStamp == follow->poseStamp() &&
        _ownStamp == self->poseStamp())
        return;
    const engine::Vector3 was = self->position();
    engine::Vector3 position = was;
    if (rising) {
        const float t = engine::Tweens::Progress(_flown, kRiseSeconds);
        const float endY = _startY + kRise;
        position.y = t == 1.0f ? endY : _startY + (endY - _startY) * t;
        _rising = t != 1.0f;
    }
    if (follow) {
        const engine::Vector3 followed = follow->position();
        position.x = followed.x;
        position.z = followed.z;
    }
    // A label over a worker that stands still, done rising, stays put: nothing to mark as moved.
    if (position.x != was.x || position.y != was.y || position.z != was.z) self->SetPosition(position);
    _followed = follow;
    if (follow) _followedStamp = follow->poseStamp();
    _ownStamp = self->poseStamp();
}
