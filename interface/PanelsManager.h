// The screens around play: the start panel, the loading panel with the loading bar it publishes for scene
// start-up, the black cover between levels and the developer cheat panel. It runs the restart sequence that
// takes the player from a finished level to the next: cover, refresh the interface, unload the game scene,
// ask for it again.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

class GameEvent;
class Panel;
class PlayerStatsManager;
class UpgradePanel;

namespace engine {
class GameObject;
}

class PanelsManager : public engine::Behaviour {
public:
    // Set in content.
    Panel* _startPanel = nullptr;
    Panel* _loadingPanel = nullptr;
    engine::GameObject* _background = nullptr;
    std::vector<engine::GameObject*> Buttons;
    engine::ui::Image* EndBackground = nullptr;
    engine::GameObject* _cheatPanel = nullptr;
    // The published loading bar, taken by scene start-up; null once its scene is gone.
    static inline engine::Ref<engine::ui::Image> LoadingBar;
    engine::ui::Image* _barImage = nullptr;
    GameEvent* _onLevelStartReload = nullptr;
    PlayerStatsManager* _playerStatsManager = nullptr;
    UpgradePanel* _upgradePanel = nullptr;

    // Bound in content.
    void CloseStartPanel();
    void DeactButtons();
    void ActivateButtons() {}
    void RestartLevel();
    void CloseLoadingPanel();

    void Awake() override;
    void Update() override;

private:
    engine::Routine EndCorrotine();

    // The cheat key's developer switch; nothing sets it.
    bool _cheatsEnabled = false;
};
