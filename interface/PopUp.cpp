// The flight: credit first (after remembering the coins before it, where the coin label's count starts),
// then tell the money label. The fade ends after 1 s, the rise after 2.5 s, and the label is gone after 3 s,
// so nothing is still animating it when the pool takes it back.
#include "interface/PopUp.h"

#include <fmt/format.h>

#include "core/GameEvent.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "engine/pool/Pool.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiTweens.h"

using Game::Scripts::Runtime::SavingSystem::Saving;

void PopUp::Fly() {
    const engine::Color opaque(1.0f, 1.0f, 1.0f, 1.0f);
    if (_text) _text->color = opaque;
    if (_dollarText) _dollarText->color = opaque;
    // The float's shortest text that reads back the same: 5 shows 5, 12.5 shows 12.5.
    if (_text) _text->SetText(fmt::format("{}", MoneySum));

    // Only the height rises: x and z belong to the followed worker, which Update copies every frame.
    engine::Transform* self = transform();
    const float endY = self->position().y + 5.0f;
    engine::Tweens::To([self] { return self->position().y; },
                       [self](const float& y) {
                           engine::Vector3 p = self->position();
                           p.y = y;
                           self->SetPosition(p);
                       },
                       endY, 2.5f)
        .SetTarget(self);
    const engine::Color faded(1.0f, 1.0f, 1.0f, 0.0f);
    if (_text) engine::ui::UiTweens::ColorTo(_text, faded, 1.0f);
    if (_dollarText) engine::ui::UiTweens::ColorTo(_dollarText, faded, 1.0f);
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
    engine::Transform* follow = FollowObject.get();
    if (!follow) return;
    engine::Vector3 position = transform()->position();
    const engine::Vector3 followed = follow->position();
    position.x = followed.x;
    position.z = followed.z;
    transform()->SetPosition(position);
}
