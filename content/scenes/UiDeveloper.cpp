// What developer mode (--dev) adds to the interface scene: a "CHEATS" toggle with the cheat panel and its
// read-out, and the SDK's debug overlay. A normal run never builds any of it.
#include <string>

#include "content/Content.h"
#include "content/DevUi.h"
#include "content/GameAssets.h"
#include "engine/core/GameObject.h"
#include "engine/render/Gizmos.h"
#include "engine/ui/Button.h"
#include "interface/CheatPanel.h"
#include "interface/CheatPanelDebugValues.h"

namespace content {

namespace {

// One flag decides whether the interface gets its developer tools: UseDeveloperMode stores it and
// switches the gizmos to match, and BuildDeveloperTools returns before creating anything while it
// is false. The flag therefore has to be set before the interface is built, since changing it
// later neither adds the tools nor removes them. The cheat panel is put together in code, with
// component fields filled by hand, and its click handlers hold engine::Ref handles that they test
// before use.
bool g_developerMode = false;

using Game::Scripts::Runtime::CheatPanelDebugValues;

void BuildCheatPanel(engine::Transform* canvas) {
    engine::GameObject* panelObject = dev::Box(canvas, "CheatPanel", {0.5f, 0.5f}, {0, 80}, {860, 900}, &dev::kPanel);
    dev::Text(panelObject->transform(), "Title", {0, 400}, {800, 70}, "CHEATS", 48);

    engine::GameObject* valuesObject = dev::Box(panelObject->transform(), "DebugValues", {0.5f, 0.5f}, {0, -150},
                                              {800, 520});
    auto* values = valuesObject->AddComponent<CheatPanelDebugValues>();
    values->_buildingObserver = BuildingModule();
    values->_houseObserver = HouseProgressModule();
    // Paired with prefixes by index, so a new value needs an entry at the same place in both
    // arrays and a higher loop bound.
    CheatPanelDebugValues::DebugData* rows[] = {
        &values->_buildingDamage,  &values->_speedUpgrade,     &values->_speedAdjustment,
        &values->_incomeSpeedAdjustment, &values->_purchasedWorkers, &values->_purchasedSpots,
        &values->_targetHouseHp,   &values->_currentHouseHp};
    const char* prefixes[] = {"Damage", "Speed level", "Speed", "Income speed",
                              "Workers bought", "Spots bought", "House HP", "HP left"};
    for (int i = 0; i < 8; ++i) {
        rows[i]->prefix = prefixes[i];
        // Rows step down by 62 for a height of 56, leaving gaps of 6: row 0 sits at 230 and row 7
        // at 230 - 434 = -204.
        rows[i]->text = dev::Text(valuesObject->transform(), prefixes[i], {0, 230.0f - 62 * i}, {780, 56}, "", 36);
    }

    auto* cheats = panelObject->AddComponent<CheatPanel>();
    cheats->_onBusFinalReached = Channel(channels::kLoadNextLevel);
    cheats->_onMoneyCountChange = Channel(channels::kCheatMoneyCountChange);
    cheats->_debugValues = valuesObject;
    const engine::Ref<CheatPanel> cheatsRef = cheats;
    const struct {
        const char* name;
        const char* caption;
        void (CheatPanel::*cheat)();
    } buttons[] = {{"NextLevel", "NEXT LEVEL", &CheatPanel::NextLevelCheat},
                   {"Money", "+50000", &CheatPanel::MoneyCheat},
                   {"BuildSpeed", "SPEED x10", &CheatPanel::BuildSpeedCheat}};
    for (int i = 0; i < 3; ++i) {
        auto* button = dev::Button(panelObject->transform(), buttons[i].name, {0.5f, 0.5f},
                                 {-270.0f + 270 * i, 280}, {250, 110}, buttons[i].caption);
        // The member pointer is copied into the handler because the buttons table is local and is
        // gone by the time of a click.
        button->onClick.Add([cheatsRef, cheat = buttons[i].cheat] {
            if (cheatsRef) ((*cheatsRef).*cheat)();
        });
    }
    panelObject->SetActive(false);

    // The panel is shown and hidden by its toggle, at the left edge under the coins.
    const engine::Ref<engine::GameObject> panelRef = panelObject;
    // The toggle hangs on the canvas rather than on the panel; as a child of the panel it would
    // vanish with it and could not bring it back.
    dev::Button(canvas, "CheatToggle", {0, 1}, {110, -330}, {180, 80}, "CHEATS")->onClick.Add([panelRef] {
        if (panelRef) panelRef->SetActive(!panelRef->activeSelf());
    });
}

}  // namespace

void UseDeveloperMode(bool developer) {
    g_developerMode = developer;
    engine::Gizmos::SetEnabled(developer);
}
bool DeveloperMode() { return g_developerMode; }

void BuildDeveloperTools(engine::Transform* canvas) {
    if (!g_developerMode) return;
    BuildCheatPanel(canvas);
    BuildSdkDebugOverlay();
}

}  // namespace content
