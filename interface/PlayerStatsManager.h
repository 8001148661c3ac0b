// The heads-up texts: the player's coins (counting up or down below 1000, short format from there), the level
// number on every label that shows it, and the income per second. Refreshing the level text also puts the
// time scale and the tap factor back to 1, which is how the restart and the speed cheat are undone.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace Game::Scripts::Runtime::Observers {
class BuildingObserver;
}

class PlayerStatsManager : public engine::Behaviour {
public:
    // Set in content.
    Game::Scripts::Runtime::Observers::BuildingObserver* _buildingObserver = nullptr;
    std::vector<engine::ui::Text*> _levelTexts;
    engine::ui::Text* _incomeBar = nullptr;
    engine::ui::Text* CoinsText = nullptr;

    // Serves the money-changed channels.
    void SetCoinsCountText();
    void SetLevelText();
    void SetIncomeText();

    void Start() override;
    void FixedUpdate() override;

private:
    void RefreshCoinsText();

    // Coins often arrive several times a frame: the label is refreshed once, from the last of them.
    bool coinsTextDue_ = false;
    // The income is refreshed every physics step but seldom changes: format it only when it does.
    std::uint32_t shownIncomeBits_ = 0;
    std::string shownIncome_;
};
