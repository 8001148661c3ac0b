// The shop's speed button: a purchase raises the stored speed level, whose work and income adjustments the
// construction and the income read from the tuning block.
#pragma once

#include "interface/UpgradeButton.h"

class GameEvent;

class SpeedButton : public Game::Scripts::Runtime::UI::Upgrade_Panel::UpgradeButton {
public:
    using Balancer = Game::Scripts::Runtime::BalanceSystem::Balancer;

    // Set in content.
    GameEvent* _onSpeedButtonTap = nullptr;
    Balancer* _speedAdjustmentBalancer = nullptr;
    Balancer* _incomeSpeedAdjustmentBalancer = nullptr;
    GameEvent* _onIncomeSpeedhanged = nullptr;
    engine::ui::RectTransform* _dollarTransform = nullptr;

    int UpgradeLevel() const override;
    void Init(UpgradePanel* panel) override;
    void Buy() override;

    // Applies the stored speed level to the tuning block.
    void UpdateStats();
    // Bound in content: re-applies the stored level without a purchase.
    void SpeedAdjustmentUp();

    void Start() override;

private:
    void CheckForPosition();
};
