// The SDK's debug overlay: the button that remembers where it was dragged and opens a panel on a tap, the
// panel's views, availability labels and reset behind a confirmation, masked keys and the frame-rate text.
#include <gtest/gtest.h>

#include <string>

#include "content/Content.h"
#include "core/Saving.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/services/ScopedClients.h"
#include "engine/services/ScopedHaptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AvailabilityLabel.h"
#include "sdk/ButtonsComponent.h"
#include "sdk/DebugInfo.h"
#include "sdk/DebugWidget.h"
#include "sdk/FpsCounter.h"
#include "sdk/QuillaryDebugPanel.h"
#include "tests/engine/prefs/TempFolder.h"
#include "tests/game/core/ScopedStaticParameters.h"
#include "tests/game/interface/BootedGame.h"

namespace sdk_test {
namespace {

using engine::GameObject;
using engine::Input;
using engine::PlayerPrefs;
using QuillarySDK::DebugWidget;
using QuillarySDK::QuillaryDebugPanel;

TEST(DebugOverlay, KeysAreMaskedToTheirLastFourCharacters) {
    // A key of four characters or fewer is hidden whole, since a tail of four would give all of it
    // away. From five on the tail shows: "abcde" hides one character and becomes "*bcde".
    const std::pair<const char*, const char*> cases[] = {
        {"ABCDEFGHIJ", "******GHIJ"}, {"abc", "***"}, {"abcd", "****"}, {"abcde", "*bcde"}, {"", ""}};
    for (const auto& [key, shown] : cases) EXPECT_EQ(QuillarySDK::DebugInfo::Masked(key), shown) << key;
}

// UTF-8 keys: one "*" per hidden character, and the shown tail starts on a character's first byte.
TEST(DebugOverlay, MaskedKeysCountCharactersNotBytes) {
    const std::pair<const char*, const char*> cases[] = {
        {"abcd\u00e9fgh", "****\u00e9fgh"},
        {"abc\u00e9", "****"},
        {"\u00e9\u00e9\u00e9\u00e9\u00e9", "*\u00e9\u00e9\u00e9\u00e9"},
        {"abcdef\u00e9", "***def\u00e9"},
        {"\u65e5\u672c\u8a9e\u306e\u30ad\u30fc\u3067\u3059", "****\u30ad\u30fc\u3067\u3059"},
        {"ab\U0001F600cd", "*b\U0001F600cd"},
    };
    for (const auto& [key, shown] : cases) EXPECT_EQ(QuillarySDK::DebugInfo::Masked(key), shown) << key;
}

TEST(DebugOverlay, TheFrameRateIsOneFramesSinglePrecisionRateCut) {
    // The rate is cut, not rounded: 1 / 0.021 = 47.6 gives 47. Precision matters too: 1.0f / 60.0f
    // is stored slightly high, so its inverse falls just under 60 and gives 59, while 1 / 0.025f
    // rounds to exactly 40 in single precision but would stay just below it in double. Zero,
    // negative and tiny durations, whose rate would not fit an int, give 0.
    const std::pair<float, const char*> cases[] = {
        {0.025f, "40"}, {0.021f, "47"}, {1.0f / 60.0f, "59"}, {0.0f, "0"}, {-0.01f, "0"}, {1e-12f, "0"}};
    for (const auto& [duration, shown] : cases) EXPECT_EQ(QuillarySDK::FpsCounter::Text(duration), shown) << duration;
}

// The button on a 1080 x 1920 canvas shown at 540 x 960, with the real pointer path.
class DebugButton : public testing::Test {
protected:
    DebugButton() {
        engine::Screen::SetResolution(540, 960);
        // A bare panel is enough here, since Panels() counts the component and not what the panel
        // shows.
        panelTemplate = std::make_unique<engine::Template>("Panel", [](GameObject& root) {
            root.AddComponent<QuillaryDebugPanel>();
        });
    }
    // The resolution is static state outside the runtime, so it would carry over into later tests.
    ~DebugButton() override { engine::Screen::Reset(); }

    // Builds the whole canvas inactive and switches it on once the widget has its fields, so the
    // widget first wakes with its panel, template and default place set. Called again after a
    // restart, it builds the same scene in the new runtime.
    DebugWidget* Start() {
        GameObject* canvas = GameObject::Create("Canvas", nullptr, false);
        canvas->AddComponent<engine::ui::Canvas>();
        canvas->AddComponent<engine::ui::RectTransform>();
        GameObject::Create("EventSystem", canvas->transform())->AddComponent<engine::ui::EventSystem>();
        GameObject* button = GameObject::Create("DebugButton", canvas->transform());
        auto* rect = button->AddComponent<engine::ui::RectTransform>();
        // Anchored at the bottom-left corner, so anchoredPosition counts canvas units from there
        // and twice the screen pixels.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->sizeDelta = {130, 130};
        button->AddComponent<engine::ui::Image>();
        auto* widget = button->AddComponent<DebugWidget>();
        widget->_panel = rect;
        widget->_debugPanel = panelTemplate.get();
        widget->_defaultPosition = {990, 760, 0};
        canvas->SetActive(true);
        rt->Step();
        return widget;
    }
    // Each call is one frame, so a press and its release are seen in separate frames, as a real
    // tap would be.
    void Pointer(float x, float y, bool pressed) {
        Input::FeedPointer(x, y, pressed);
        rt->Step();
    }
    // Looks through every object of the runtime, inactive ones included, so a panel that opened
    // hidden would count as well.
    int Panels() const {
        int n = 0;
        for (GameObject* object : engine::Runtime::Current().AllObjects())
            if (object->GetComponent<QuillaryDebugPanel>()) ++n;
        return n;
    }

    // Outlives the runtime below, so a place stored in one run is still there for the next.
    engine::ScopedPrefs prefs;
    // Held by pointer so that a test can end the world and start another while the preferences and
    // the template stay.
    std::unique_ptr<engine::Runtime> rt = std::make_unique<engine::Runtime>();
    std::unique_ptr<engine::Template> panelTemplate;
};

TEST_F(DebugButton, ATapOpensAPanelADragMovesTheButtonAndARestartPutsItBack) {
    DebugWidget* widget = Start();
    EXPECT_EQ(widget->_panel->anchoredPosition, engine::Vector2(990, 760)) << "no stored place yet";
    // The button's centre on screen is (495, 380): a tap there opens one panel.
    Pointer(495, 380, true);
    Pointer(495, 380, false);
    EXPECT_EQ(Panels(), 1);

    Pointer(495, 380, true);
    // The drag covers (-195, -180) pixels in all, which is (-390, -360) canvas units at half
    // scale, and takes the button from (990, 760) to (600, 400).
    Pointer(400, 300, true);
    Pointer(300, 200, true);
    Pointer(300, 200, false);
    EXPECT_EQ(Panels(), 1) << "a drag opens nothing";
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(DebugWidget::POSITION_X), 600);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat(DebugWidget::POSITION_Y), 400);

    // The old runtime is gone before the new one is built. A plain assignment would build the new
    // one first and have both alive for a moment.
    rt.reset();
    rt = std::make_unique<engine::Runtime>();
    // Start() sets the same default place again, so this position can only come from the
    // preferences.
    EXPECT_EQ(Start()->_panel->anchoredPosition, engine::Vector2(600, 400));
}

TEST(DebugPanel, ViewsAvailabilityAndTheResetThatAsksFirst) {
    engine::ScopedPrefs prefs;
    engine::Runtime rt;
    GameObject* object = GameObject::Create("Panel", nullptr, false);
    auto* panel = object->AddComponent<QuillaryDebugPanel>();
    // The position in this list is the number OpenView() takes.
    for (int i = 0; i < 4; ++i) panel->_panels.push_back(GameObject::Create("View", object->transform()));
    GameObject* labelObject = GameObject::Create("Label", object->transform());
    auto* label = labelObject->AddComponent<QuillarySDK::AvailabilityLabel>();
    label->_availabilityImage = labelObject->AddComponent<engine::ui::Image>();
    label->_availabilityText = labelObject->AddComponent<engine::ui::Text>();
    panel->_availabilityLabelsByType = {{QuillarySDK::Quillary::AdType::Interstitial, label}};
    panel->_resetConfirmation = GameObject::Create("Confirm", object->transform());
    // Hidden to begin with, so that finding it active later shows that ResetSaves() opened it.
    panel->_resetConfirmation->SetActive(false);
    object->SetActive(true);
    rt.Step();

    panel->OpenView(2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(panel->_panels[i]->activeSelf(), i == 2);
    EXPECT_EQ(label->_availabilityText->text(), "not available");
    EXPECT_EQ(label->_availabilityImage->color, engine::Color(1, 0, 0, 1));
    // White serves as a marker: a label that painted itself on each frame would turn it red again.
    label->_availabilityImage->color = engine::Color::white;
    rt.Step();
    EXPECT_EQ(label->_availabilityImage->color, engine::Color::white) << "an unchanged answer repaints nothing";

    // One stored key stands for the saves, and its presence tells whether the wipe has happened.
    PlayerPrefs::SetInt("CoinsCount", 10);
    panel->ResetSaves();
    EXPECT_TRUE(panel->_resetConfirmation->activeSelf());
    EXPECT_TRUE(PlayerPrefs::HasKey("CoinsCount")) << "nothing is wiped before the developer confirms";
    panel->CancelResetSaves();
    EXPECT_FALSE(panel->_resetConfirmation->activeSelf());
    panel->ConfirmResetSaves();
    EXPECT_FALSE(PlayerPrefs::HasKey("CoinsCount"));
    // Confirming also asks the game to quit, besides clearing the preferences.
    EXPECT_TRUE(rt.quitRequested());
}

TEST(DebugPanel, TabsWithAMissingButtonSayItOnceAndTheOthersStillSelect) {
    engine::LogCapture log;
    engine::Runtime rt;
    GameObject* object = GameObject::Create("Tabs", nullptr, false);
    auto* tabs = object->AddComponent<QuillarySDK::ButtonsComponent>();
    // The first sprite marks a tab at rest, the second the chosen one.
    tabs->_images = {"plain", "selected"};
    // Keeps the order in which the tabs were made, while the slots of _buttons shift below.
    std::vector<engine::ui::Image*> images;
    for (int i = 0; i < 3; ++i) {
        GameObject* tab = GameObject::Create("Tab", object->transform());
        images.push_back(tab->AddComponent<engine::ui::Image>());
        tabs->_buttons.push_back(tab->AddComponent<engine::ui::Button>());
    }
    tabs->_buttons.insert(tabs->_buttons.begin() + 1, nullptr);  // a slot content left empty
    // With the empty slot inserted, the list reads first tab, null, second tab, third tab, so
    // index 3 is the third tab.
    engine::Object::Destroy(tabs->_buttons[3]->gameObject());    // and a tab taken away
    rt.Step();
    object->SetActive(true);
    tabs->SetEnabled(false);
    // The second enable meets the same two gaps again, yet the count below allows a single error
    // for both gaps and both enables.
    tabs->SetEnabled(true);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);

    // Slot 2 is the second tab, whose image is images[1]. The third image went with its object and
    // is not read again.
    tabs->_buttons[2]->InvokeClick();
    EXPECT_EQ(images[0]->sprite, "plain");
    EXPECT_EQ(images[1]->sprite, "selected");
    tabs->SetEnabled(false);
    tabs->_buttons[0]->InvokeClick();
    EXPECT_EQ(images[0]->sprite, "plain") << "a disabled tab row has let go of its buttons";
}

// The game in developer mode, played through the pointer: a panel opened from the "SDK" button and closed
// again must take its whole screen with it, or every later tap lands on what it left behind.
class DeveloperGame : public testing::Test {
protected:
    // The folder, the saves and developer mode are set before the boot, so the game starts up with
    // them. The scoped preferences are members and so already in place when the body writes to
    // them.
    DeveloperGame() : previous_(engine::Application::persistentDataPath()) {
        engine::Application::SetPersistentDataPath(folder_.Path());
        PlayerPrefs::SetInt("StartedLevel", 1);  // not a first launch, which would wipe the rest
        PlayerPrefs::SetInt("QuillaryGDPR", 1);  // consent given in an earlier run
        Game::Scripts::Runtime::SavingSystem::Saving::SetTutorialStage(4);
        // Pays for the worker that the test hires at its end.
        Game::Scripts::Runtime::SavingSystem::Saving::SetCoinsCount(1000);
        content::UseDeveloperMode(true);
        Game::test::BootToPlay(rt);
        rt.RunFrames(120);  // the loading panel has gone
    }
    // Runs before the members are destroyed, so both static settings are put back while the
    // runtime still exists.
    ~DeveloperGame() override {
        content::UseDeveloperMode(false);
        engine::Application::SetPersistentDataPath(previous_);
    }

    // Hidden objects are passed over, so a null result means hidden or absent, and the tests use
    // it as a check of what is on screen.
    static GameObject* Named(const std::string& name) {
        for (GameObject* object : engine::Runtime::Current().AllObjects())
            if (object->name() == name && object->activeInHierarchy()) return object;
        return nullptr;
    }
    // A press and release at the middle of a shown object; false when it is not shown.
    bool Tap(const std::string& name) {
        GameObject* object = Named(name);
        if (!object) return false;
        // The tap goes to a point on the screen, not to the object, so whatever covers that point
        // can take it. A true result tells only that the object was shown, and the caller has to
        // check the effect.
        const engine::Vector2 at = object->GetComponent<engine::ui::RectTransform>()->ScreenRect().center();
        Input::FeedPointer(at.x, at.y, true);
        rt.Step();
        Input::FeedPointer(at.x, at.y, false);
        rt.Step();
        return true;
    }

    Game::test::ScopedStaticParameters parameters;
    engine::test::TempFolder folder_;
    std::filesystem::path previous_;
    engine::services::ScopedClients clients_;
    engine::services::ScopedHaptics haptics_;
    engine::ScopedPrefs prefs;
    engine::Runtime rt;
};

TEST_F(DeveloperGame, AClosedDebugPanelLeavesTheCheatToggleAndTheShopWorking) {
    using Game::Scripts::Runtime::SavingSystem::Saving;
    ASSERT_TRUE(Tap("DebugButton"));
    ASSERT_NE(Named("Shade"), nullptr) << "the panel opened";
    ASSERT_TRUE(Tap("Close"));
    EXPECT_EQ(Named("Shade"), nullptr) << "its full-screen shade went with it";
    // Inactive objects are searched too, so the panel has to be destroyed and not just hidden.
    for (GameObject* object : engine::Runtime::Current().AllObjects())
        EXPECT_EQ(object->GetComponent<QuillaryDebugPanel>(), nullptr) << object->name();

    // A shade left over the screen would swallow this tap, and the cheats would stay hidden.
    ASSERT_TRUE(Tap("CheatToggle"));
    EXPECT_NE(Named("CheatPanel"), nullptr) << "the toggle shows the cheats";
    ASSERT_TRUE(Tap("CheatToggle"));
    EXPECT_EQ(Named("CheatPanel"), nullptr);
    // Read just before the tap, so the check asks for one more worker whatever number the game
    // began with.
    const int hired = Saving::PurchasedWorkers();
    ASSERT_TRUE(Tap("HireButton"));
    EXPECT_EQ(Saving::PurchasedWorkers(), hired + 1) << "the shop hires";
}

}  // namespace
}  // namespace sdk_test
