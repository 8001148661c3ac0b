// The restart covers the screen first and only then refreshes and unloads, so the player never sees the
// game scene go. Its reload request is answered by scene start-up, which brings the game scene in again
// behind the loading bar; the scene-loaded channel then closes the loading panel.
#include "interface/PanelsManager.h"

#include "core/GameEvent.h"
#include "core/StaticParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiTweens.h"
#include "interface/Panel.h"
#include "interface/PlayerStatsManager.h"
#include "interface/UpgradeButton.h"
#include "interface/UpgradePanel.h"

void PanelsManager::Awake() { LoadingBar = _barImage; }

void PanelsManager::CloseStartPanel() {
    if (_startPanel) _startPanel->gameObject()->SetActive(false);
    if (_background) _background->SetActive(false);
}

void PanelsManager::DeactButtons() {
    // An empty entry, or an object without a Button component, is passed over.
    for (engine::GameObject* object : Buttons)
        if (auto* button = object ? object->GetComponent<engine::ui::Button>() : nullptr)
            button->interactable = false;
}

void PanelsManager::RestartLevel() { StartCoroutine(EndCorrotine()); }

engine::Routine PanelsManager::EndCorrotine() {
    // The tap factor stays at 0 while the cover fades in, so the income text, which multiplies by
    // it, works out to 0 until SetLevelText puts the factor back to 1.
    StaticParameters::IncomeRespawnAdjustment = 1.0f;
    StaticParameters::TapAjustment = 0.0f;
    if (EndBackground) {
        EndBackground->gameObject()->SetActive(true);
        engine::ui::UiTweens::ColorTo(EndBackground, engine::Color(0, 0, 0, 1), 1.25f);
    }
    // The wait is as long as the fade above, so the cover has reached full black before the game
    // scene is unloaded. Change both numbers together.
    co_await engine::WaitForSeconds{1.25f};

    if (_playerStatsManager) _playerStatsManager->SetLevelText();
    if (_upgradePanel)
        for (auto* button : _upgradePanel->_upgradeButtons)
            if (button) button->UpdateInteractable();
    if (_playerStatsManager) _playerStatsManager->SetCoinsCountText();
    // The flag tells which of the two game scenes is unloaded: "Creo" when it is set, "Play"
    // otherwise.
    engine::SceneManager::UnloadScene(StaticParameters::isCreoSceneActivated ? "Creo" : "Play");
    engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName("Init"));
    // The end flag is cleared and the loading panel shown before the reload is requested, so
    // whatever answers the channel finds both already in place.
    StaticParameters::IsEnd = false;
    if (_loadingPanel) _loadingPanel->gameObject()->SetActive(true);
    if (_onLevelStartReload) _onLevelStartReload->Raise();
}

void PanelsManager::CloseLoadingPanel() {
    if (_loadingPanel) _loadingPanel->gameObject()->SetActive(false);
    LoadingBar = _barImage;
    if (EndBackground) {
        engine::ui::UiTweens::ColorTo(EndBackground, engine::Color(0, 0, 0, 0), 1.25f);
        // The delayed call holds a Ref instead of the raw pointer, so an image destroyed during
        // the 1.25 s fade reads as null and is skipped.
        engine::Ref<engine::ui::Image> cover = EndBackground;
        Invoke("DeactBackground", 1.25f, [cover] {
            if (cover) cover->gameObject()->SetActive(false);
        });
    }
}

void PanelsManager::Update() {
    if (!_cheatsEnabled || !_cheatPanel) return;
    if (engine::Input::GetKeyUp(engine::Key::C)) _cheatPanel->SetActive(!_cheatPanel->activeInHierarchy());
}
