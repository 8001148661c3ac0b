// Scene start-up: fixes the scene mode for the run, loads the interface scene, then the game scene behind
// the interface's loading bar; once the game scene is fully there it becomes the active scene and the
// scene-loaded channel starts the level. After every level restart it brings the game scene in again.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/time/Routine.h"
#include "engine/ui/Image.h"

class GameEvent;

namespace engine {
class AsyncOperation;
}

class InitializeManager : public engine::Behaviour {
public:
    enum class SceneTypeEnum { Play = 0, CreativeScene = 1 };
    enum class LevelToLoadEnum { None = 0, Hotel = 1, House = 2, Hospital = 3 };

    // Set in content.
    std::string UISceneName;
    std::string MainSceneName;
    std::string CreoSceneName;
    GameEvent* OnSceneLoaded = nullptr;
    SceneTypeEnum SceneType = SceneTypeEnum::Play;
    // A developer jump to one of the first three houses.
    LevelToLoadEnum JumpToLevel = LevelToLoadEnum::None;

    // The only operation that loads the game scene: at start once the interface is there, and after every
    // restart through the level-start-reload channel.
    void StartLoadingMainScene();

    void Awake() override;
    void Update() override;

private:
    void SelectHouse();
    void LoadUIScene();
    engine::Routine LoadMainScene();
    engine::Routine LoadCreoScene();
    engine::Routine LoadGameScene(std::string sceneName);
    void SetBar(float fill);

    std::shared_ptr<engine::AsyncOperation> loadUI;
    std::shared_ptr<engine::AsyncOperation> asyncOperation;
    engine::Ref<engine::ui::Image> progressBar;
    bool startedLoading = false;
    bool isSceneLoaded = false;
};
