// A purchase raises the hire channel before it charges, so the new worker is there when the coins drop.
#include "interface/HireButton.h"

#include "core/GameEvent.h"
#include "core/Saving.h"
#include "core/TutorialObserver.h"
#include "interface/UpgradePanel.h"

using Game::Scripts::Runtime::SavingSystem::Saving;

int HireButton::UpgradeLevel() const { return Saving::PurchasedWorkers(); }

void HireButton::Start() {
    _currentPrice = ReadPrice();
    CheckForPosition();
}

void HireButton::Buy() {
    // A button whose state lags behind the coins must not hand out an unpaid worker.
    if (!IsCanPurchase()) return;
    Saving::SetPurchasedWorkers(Saving::PurchasedWorkers() + 1);
    if (_onHireButtonTap) _onHireButtonTap->Raise();
    Charge(_currentPrice);
    if (_upgradePanel && _upgradePanel->_onMoneyCountChanged) _upgradePanel->_onMoneyCountChanged->Raise();
    ShowPrice();
    if (_tutorialObserver) _tutorialObserver->TryCompleteState(0);
    CheckForPosition();
}

void HireButton::CheckForPosition() { PlaceDollar(_dollarTransform, _currentPrice); }
