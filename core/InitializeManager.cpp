// Completion needs a progress of exactly 1: the bar follows the raw load progress from the poll on, even
// below the 0.35 the wait left it at. A scene the platform cannot load gives no operation, and nothing
// further happens.
#include "core/InitializeManager.h"

#include "core/GameEvent.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "engine/core/Scene.h"
#include "interface/PanelsManager.h"

using Game::Scripts::Runtime::SavingSystem::Saving;

void InitializeManager::Awake() {
    SelectHouse();
    LoadUIScene();
}

void InitializeManager::SelectHouse() {
    // Each enum value is one above its house index, so House = 2 stores index 1; None leaves the
    // stored house alone.
    if (JumpToLevel != LevelToLoadEnum::None) Saving::SetCurrentHouse(static_cast<int>(JumpToLevel) - 1);
}

void InitializeManager::LoadUIScene() {
    const bool creo = SceneType == SceneTypeEnum::CreativeScene;
    // Set before any scene load is requested, so code in the loaded scenes already sees the final
    // multiplier and flag.
    StaticParameters::CreoMultiplyer = creo ? 5.0f : 1.0f;
    StaticParameters::isCreoSceneActivated = creo;
    loadUI = engine::SceneManager::LoadSceneAsync(UISceneName, engine::LoadSceneMode::Additive);
}

void InitializeManager::Update() {
    if (loadUI && loadUI->isDone()) {
        // Dropping the finished operation makes this branch run once; otherwise every frame would
        // start another game scene load.
        loadUI.reset();
        StartLoadingMainScene();
    }
    // After a restart asyncOperation still holds the previous, finished load; startedLoading stays
    // false until the new one replaces it, so the old progress is not taken for completion.
    if (startedLoading && asyncOperation) {
        SetBar(asyncOperation->progress());
        if (asyncOperation->progress() == 1.0f && !isSceneLoaded) {
            startedLoading = false;
            isSceneLoaded = true;
            const std::string& name = SceneType == SceneTypeEnum::Play ? MainSceneName : CreoSceneName;
            // The game scene becomes active before the channel is raised, so listeners already run
            // with it as the active scene.
            engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(name));
            if (OnSceneLoaded) OnSceneLoaded->Raise();
        }
    }
}

void InitializeManager::StartLoadingMainScene() {
    progressBar = PanelsManager::LoadingBar;
    if (SceneType == SceneTypeEnum::CreativeScene) {
        StaticParameters::isCreoSceneActivated = true;
        StartCoroutine(LoadCreoScene());
    } else {
        StaticParameters::isCreoSceneActivated = false;
        StartCoroutine(LoadMainScene());
    }
}

engine::Routine InitializeManager::LoadMainScene() { return LoadGameScene(MainSceneName); }

engine::Routine InitializeManager::LoadCreoScene() { return LoadGameScene(CreoSceneName); }

// The name is taken by value because the coroutine is suspended across the waits and must own its
// copy. The load itself is requested only after both waits, 0.3 seconds in.
engine::Routine InitializeManager::LoadGameScene(std::string sceneName) {
    co_await engine::WaitForSeconds{0.15f};
    SetBar(0.15f);
    co_await engine::WaitForSeconds{0.15f};
    SetBar(0.35f);
    asyncOperation = engine::SceneManager::LoadSceneAsync(sceneName, engine::LoadSceneMode::Additive);
    startedLoading = true;
    isSceneLoaded = false;
}

void InitializeManager::SetBar(float fill) {
    // Without a bar the fill is skipped and loading goes on.
    if (engine::ui::Image* bar = progressBar.get()) bar->fillAmount = fill;
}
