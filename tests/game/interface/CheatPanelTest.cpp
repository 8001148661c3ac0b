// The developer cheat panel: its three cheats, its read-out that refreshes only while shown, and that only
// developer mode builds any developer tool into the interface.
#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/GameAssets.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/render/Gizmos.h"
#include "engine/services/ScopedClients.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "interface/CheatPanel.h"
#include "interface/CheatPanelDebugValues.h"
#include "sdk/DebugWidget.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/core/ScopedStaticParameters.h"
#include "tests/game/interface/BootedGame.h"

namespace Game::test {
namespace {

using Scripts::Runtime::CheatPanelDebugValues;
using Scripts::Runtime::SavingSystem::Saving;

// Counts the objects of the current runtime that carry a T, so a runtime must be alive when it is
// called. An object adds one however many T components it holds.
template <class T>
int Count() {
    int n = 0;
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (object->GetComponent<T>()) ++n;
    return n;
}

TEST(CheatPanel, CheatsAddCoinsSpeedTimeUpAndRaiseTheirChannels) {
    ScopedStaticParameters parameters;
    engine::ScopedPrefs prefs;
    GameEvent nextLevel, money;  // outlive the runtime, whose listeners leave them when it goes
    engine::Runtime rt;
    int nextLevels = 0, moneyChanges = 0;
    // One listener per channel, each raising its own counter, so a cheat that raised the wrong
    // channel would show up in the wrong count.
    for (auto [channel, counter] : {std::pair{&nextLevel, &nextLevels}, std::pair{&money, &moneyChanges}}) {
        // Created inactive so that the channel and the response are in place before the listener
        // is first activated.
        auto* listener = engine::GameObject::Create("Listener", nullptr, false)->AddComponent<GameEventListener>();
        listener->gameEvent = channel;
        // The init-capture copies the pointer out of the structured binding, so the response still
        // points at the right counter after the loop variable is gone.
        listener->response.Add([counter = counter] { ++*counter; });
        listener->gameObject()->SetActive(true);
    }

    // The panel also stays inactive until its channels and its read-out object are assigned.
    engine::GameObject* object = engine::GameObject::Create("CheatPanel", nullptr, false);
    auto* cheats = object->AddComponent<CheatPanel>();
    cheats->_onBusFinalReached = &nextLevel;
    cheats->_onMoneyCountChange = &money;
    engine::GameObject* valuesObject = engine::GameObject::Create("Values", object->transform());
    cheats->_debugValues = valuesObject;
    // Starting from 0 makes the 1 expected after the first step the panel's own doing.
    StaticParameters::TapAjustment = 0;
    object->SetActive(true);
    rt.Step();
    EXPECT_EQ(StaticParameters::TapAjustment, 1);

    // The fractional start shows that the cheat adds to the balance and does not replace it: 12.5
    // + 50000 = 50012.5, which a float holds exactly, so plain equality is enough.
    Saving::SetCoinsCount(12.5f);
    cheats->MoneyCheat();
    EXPECT_EQ(Saving::CoinsCount(), 50012.5f);
    EXPECT_EQ(moneyChanges, 1);
    cheats->NextLevelCheat();
    EXPECT_EQ(nextLevels, 1);
    cheats->BuildSpeedCheat();
    EXPECT_EQ(engine::Time::timeScale(), 10);
    // Back to normal speed, so the tenfold time scale does not carry over into what follows.
    engine::Time::SetTimeScale(1);

    // The read-out is a child of the panel, but the checks read its own active flag, so the panel
    // has to switch it explicitly in both directions.
    object->SetActive(false);
    EXPECT_FALSE(valuesObject->activeSelf()) << "hiding the panel hides its read-out";
    object->SetActive(true);
    EXPECT_TRUE(valuesObject->activeSelf());
}

TEST(CheatPanel, TheReadOutWritesPrefixAndValueEveryFrameWhileShown) {
    ScopedStaticParameters parameters;
    engine::ScopedPrefs prefs;
    engine::Runtime rt;
    content::RegisterScenes();  // the state modules the read-out reads
    engine::GameObject* object = engine::GameObject::Create("Values");
    auto* values = object->AddComponent<CheatPanelDebugValues>();
    values->_buildingObserver = content::BuildingModule();
    values->_houseObserver = content::HouseProgressModule();
    auto* speed = object->AddComponent<engine::ui::Text>();
    // A row pairs a prefix with the text it is written to; prefix "Speed" and value 0.25 give
    // "Speed: 0.25".
    values->_speedAdjustment = {"Speed", speed};
    StaticParameters::UpgradeSpeedAdjustment = 0.25f;
    rt.Step();
    EXPECT_EQ(speed->text(), "Speed: 0.25");
    object->SetActive(false);
    // The value changes only after hiding, so a read-out that still refreshed would show 0.5 here.
    StaticParameters::UpgradeSpeedAdjustment = 0.5f;
    rt.Step();
    EXPECT_EQ(speed->text(), "Speed: 0.25") << "a hidden read-out stops refreshing";
}

TEST(CheatPanel, AReadOutMissingAnObserverSaysSoOnceAndFillsTheOtherRows) {
    struct Row {
        const char* name;
        bool building;
        bool house;
    };
    // Each row names what is left out; the flags tell which observers are assigned.
    const Row rows[] = {{"no construction power", false, true},
                        {"no house progress", true, false},
                        {"neither", false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ScopedStaticParameters parameters;
        engine::ScopedPrefs prefs;
        // Opened before the runtime, so the capture covers everything logged while the runtime
        // exists.
        engine::LogCapture log;
        engine::Runtime rt;
        content::RegisterScenes();
        engine::GameObject* object = engine::GameObject::Create("Values", nullptr, false);
        auto* values = object->AddComponent<CheatPanelDebugValues>();
        if (row.building) values->_buildingObserver = content::BuildingModule();
        if (row.house) values->_houseObserver = content::HouseProgressModule();
        // Gives each read-out row a text object of its own under the read-out.
        auto text = [object](const char* name) {
            return engine::GameObject::Create(name, object->transform())->AddComponent<engine::ui::Text>();
        };
        values->_buildingDamage = {"Damage", text("Damage")};
        values->_speedAdjustment = {"Speed", text("Speed")};
        values->_targetHouseHp = {"House HP", text("HouseHp")};
        values->_currentHouseHp = {"HP left", text("HpLeft")};
        StaticParameters::UpgradeSpeedAdjustment = 0.25f;
        object->SetActive(true);
        // Several frames, because an error repeated on every refresh would be counted five times;
        // one is expected even when both observers are missing.
        rt.RunFrames(5);

        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
        EXPECT_EQ(values->_speedAdjustment.text->text(), "Speed: 0.25") << "rows that need no observer";
        // A row stays empty exactly when its observer is missing: without the building observer
        // the damage text is empty, while both HP texts depend on the house observer alone.
        EXPECT_EQ(values->_buildingDamage.text->text().empty(), !row.building);
        EXPECT_EQ(values->_targetHouseHp.text->text().empty(), !row.house);
        EXPECT_EQ(values->_currentHouseHp.text->text().empty(), !row.house);
    }
}

// A normal run builds no developer tool and draws no gizmo; developer mode builds them all.
TEST(DeveloperMode, OnlyDeveloperModeBuildsTheDeveloperTools) {
    for (bool developer : {false, true}) {
        ScopedStaticParameters parameters;
        engine::test::TempFolder folder;
        // Taken before the path is replaced, so it can be put back after each pass.
        const std::filesystem::path previous = engine::Application::persistentDataPath();
        engine::Application::SetPersistentDataPath(folder.Path());
        {
            // The inner scope ends the runtime, the prefs and the clients before the path is
            // restored and the temporary folder goes.
            engine::services::ScopedClients clients;
            engine::ScopedPrefs prefs;
            engine::Runtime rt;
            // Set before booting, since the boot registers and loads the scenes whose tools are
            // counted below.
            content::UseDeveloperMode(developer);
            BootToPlay(rt);
            EXPECT_EQ(Count<CheatPanel>(), developer ? 1 : 0) << developer;
            EXPECT_EQ(Count<QuillarySDK::DebugWidget>(), developer ? 1 : 0) << developer;
            EXPECT_EQ(engine::Gizmos::enabled(), developer);
            // The switch outlives the runtime, so it is turned off again for whatever boots next.
            content::UseDeveloperMode(false);
        }
        engine::Application::SetPersistentDataPath(previous);
    }
}

}  // namespace
}  // namespace Game::test
