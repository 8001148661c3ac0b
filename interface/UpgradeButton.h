// One button of the upgrade shop: it shows the price of its next upgrade from its balance curve, is
// clickable only while the stored coins cover that price, and performs the purchase. The hire, speed and spot
// buttons say what a purchase of their kind does.
#pragma once

#include <string>

#include "core/IGameTestable.h"
#include "engine/core/Behaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

class UpgradePanel;

namespace Game::Scripts::Runtime::BalanceSystem {
class Balancer;
}

namespace Game::Scripts::Runtime::UI::Upgrade_Panel {

class UpgradeButton : public engine::Behaviour, public GameTest::IGameTestable {
public:
    // Written by Init.
    UpgradePanel* _upgradePanel = nullptr;
    // Set in content.
    engine::ui::Text* _text = nullptr;
    engine::ui::Button* _button = nullptr;
    BalanceSystem::Balancer* _priceBalancer = nullptr;

    int TestingOrder() const override { return 0; }
    void TryDoGameTest() override;
    std::string GetGameTestResult() override { return {}; }

    // The purchases of this kind made so far; the first is priced at curve level 0.
    virtual int UpgradeLevel() const = 0;
    virtual void Init(UpgradePanel* panel);
    virtual void ShowPrice();
    virtual bool IsCanPurchase();
    // Bound in content to the button's click.
    virtual void Buy() = 0;

    void UpdateInteractable();

    float CurrentPrice() const { return _currentPrice; }

protected:
    // The curve's value at the current upgrade level (0 when the curve has none).
    float ReadPrice() const;
    // The "$" icon moves left as the price text grows.
    static void PlaceDollar(engine::ui::RectTransform* dollar, float price);
    // Coins minus the price, never below 0.
    static void Charge(float price);

    float _currentPrice = 0;
};

}  // namespace Game::Scripts::Runtime::UI::Upgrade_Panel
