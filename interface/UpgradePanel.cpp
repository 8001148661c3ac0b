// Every button is initialised before any is refreshed, so each refresh sees every price read.
#include "interface/UpgradePanel.h"

#include "core/GameEvent.h"
#include "core/Saving.h"
#include "interface/UpgradeButton.h"

using Game::Scripts::Runtime::SavingSystem::Saving;

// Prepares the shop's buttons and rechecks them against the stored coins; a deduction saves the
// new balance before raising the money event, so listeners read the reduced amount.
void UpgradePanel::Start() {
    for (UpgradeButton* button : _upgradeButtons)
        if (button) button->Init(this);
    for (UpgradeButton* button : _upgradeButtons)
        if (button) button->UpdateInteractable();
}

void UpgradePanel::CheckPrices() {
    for (UpgradeButton* button : _upgradeButtons)
        if (button) button->UpdateInteractable();
}

void UpgradePanel::MinusCount(float minusCount) {
    float coins = Saving::CoinsCount() - minusCount;
    // Taking 50 from 30 leaves 0, and the event is still raised.
    if (coins < 0) coins = 0;
    Saving::SetCoinsCount(coins);
    if (_onMoneyCountChanged) _onMoneyCountChanged->Raise();
}
