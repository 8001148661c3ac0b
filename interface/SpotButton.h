// The shop's spot button: a purchase opens one more work zone, five at most; after the fifth it reads "MAX"
// and never lights up again.
#pragma once

#include "interface/UpgradeButton.h"

class GameEvent;

class SpotButton : public Game::Scripts::Runtime::UI::Upgrade_Panel::UpgradeButton {
public:
    // Set in content. The panel reference is the button's own, separate from the one Init stores.
    GameEvent* _onSpotButtonTap = nullptr;
    UpgradePanel* _upgradePanel = nullptr;
    engine::ui::RectTransform* _dollarTransform = nullptr;

    int UpgradeLevel() const override;
    void ShowPrice() override;
    bool IsCanPurchase() override;
    void Buy() override;

    // Nothing in the game asks; it states the same limit as IsCanPurchase.
    bool IsAllZonesOpened() const;

    void Start() override;

private:
    void CheckForPosition();
};
