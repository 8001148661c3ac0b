// The interface scene as content wires it into the running game: coins arriving on the pop-up's money
// channel light the shop's buttons up and reach the coin label, the loading panel closes once the game scene
// is there, the level ending shows the win panel with the finished level said once, and what the player plays
// with sits inside the safe area with a coin beside each price.
#include <gtest/gtest.h>

#include "construction/BuildingObject.h"
#include "content/Content.h"
#include "content/GameAssets.h"
#include "content/houses/Houses.h"
#include "core/GameEvent.h"
#include "core/Saving.h"
#include "core/WorkersContainer.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/services/ScopedClients.h"
#include "engine/services/ScopedHaptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/HireButton.h"
#include "interface/PlayerStatsManager.h"
#include "interface/SafeAreaFitter.h"
#include "interface/SpeedButton.h"
#include "interface/SpotButton.h"
#include "interface/UpgradePanel.h"
#include "interface/WinPanel.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/core/ScopedStaticParameters.h"
#include "tests/game/interface/BootedGame.h"
#include "workers/Worker.h"

namespace Game::test {
namespace {

using Scripts::Runtime::SavingSystem::Saving;
using Scripts::Runtime::UI::Upgrade_Panel::UpgradeButton;

template <class T>
T* Find(bool includeInactive = false) {
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (includeInactive || object->activeInHierarchy())
            if (auto* found = object->GetComponent<T>()) return found;
    return nullptr;
}

class UiContent : public testing::Test {
protected:
    UiContent() : previous_(engine::Application::persistentDataPath()) {
        engine::Application::SetPersistentDataPath(folder_.Path());
        BootToPlay(rt);
    }
    ~UiContent() override { engine::Application::SetPersistentDataPath(previous_); }

    ScopedStaticParameters parameters;
    engine::test::TempFolder folder_;
    std::filesystem::path previous_;
    engine::services::ScopedClients clients_;
    engine::services::ScopedHaptics haptics_;
    engine::ScopedPrefs prefs;
    engine::Runtime rt;
};

TEST_F(UiContent, CoinsOnThePopUpChannelLightTheShopAndReachTheLabel) {
    auto* speed = Find<SpeedButton>();
    ASSERT_NE(speed, nullptr);
    EXPECT_FALSE(speed->_button->interactable) << "a fresh game cannot pay for speed";

    Saving::SetCoinsCount(5000);
    content::Channel(content::channels::kPopUpMoneyCountChange)->Raise();
    EXPECT_TRUE(speed->_button->interactable);
    rt.RunFrames(40);
    EXPECT_EQ(Find<PlayerStatsManager>()->CoinsText->text(), "5.0k");
}

TEST_F(UiContent, TheLoadingPanelClosesAndTheLevelEndShowsTheWinPanel) {
    const engine::Transform* loading = nullptr;
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (object->name() == "LoadingPanel") loading = object->transform();
    ASSERT_NE(loading, nullptr);
    EXPECT_FALSE(loading->gameObject()->activeSelf());
    EXPECT_EQ(Find<WinPanel>(), nullptr) << "hidden while the level runs";

    Saving::SetCurrentLevelNumber(5);
    content::Channel(content::channels::kLevelEnded)->Raise();
    ASSERT_NE(Find<WinPanel>(), nullptr);
    EXPECT_EQ(Find<WinPanel>()->_winPanelText->text(), "LEVEL 5 COMPLETE !");
    // The panel says its line once: no other label inside it shows the level.
    int lines = 0;
    std::vector<engine::Transform*> open{Find<WinPanel>()->transform()};
    while (!open.empty()) {
        engine::Transform* t = open.back();
        open.pop_back();
        if (auto* text = t->gameObject()->GetComponent<engine::ui::Text>(); text && !text->text().empty())
            ++lines;
        for (engine::Transform* child : t->children()) open.push_back(child);
    }
    EXPECT_EQ(lines, 1);
}

TEST_F(UiContent, TheCoinPunchedByQuickIncomesSettlesBackAtItsSize) {
    const engine::Transform* coin = nullptr;
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (object->name() == "CoinsIcon") coin = object->transform();
    ASSERT_NE(coin, nullptr);
    // Incomes a few frames apart, each landing while the last punch still swings.
    for (int i = 0; i < 6; ++i) {
        content::Channel(content::channels::kPopUpMoneyCountChange)->Raise();
        rt.RunFrames(4);
        EXPECT_GT(coin->localScale().x, 0.5f);
    }
    rt.RunFrames(60);
    EXPECT_NEAR(coin->localScale().x, 1.0f, 1e-4f);
    EXPECT_NEAR(coin->localScale().y, 1.0f, 1e-4f);
}

TEST_F(UiContent, WhatThePlayerPlaysWithSitsInsideTheSafeAreaWithACoinBesideEachPrice) {
    auto* fitter = Find<marrowick::Runtime::UI::SafeAreaFitter>();
    ASSERT_NE(fitter, nullptr);
    EXPECT_EQ(fitter->m_target, fitter->gameObject()->GetComponent<engine::ui::RectTransform>());
    auto inside = [fitter](const engine::Component* c) {
        for (const engine::Transform* t = c->transform(); t; t = t->parent())
            if (t == fitter->transform()) return true;
        return false;
    };
    auto* stats = Find<PlayerStatsManager>();
    EXPECT_TRUE(inside(stats->CoinsText));
    EXPECT_TRUE(inside(stats->_incomeBar));
    const UpgradeButton* buttons[] = {Find<HireButton>(), Find<SpeedButton>(), Find<SpotButton>()};
    for (const UpgradeButton* button : buttons) {
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(inside(button));
        // The icon the price moves is a coin, not a "$" set apart.
        const engine::Transform* icon = button->transform()->Find("Dollar");
        ASSERT_NE(icon, nullptr);
        const auto* coin = icon->gameObject()->GetComponent<engine::ui::Image>();
        ASSERT_NE(coin, nullptr);
        EXPECT_EQ(coin->sprite, "Coin");
        EXPECT_EQ(icon->gameObject()->GetComponent<engine::ui::Text>(), nullptr);
    }
}

// A worker the house hides takes its number out of sight; in front again, the number comes back.
TEST_F(UiContent, ALabelFadesWhileTheHouseHidesItsWorker) {
    Saving::SetCoinsCount(1000);
    auto* hire = Find<HireButton>();
    hire->Buy();
    hire->Buy();
    rt.RunFrames(5);
    const std::vector<Scripts::Runtime::CharacterSystem::Worker*> crew = content::RosterModule()->Workers();
    ASSERT_EQ(crew.size(), 2u);
    int standing = 0;
    for (const auto& element : content::HouseElements())
        if (element && element->transform()->parent()->gameObject()->activeInHierarchy()) {
            element->gameObject()->SetActive(true);
            element->SetupCurrentHP(0);  // the whole house stands
            ++standing;
        }
    ASSERT_GT(standing, 10);
    const auto label = [](Scripts::Runtime::CharacterSystem::Worker* worker) {
        return worker->transform()->Find("LevelFacing/Level")->gameObject()->GetComponent<engine::ui::Text>();
    };
    engine::Transform* behind = crew[0]->transform();
    engine::Transform* before = crew[1]->transform();
    behind->SetPosition({0.5f, 0, 6.0f});
    before->SetPosition({0.5f, 0, -5.0f});
    rt.SetFramesShown(true);
    rt.RunFrames(30);
    EXPECT_EQ(label(crew[0])->color.a, 0.0f) << "behind the house";
    EXPECT_EQ(label(crew[1])->color.a, 1.0f) << "in front of it";
    behind->SetPosition({-7.5f, 0, 6.0f});  // beside it, in the open
    rt.RunFrames(30);
    EXPECT_EQ(label(crew[0])->color.a, 1.0f);
}

}  // namespace
}  // namespace Game::test
