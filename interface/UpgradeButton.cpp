// Prices up to 1000 are written as the float stands; above that in the short money format.
#include "interface/UpgradeButton.h"

#include "core/Balancer.h"
#include "core/Saving.h"
#include "interface/AmountText.h"
#include "interface/MoneyCount.h"
#include "interface/UpgradePanel.h"

namespace Game::Scripts::Runtime::UI::Upgrade_Panel {

using SavingSystem::Saving;

// Keeps a shop button's price, label and clickability in step with the stored level and coins.
// ShowPrice rereads the price, rewrites the label and has the panel recheck its buttons;
// IsCanPurchase compares coins with that cached price, so a changed level needs ShowPrice before
// the answer is current.
void UpgradeButton::TryDoGameTest() {
    if (IsCanPurchase() && _button) _button->InvokeClick();
}

void UpgradeButton::Init(UpgradePanel* panel) {
    _upgradePanel = panel;
    ShowPrice();
}

void UpgradeButton::ShowPrice() {
    _currentPrice = ReadPrice();
    if (_text) {
        if (_currentPrice <= 1000.0f) {
            _text->SetText(AmountText::General(_currentPrice));
        } else {
            // An empty result means the price has no whole-number form here, and the label reads
            // "max".
            const auto whole = AmountText::ToInt(_currentPrice);
            _text->SetText(whole ? MoneyCount::GetShortMoneyType(*whole) : "max");
        }
    }
    if (_upgradePanel) _upgradePanel->CheckPrices();
}

bool UpgradeButton::IsCanPurchase() { return Saving::CoinsCount() >= _currentPrice; }

void UpgradeButton::UpdateInteractable() {
    if (_button) _button->interactable = IsCanPurchase();
}

float UpgradeButton::ReadPrice() const {
    float price = 0;
    if (_priceBalancer) _priceBalancer->GetFloatValue(price, UpgradeLevel());
    return price;
}

void UpgradeButton::PlaceDollar(engine::ui::RectTransform* dollar, float price) {
    if (!dollar) return;
    // A price of 9999 gives -70, 10000 gives -85, and 100000 or more keeps -100.
    float x = -100.0f;
    if (price < 10000.0f) {
        x = -70.0f;
    } else if (price < 100000.0f) {
        x = -85.0f;
    }
    dollar->anchoredPosition = {x, dollar->anchoredPosition.y};
}

void UpgradeButton::Charge(float price) {
    float coins = Saving::CoinsCount() - price;
    // A price of 50 against 30 coins stores 0, not -20.
    if (coins < 0) coins = 0;
    Saving::SetCoinsCount(coins);
}

}  // namespace Game::Scripts::Runtime::UI::Upgrade_Panel
