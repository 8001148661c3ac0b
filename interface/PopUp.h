// The floating income label above a working worker. It pays as it takes off: the sum reaches the coins the
// moment it starts to fly; then it rises, fades and goes back to the pool.
#pragma once

#include <cstdint>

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

private:
    // Rise and fade are worked out here from the flight's own clock, as tweens of the default ease would
    // be: dozens of labels fly at once, and a tween each for the rise and two fades cost most of a frame.
    double _flown = 0.0;  // game time since the frame after Fly
    std::int64_t _flyFrame = -1;
    float _startY = 0.0f;
    bool _rising = false;
    bool _fading = false;
    // The sum the label shows now, so a label that flies again with the same sum is not formatted again.
    std::uint32_t _shownSumBits = 0;
    bool _sumShown = false;
    // Where the last follow was worked out from, once the label has stopped rising.
    const engine::Transform* _followed = nullptr;
    std::uint32_t _followedStamp = 0;
    std::uint32_t _ownStamp = 0;
};
