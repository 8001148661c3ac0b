// The shop's hire button: a purchase brings one more worker (onto a free bench spot or into the backstage),
// and the first one completes the tutorial's hiring stage.
#pragma once

#include "interface/UpgradeButton.h"

class GameEvent;

namespace Game::Scripts::Runtime::Observers {
class TutorialObserver;
}

class HireButton : public Game::Scripts::Runtime::UI::Upgrade_Panel::UpgradeButton {
public:
    // Set in content. The panel reference is the button's own, separate from the one Init stores.
    GameEvent* _onHireButtonTap = nullptr;
    UpgradePanel* _upgradePanel = nullptr;
    engine::ui::RectTransform* _dollarTransform = nullptr;
    Game::Scripts::Runtime::Observers::TutorialObserver* _tutorialObserver = nullptr;

    int UpgradeLevel() const override;
    void Buy() override;

    void Start() override;

private:
    void CheckForPosition();
};
