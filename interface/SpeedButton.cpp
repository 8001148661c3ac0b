// The creative scene multiplies both adjustments by its multiplier.
#include "interface/SpeedButton.h"

#include "core/Balancer.h"
#include "core/GameEvent.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "interface/UpgradePanel.h"

using Game::Scripts::Runtime::SavingSystem::Saving;

// Turns the stored speed level into two tuning values and sells the next level. UpdateStats is the
// one place that writes those values; Init, Buy and SpeedAdjustmentUp all go through it. Both
// events that announce a speed change are raised after it, so listeners read the new values.
int SpeedButton::UpgradeLevel() const { return Saving::SpeedUpgradeLevel(); }

void SpeedButton::Start() {
    _currentPrice = ReadPrice();
    CheckForPosition();
}

void SpeedButton::Init(UpgradePanel* panel) {
    UpgradeButton::Init(panel);
    UpdateStats();
}

void SpeedButton::UpdateStats() {
    float speed = 0;
    // Without a balancer the local stays 0 and overwrites the earlier adjustment with 0.
    if (_speedAdjustmentBalancer) _speedAdjustmentBalancer->GetFloatValue(speed, Saving::SpeedUpgradeLevel());
    StaticParameters::UpgradeSpeedAdjustment = speed * StaticParameters::CreoMultiplyer;
    float income = 0;
    if (_incomeSpeedAdjustmentBalancer)
        _incomeSpeedAdjustmentBalancer->GetFloatValue(income, Saving::SpeedUpgradeLevel());
    StaticParameters::UpgradeIncomeSpeedAdjustment = income * StaticParameters::CreoMultiplyer;
}

void SpeedButton::SpeedAdjustmentUp() {
    UpdateStats();
    ShowPrice();
    if (_onIncomeSpeedhanged) _onIncomeSpeedhanged->Raise();
}

void SpeedButton::Buy() {
    // A button whose state lags behind the coins must not hand out an unpaid upgrade.
    if (!IsCanPurchase()) return;
    // Copied before any event is raised: a listener that leads to ShowPrice would replace
    // _currentPrice with the next level's price.
    const float price = _currentPrice;
    Saving::SetSpeedUpgradeLevel(Saving::SpeedUpgradeLevel() + 1);
    UpdateStats();
    if (_onIncomeSpeedhanged) _onIncomeSpeedhanged->Raise();
    if (_onSpeedButtonTap) _onSpeedButtonTap->Raise();
    Charge(price);
    if (UpgradeButton::_upgradePanel && UpgradeButton::_upgradePanel->_onMoneyCountChanged)
        UpgradeButton::_upgradePanel->_onMoneyCountChanged->Raise();
    ShowPrice();
    // Must follow ShowPrice, which reads the new price that places the icon.
    CheckForPosition();
}

void SpeedButton::CheckForPosition() { PlaceDollar(_dollarTransform, _currentPrice); }
