// The shop's panel: it prepares its buttons once per run, refreshes which of them can be bought, and takes
// coins off for content (MinusCount).
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

class GameEvent;

namespace Game::Scripts::Runtime::UI::Upgrade_Panel {
class UpgradeButton;
}

class UpgradePanel : public engine::Behaviour {
public:
    using UpgradeButton = Game::Scripts::Runtime::UI::Upgrade_Panel::UpgradeButton;

    // Set in content: the buttons in their order, and the money-changed channel.
    std::vector<UpgradeButton*> _upgradeButtons;
    GameEvent* _onMoneyCountChanged = nullptr;

    // Also serves the money-changed channels, so the buttons light up as coins arrive.
    void CheckPrices();
    // Bound in content.
    void MinusCount(float minusCount);

    void Start() override;
};
