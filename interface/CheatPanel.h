// The developer cheat panel: finish the level, add coins, speed building up, with a live read-out of what
// drives construction and the upgrades. Only developer mode builds it.
#pragma once

#include "engine/core/Behaviour.h"

class GameEvent;

namespace engine {
class GameObject;
}

class CheatPanel : public engine::Behaviour {
public:
    static constexpr float kMoneyCheat = 50000;
    static constexpr float kBuildSpeedCheat = 10;

    // Set in content.
    GameEvent* _onBusFinalReached = nullptr;
    GameEvent* _onMoneyCountChange = nullptr;
    engine::GameObject* _debugValues = nullptr;

    // Bound in content to the panel's buttons.
    void NextLevelCheat();
    void MoneyCheat();
    void BuildSpeedCheat();

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
