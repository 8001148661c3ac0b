// Scene start-up: the scene mode fixed when the boot scene wakes, the interface scene first, then the game
// scene behind the published loading bar (0.15 s, 0.15, 0.15 s, 0.35, then the raw load progress), the game
// scene made active and the scene-loaded channel raised once at progress 1. Also the developer house jump
// and the application settings.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/ApplicationAdjuster.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/InitializeManager.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "interface/Panel.h"
#include "interface/PanelsManager.h"
#include "tests/game/core/ScopedStaticParameters.h"

namespace Game::test {
namespace {

using Scripts::Runtime::SavingSystem::Saving;

// A test calls Boot, which registers the builders and loads Init, then steps frames with
// BarUntilLoaded. The builders fill in manager and bar and write to the one log, so the order of
// its entries is the order in which scenes were built and the channel was raised. The pointers
// stay null until the builder that sets them has run.
class StartUp : public testing::Test {
protected:
    void Boot(InitializeManager::SceneTypeEnum type,
              InitializeManager::LevelToLoadEnum jump = InitializeManager::LevelToLoadEnum::None) {
        sceneLoaded = engine::Resources::Create<GameEvent>("OnSceneLoaded");
        // The builder is kept by the scene manager and can run after Boot has returned, so it
        // takes type and jump by value; a reference to them would dangle.
        engine::SceneManager::Register("Init", [=, this](engine::Scene&) {
            // Created inactive, so the manager does not wake while its fields still hold defaults.
            // SetActive(true) below lets it wake with the scene type and the jump already set.
            engine::GameObject* object = engine::GameObject::Create("InitializeManager", nullptr, false);
            manager = object->AddComponent<InitializeManager>();
            manager->UISceneName = "UI";
            manager->MainSceneName = "Play";
            manager->CreoSceneName = "Creo";
            manager->OnSceneLoaded = sceneLoaded;
            manager->SceneType = type;
            manager->JumpToLevel = jump;
            object->SetActive(true);
            auto* listener = engine::GameObject::Create("Listener")->AddComponent<GameEventListener>();
            listener->gameEvent = sceneLoaded;
            // The listener was added to an active object, so it was enabled before gameEvent had a
            // value. Switching it off and on runs the enabling again with the channel in place.
            listener->SetEnabled(false);
            listener->SetEnabled(true);
            // The active scene is read at the moment of the raise, so one log entry shows both
            // that the channel fired and that the game scene was already active.
            listener->response.Add([this] {
                const engine::Scene* active = engine::SceneManager::GetActiveScene();
                log.push_back(fmt::format("loaded, active {}", active ? active->name() : "none"));
            });
        });
        engine::SceneManager::Register("UI", [this](engine::Scene&) {
            engine::GameObject* root = engine::GameObject::Create("Panels", nullptr, false);
            auto* panels = root->AddComponent<PanelsManager>();
            bar = engine::GameObject::Create("Bar", root->transform())->AddComponent<engine::ui::Image>();
            // Starting from 0 keeps the fresh bar apart from both the -1 for no bar and the first
            // step of 0.15.
            bar->fillAmount = 0;
            panels->_barImage = bar;
            root->SetActive(true);
            log.push_back("ui built");
        });
        for (const char* name : {"Play", "Creo"})
            engine::SceneManager::Register(
                name, [this, name](engine::Scene&) { log.push_back(fmt::format("{} built", name)); });
        engine::SceneManager::LoadScene("Init");
    }

    // The bar after each frame of 0.05 s, until the scene-loaded channel or the budget.
    std::vector<float> BarUntilLoaded(int frames) {
        std::vector<float> fills;
        for (int i = 0; i < frames; ++i) {
            rt.Step(0.05f);
            // The fill is stored before the log is checked, so the last value returned belongs to
            // the frame in which the channel was raised. A missing bar counts as -1.
            fills.push_back(bar ? bar->fillAmount : -1.0f);
            if (!log.empty() && log.back().starts_with("loaded")) break;
        }
        return fills;
    }

    // Declared before the runtime, so these two are built first and destroyed after it.
    ScopedStaticParameters parameters;
    engine::ScopedPrefs prefs;
    engine::Runtime rt;
    GameEvent* sceneLoaded = nullptr;
    InitializeManager* manager = nullptr;
    engine::ui::Image* bar = nullptr;
    std::vector<std::string> log;
};

TEST_F(StartUp, TheGameSceneLoadsBehindTheBarAndStartsTheLevelOnce) {
    Boot(InitializeManager::SceneTypeEnum::Play);
    // Checked before the first frame is stepped, because the mode has to be settled during Boot
    // itself.
    EXPECT_EQ(StaticParameters::CreoMultiplyer, 1.0f);
    EXPECT_FALSE(StaticParameters::isCreoSceneActivated);
    std::vector<float> fills = BarUntilLoaded(40);
    // No bar before the interface is there; each value holds for a few frames, in this order.
    fills.erase(std::unique(fills.begin(), fills.end()), fills.end());
    // With repeats removed, -1 is the wait for the interface, 0 the fresh bar, 0.15 and 0.35 the
    // fixed steps, and 0.5 and 1 the load progress passed on unscaled.
    EXPECT_EQ(fills, (std::vector<float>{-1, 0, 0.15f, 0.35f, 0.5f, 1}));
    EXPECT_EQ(log, (std::vector<std::string>{"ui built", "Play built", "loaded, active Play"}));
    // Ten more frames give a second raise the chance to show up as a fourth entry.
    rt.RunFrames(10);
    EXPECT_EQ(log.size(), 3u) << "raised once";
}

TEST_F(StartUp, TheCreativeModeSetsItsMultiplierAndLoadsCreo) {
    Boot(InitializeManager::SceneTypeEnum::CreativeScene);
    EXPECT_EQ(StaticParameters::CreoMultiplyer, 5.0f);
    EXPECT_TRUE(StaticParameters::isCreoSceneActivated);
    BarUntilLoaded(40);
    EXPECT_EQ(log.back(), "loaded, active Creo");
}

TEST_F(StartUp, AReloadBringsTheGameSceneInAgain) {
    Boot(InitializeManager::SceneTypeEnum::Play);
    BarUntilLoaded(40);
    engine::SceneManager::UnloadScene("Play");
    // BarUntilLoaded stops when the last entry starts with "loaded", so the entry of the first
    // load would end the second wait after one frame.
    log.clear();
    // The first load left the bar at 1. Moving it to 0.9 means the final 1 has to be written by
    // the reload.
    bar->fillAmount = 0.9f;
    manager->StartLoadingMainScene();
    const std::vector<float> fills = BarUntilLoaded(40);
    EXPECT_EQ(fills.back(), 1.0f);
    // No "ui built" here: the reload brings in the game scene alone and uses the interface that is
    // still there.
    EXPECT_EQ(log, (std::vector<std::string>{"Play built", "loaded, active Play"}));
}

TEST_F(StartUp, JumpToLevelStoresTheHouseAndLeavesTheLevelNumber) {
    // Stored before Boot with a value unlike the house index 2, so a jump that wrote to the level
    // number would be noticed.
    Saving::SetCurrentLevelNumber(4);
    Boot(InitializeManager::SceneTypeEnum::Play, InitializeManager::LevelToLoadEnum::Hospital);
    EXPECT_EQ(Saving::CurrentHouse(), 2);
    EXPECT_EQ(Saving::CurrentLevelNumber(), 4);
}

TEST_F(StartUp, AnUnknownGameSceneLeavesTheBarAtItsLastStep) {
    Boot(InitializeManager::SceneTypeEnum::Play);
    // The manager already exists when Boot returns, but the game scene's name is read in a later
    // frame, so this change still takes effect.
    manager->MainSceneName = "Nowhere";
    BarUntilLoaded(40);
    // 0.35 is the last fixed step. With no load there is no progress to show and no channel to end
    // the wait, so all 40 frames run.
    EXPECT_EQ(bar->fillAmount, 0.35f);
    EXPECT_EQ(log, (std::vector<std::string>{"ui built"}));
}

TEST(ApplicationAdjuster, AppliesFrameRateAndMultitouchAtStartAndOnSetup) {
    engine::Runtime rt;
    auto* adjuster =
        engine::GameObject::Create("ApplicationAdjuster")->AddComponent<Scripts::ApplicationAdjuster>();
    rt.Step();
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_FALSE(engine::Input::multiTouchEnabled());
    // Both values differ from those just checked, so the second pair of checks passes only if
    // Setup reads the fields again.
    adjuster->_targetFramerate = 30;
    adjuster->_isMultitach = true;
    adjuster->Setup();
    EXPECT_EQ(engine::Application::targetFrameRate(), 30);
    EXPECT_TRUE(engine::Input::multiTouchEnabled());
    // The frame rate is set through a static call and not on an object of this test, so it is set
    // to -1 before the next test runs.
    engine::Application::SetTargetFrameRate(-1);
}

}  // namespace
}  // namespace Game::test
