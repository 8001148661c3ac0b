// The restart sequence in its order: tap factor off and cover fading in at once, then after 1.25 s of game
// time the interface refresh, the game scene unloaded ("Creo" in the creative mode), "Init" active, the end
// flag cleared, the loading panel shown and the reload asked for. Also the loading bar it publishes, the
// loading panel's close and the win and lose texts.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "interface/LoosePanel.h"
#include "interface/Panel.h"
#include "interface/PanelsManager.h"
#include "interface/PlayerStatsManager.h"
#include "interface/UpgradePanel.h"
#include "interface/WinPanel.h"
#include "tests/game/core/ScopedStaticParameters.h"

namespace Game::test {
namespace {

using Scripts::Runtime::SavingSystem::Saving;

// The fixture registers four small scenes and loads two: "Init" holds a listener on the reload
// event, and "UI" builds the panels around a real PanelsManager. A test calls the manager and then
// steps the runtime, since the sequence advances with game time. When the manager raises the
// reload event, the listener writes the state of that very moment into the log as one line. The
// restart tests wait for that line, because later frames could no longer show in which order
// things happened.
class RestartSequence : public testing::Test {
protected:
    // The members are built before this body runs, so the runtime already exists here. The event
    // is created first because the "Init" and "UI" builders read it when their scenes load.
    RestartSequence() {
        reload = engine::Resources::Create<GameEvent>("LevelStartReload");
        engine::SceneManager::Register("Init", [this](engine::Scene&) {
            auto* listener = engine::GameObject::Create("ReloadListener")->AddComponent<GameEventListener>();
            listener->gameEvent = reload;
            listener->response.Add([this] { Reloaded(); });
        });
        // One object is enough for the game scenes, as the tests only ask whether a scene of that
        // name is loaded.
        engine::SceneManager::Register("Play", [](engine::Scene&) { engine::GameObject::Create("Ground"); });
        engine::SceneManager::Register("Creo", [](engine::Scene&) { engine::GameObject::Create("Ground"); });
        engine::SceneManager::Register("UI", [this](engine::Scene&) { BuildUi(); });
        engine::SceneManager::LoadScene("Init");
        engine::SceneManager::LoadScene("UI");
    }

    void BuildUi() {
        // The root stays inactive until the references are wired, so the components are switched
        // on with their fields filled.
        engine::GameObject* root = engine::GameObject::Create("Panels", nullptr, false);
        auto child = [root](const char* name) { return engine::GameObject::Create(name, root->transform()); };
        manager = root->AddComponent<PanelsManager>();
        manager->_loadingPanel = child("LoadingPanel")->AddComponent<Panel>();
        manager->_barImage = engine::GameObject::Create("Bar", manager->_loadingPanel->transform())
                                 ->AddComponent<engine::ui::Image>();
        // Hidden at the start, so "loading true" in the log shows that the restart opened it.
        manager->_loadingPanel->gameObject()->SetActive(false);
        engine::GameObject* cover = child("EndBackground");
        manager->EndBackground = cover->AddComponent<engine::ui::Image>();
        // Transparent and hidden at the start, so any alpha above 0 comes from the fade.
        manager->EndBackground->color = {0, 0, 0, 0};
        cover->SetActive(false);
        manager->_onLevelStartReload = reload;
        stats = child("Stats")->AddComponent<PlayerStatsManager>();
        stats->_levelTexts = {child("Level")->AddComponent<engine::ui::Text>()};
        stats->CoinsText = child("Coins")->AddComponent<engine::ui::Text>();
        manager->_playerStatsManager = stats;
        manager->_upgradePanel = child("Shop")->AddComponent<UpgradePanel>();
        root->SetActive(true);
    }

    // What the reload listener sees when the sequence asks for the game scene again.
    void Reloaded() {
        const engine::Scene* active = engine::SceneManager::GetActiveScene();
        // The time stands first so that a test can search for the rest of the line from "scale" on
        // without knowing the exact moment. A scene that is not loaded is a null pointer and
        // prints false.
        log.push_back(fmt::format(
            "reload at {:.2f}: scale {} tap {} level '{}' play {} creo {} active {} end {} loading {}",
            engine::Time::time(), engine::Time::timeScale(), StaticParameters::TapAjustment,
            stats->_levelTexts[0]->text(), engine::SceneManager::GetSceneByName("Play") != nullptr,
            engine::SceneManager::GetSceneByName("Creo") != nullptr, active ? active->name() : "none",
            StaticParameters::IsEnd, manager->_loadingPanel->gameObject()->activeSelf()));
    }

    void LoadGameScene(const char* name) {
        // Loading takes frames, so the runtime is stepped, ten at most, until it is done; only
        // then can the scene be found by name and made active.
        auto op = engine::SceneManager::LoadSceneAsync(name);
        ASSERT_TRUE(rt.RunUntil([&] { return op->isDone(); }, 10));
        engine::SceneManager::SetActiveScene(engine::SceneManager::GetSceneByName(name));
    }

    // Declared before the runtime, so the parameters and preferences are restored only after it
    // has been destroyed.
    ScopedStaticParameters parameters;
    engine::ScopedPrefs prefs;
    engine::Runtime rt;
    GameEvent* reload = nullptr;
    // Both are set by BuildUi when the constructor loads "UI"; the fixture never deletes them.
    PanelsManager* manager = nullptr;
    PlayerStatsManager* stats = nullptr;
    std::vector<std::string> log;
};

TEST_F(RestartSequence, CoversFirstThenRefreshesUnloadsAndAsksForTheGameSceneAgain) {
    LoadGameScene("Play");
    Saving::SetCurrentLevelNumber(2);
    // The end flag, the respawn factor and the time scale start away from their expected values,
    // so each check proves a reset.
    StaticParameters::IsEnd = true;
    StaticParameters::IncomeRespawnAdjustment = 3;
    engine::Time::SetTimeScale(10);  // the speed cheat shortens the wait
    const float start = engine::Time::time();

    manager->RestartLevel();
    // No frame has run since the call, so these changes must happen inside RestartLevel itself,
    // not in its delayed part.
    EXPECT_EQ(StaticParameters::IncomeRespawnAdjustment, 1.0f);
    EXPECT_EQ(StaticParameters::TapAjustment, 0.0f);
    EXPECT_TRUE(manager->EndBackground->gameObject()->activeSelf());
    // At scale 10 this step is 0.5 s of game time, less than the 1.25 s wait: the fade is under
    // way and the reload not yet asked for.
    rt.Step(0.05f);
    EXPECT_GT(manager->EndBackground->color.a, 0.0f) << "the cover fades in";
    EXPECT_TRUE(log.empty());

    // The frame limit makes a sequence that never finishes fail instead of hang.
    ASSERT_TRUE(rt.RunUntil([&] { return !log.empty(); }, 100));
    EXPECT_GE(engine::Time::time() - start, 1.25f);
    // The wait can only end on a frame, so it may overshoot. The bound allows one 0.05 s step at
    // scale 10, which is 0.5 s, plus 0.01 s for rounding: less than 1.76 s.
    EXPECT_LT(engine::Time::time() - start, 1.25f + 0.05f * 10 + 0.01f) << "1.25 s of game time";
    EXPECT_EQ(manager->EndBackground->color, engine::Color(0, 0, 0, 1));
    EXPECT_EQ(log.size(), 1u);
    // RestartLevel had set the tap factor to 0, so "tap 1" and "scale 1" show that the interface
    // refresh came before the reload event.
    EXPECT_NE(
        log[0].find("scale 1 tap 1 level 'LEVEL 2' play false creo false active Init end false loading true"),
        std::string::npos)
        << log[0];
}

TEST_F(RestartSequence, TheCreativeModeUnloadsCreo) {
    LoadGameScene("Creo");
    // This flag makes the restart unload "Creo" instead of "Play".
    StaticParameters::isCreoSceneActivated = true;
    manager->RestartLevel();
    // The time scale is not raised here, so 1.25 s takes about 75 frames, and the limit is higher
    // than in the test above.
    ASSERT_TRUE(rt.RunUntil([&] { return !log.empty(); }, 200));
    EXPECT_EQ(engine::SceneManager::GetSceneByName("Creo"), nullptr);
}

TEST_F(RestartSequence, ClosingTheLoadingPanelRepublishesTheBarAndFadesTheCoverOut) {
    EXPECT_EQ(PanelsManager::LoadingBar.get(), manager->_barImage) << "published when created";
    // Cleared by hand, so finding the bar again after the close proves that the close published it
    // anew.
    PanelsManager::LoadingBar = nullptr;
    manager->_loadingPanel->gameObject()->SetActive(true);
    manager->EndBackground->gameObject()->SetActive(true);
    manager->EndBackground->color = {0, 0, 0, 1};

    manager->CloseLoadingPanel();
    EXPECT_FALSE(manager->_loadingPanel->gameObject()->activeSelf());
    EXPECT_EQ(PanelsManager::LoadingBar.get(), manager->_barImage);
    // At 60 frames a second, 74 frames are 1.23 s and 77 are 1.28 s, so the two checks close in on
    // a fade of 1.25 s from both sides.
    rt.RunFrames(74);  // 1.23 s
    EXPECT_TRUE(manager->EndBackground->gameObject()->activeSelf());
    rt.RunFrames(3);
    EXPECT_FALSE(manager->EndBackground->gameObject()->activeSelf());
    EXPECT_EQ(manager->EndBackground->color, engine::Color(0, 0, 0, 0));
}

TEST_F(RestartSequence, WinAndLosePanelsWriteTheStoredLevel) {
    Saving::SetCurrentLevelNumber(7);
    engine::GameObject* object = engine::GameObject::Create("Panels");
    auto* win = object->AddComponent<WinPanel>();
    win->_winPanelText = object->AddComponent<engine::ui::Text>();
    auto* lose = object->AddComponent<LoosePanel>();
    lose->_loosePanelText = engine::GameObject::Create("Lose")->AddComponent<engine::ui::Text>();
    // The first frame writes both texts; neither panel is asked for its text before it.
    rt.Step();
    EXPECT_EQ(win->_winPanelText->text(), "LEVEL 7 COMPLETE !");
    EXPECT_EQ(lose->_loosePanelText->text(), "LEVEL 7 LOOSE");
    // A changed level alone does not touch the text: the panel reads the stored number again only
    // when SetWinText is called.
    Saving::SetCurrentLevelNumber(8);
    rt.Step();
    EXPECT_EQ(win->_winPanelText->text(), "LEVEL 7 COMPLETE !") << "kept until asked again";
    win->SetWinText();
    EXPECT_EQ(win->_winPanelText->text(), "LEVEL 8 COMPLETE !");
}

}  // namespace
}  // namespace Game::test
