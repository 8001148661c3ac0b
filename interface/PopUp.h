// The floating income label above a working worker. It pays as it takes off: the sum reaches the coins the
// moment it starts to fly; then it rises, fades and goes back to the pool.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Text.h"

class GameEvent;

class PopUp : public engine::Behaviour {
public:
    // Set in content: the sum's label, and the currency sign beside it (its text is content).
    engine::ui::Text* _text = nullptr;
    engine::ui::Text* _dollarText = nullptr;
    // Set by the spawner before Fly.
    float MoneySum = 10.0f;
    // Set in content: the money-changed channel.
    GameEvent* _onMoneyCountCHange = nullptr;
    // Set by the spawner: the label keeps this object's x and z; Despawn clears it.
    engine::Ref<engine::Transform> FollowObject;

    // Credits MoneySum and starts the rise and the fade; the label goes back to the pool 3 s later.
    void Fly();
    void Despawn();

    void Update() override;
};
