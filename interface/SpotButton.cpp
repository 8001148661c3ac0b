// The analytics integration learns of the new spot count last, after the label shows the next price.
#include "interface/SpotButton.h"

#include "core/GameEvent.h"
#include "core/Saving.h"
#include "interface/UpgradePanel.h"
#include "sdk/AnalyticsManager.h"

using Game::Scripts::Runtime::Integrations::AnalyticsManager;
using Game::Scripts::Runtime::Integrations::IntegrationInstance;
using Game::Scripts::Runtime::SavingSystem::Saving;

int SpotButton::UpgradeLevel() const { return Saving::PurchasedSpots(); }

void SpotButton::Start() {
    _currentPrice = ReadPrice();
    CheckForPosition();
}

void SpotButton::ShowPrice() {
    UpgradeButton::ShowPrice();
    if (Saving::PurchasedSpots() >= 5) {
        if (_button) _button->transition = false;
        if (_text) _text->SetText("MAX");
    }
}

bool SpotButton::IsCanPurchase() { return UpgradeButton::IsCanPurchase() && Saving::PurchasedSpots() < 5; }

bool SpotButton::IsAllZonesOpened() const { return Saving::PurchasedSpots() > 4; }

void SpotButton::Buy() {
    // A button whose state lags behind the coins must not open an unpaid spot.
    if (!IsCanPurchase()) return;
    Saving::SetPurchasedSpots(Saving::PurchasedSpots() + 1);
    if (_onSpotButtonTap) _onSpotButtonTap->Raise();
    Charge(_currentPrice);
    if (_upgradePanel && _upgradePanel->_onMoneyCountChanged) _upgradePanel->_onMoneyCountChanged->Raise();
    ShowPrice();
    CheckForPosition();
    if (auto* analytics = IntegrationInstance<AnalyticsManager>::instance()) analytics->SendSpotsOpened();
}

void SpotButton::CheckForPosition() { PlaceDollar(_dollarTransform, _currentPrice); }
