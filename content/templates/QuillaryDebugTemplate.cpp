// The SDK's developer overlay as content lays it out: the draggable "SDK" button on a canvas of its own
// above the interface, and the debug panel it opens, with its tabs (ads, switches, ids, keys, console, info)
// and the reset behind a confirmation. Developer mode only.
#include <string>
#include <vector>

#include "content/Content.h"
#include "content/DevUi.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/AvailabilityLabel.h"
#include "sdk/BoolData.h"
#include "sdk/ButtonsComponent.h"
#include "sdk/DebugInfo.h"
#include "sdk/DebugWidget.h"
#include "sdk/FpsCounter.h"
#include "sdk/GridLayoutComponent.h"
#include "sdk/QuillaryConsole.h"
#include "sdk/QuillaryDebugPanel.h"
#include "sdk/VersionLabels.h"

namespace content {

namespace {

using engine::Color;
using engine::Transform;
using engine::Vector2;
using namespace QuillarySDK;

// The panel's canvas sorts at this value plus one, so an open panel and its shade draw over the
// "SDK" button, which sits at this value itself.
constexpr int kOverlayOrder = 100;
constexpr float kViewWidth = 960;
// The panel is 1860 high, so a view leaves 300 spare. Centred and lowered by 60 in View, it keeps
// 210 above for the tab row and close button and 90 below.
constexpr float kViewHeight = 1560;

// A button that calls a member of the panel, which may be gone by the time it is pressed.
void Bind(engine::ui::Button* button, QuillaryDebugPanel* panel, void (QuillaryDebugPanel::*action)()) {
    // The handler holds a Ref rather than the raw pointer, so a press after the panel is destroyed
    // does nothing. The member pointer is captured by value because the parameter ends with this
    // call, long before any press.
    const engine::Ref<QuillaryDebugPanel> ref = panel;
    button->onClick.Add([ref, action] {
        if (ref) ((*ref).*action)();
    });
}

// Each view becomes a direct child of the panel, and its place among those children later serves
// as its tab index. Views are made active here; BuildDebugPanel hides all but the first.
engine::GameObject* View(Transform* panel, const std::string& name) {
    return dev::Box(panel, name, {0.5f, 0.5f}, {0, -60}, {kViewWidth, kViewHeight});
}

// Returns the label component rather than the row, so the caller can pair it with its ad type. The
// light starts in the row's own colour and the status starts empty, so neither shows anything
// until they are changed.
AvailabilityLabel* AvailabilityRow(Transform* view, const std::string& title, float y) {
    engine::GameObject* row = dev::Box(view, title, {0.5f, 1}, {0, y}, {kViewWidth, 110}, &dev::kRow);
    dev::Text(row->transform(), "Title", {-220, 0}, {480, 100}, title, 40);
    auto* label = row->AddComponent<AvailabilityLabel>();
    label->_availabilityImage =
        dev::Box(row->transform(), "Light", {0.5f, 0.5f}, {130, 0}, {50, 50}, &dev::kRow)
            ->GetComponent<engine::ui::Image>();
    label->_availabilityText = dev::Text(row->transform(), "Status", {320, 0}, {300, 100}, "", 36);
    return label;
}

void BuildAdsView(Transform* panelTransform, QuillaryDebugPanel* panel) {
    engine::GameObject* view = View(panelTransform, "Ads");
    const std::pair<const char*, Quillary::AdType> types[] = {{"Banner", Quillary::AdType::Banner},
                                                              {"Rewarded video", Quillary::AdType::RewardedVideo},
                                                              {"Interstitial", Quillary::AdType::Interstitial}};
    // The rows are 110 high and step by 130, which leaves a gap of 20: y is -70, -200 and -330.
    // The bound is a literal and has to follow the length of the table above.
    for (int i = 0; i < 3; ++i)
        panel->_availabilityLabelsByType.push_back(
            {types[i].second, AvailabilityRow(view->transform(), types[i].first, -70.0f - 130 * i)});
    // Each entry ties a caption to the panel member it runs; the caption also names the button
    // object. A new entry needs the loop bound below raised as well.
    const struct {
        const char* caption;
        void (QuillaryDebugPanel::*action)();
    } tests[] = {{"SHOW INTERSTITIAL", &QuillaryDebugPanel::ShowInterstitial},
                 {"SHOW REWARDED", &QuillaryDebugPanel::ShowRewarded},
                 {"LOAD BANNER", &QuillaryDebugPanel::LoadBanner},
                 {"SHOW BANNER", &QuillaryDebugPanel::DisplayBanner},
                 {"HIDE BANNER", &QuillaryDebugPanel::HiddeBanner},
                 {"DESTROY BANNER", &QuillaryDebugPanel::DestroyBanner}};
    // Fills two columns row by row: even entries go left, odd ones right, and i / 2 picks the row.
    // For i = 3, "SHOW BANNER", x is 240 and y is -520 - 150 = -670.
    for (int i = 0; i < 6; ++i)
        Bind(dev::Button(view->transform(), tests[i].caption, {0.5f, 1},
                         {i % 2 == 0 ? -240.0f : 240.0f, -520.0f - 150 * (i / 2)}, {440, 120}, tests[i].caption),
             panel, tests[i].action);
}

// A settings page: one row per setter, in a grid whose cells the grid component sizes when it starts.
using TextSetter = void (DebugInfo::*)(engine::ui::Text*);
using BoolSetter = void (DebugInfo::*)(BoolData*);
// A row uses one of the two setters. BuildSettingsView tests text first, so a row with both set
// becomes a text row, and a row without text must supply flag, since that is the setter its
// handler will call.
struct SettingRow {
    const char* title;
    TextSetter text = nullptr;
    BoolSetter flag = nullptr;
};

// The rows are read only while this runs. The handlers outlive the vector the caller passes in, so
// they copy the setter out of the row and keep no reference to it.
void BuildSettingsView(Transform* panelTransform, const std::string& name, const std::vector<SettingRow>& rows) {
    engine::GameObject* view = View(panelTransform, name);
    auto* grid = view->AddComponent<engine::ui::GridLayoutGroup>();
    // One cell per line puts the rows in a single column, in the order of the list.
    grid->constraintCount = 1;
    auto* cells = view->AddComponent<GridLayoutComponent>();
    cells->_rectTransform = view->GetComponent<engine::ui::RectTransform>();
    for (const SettingRow& setting : rows) {
        // Every row is created at the same zero position, because the grid on the view places
        // them.
        engine::GameObject* row =
            dev::Box(view->transform(), setting.title, {0, 1}, {0, 0}, {kViewWidth, 150}, &dev::kRow);
        dev::Text(row->transform(), "Title", {0, 35}, {900, 60}, setting.title, 32);
        auto* info = row->AddComponent<DebugInfo>();
        // The event belongs to the same component whose setter it calls, so raising it makes this
        // row fill its own text or switch. The Ref is checked first, as in Bind.
        const engine::Ref<DebugInfo> infoRef = info;
        if (setting.text) {
            info->_text = dev::Text(row->transform(), "Value", {0, -30}, {900, 60}, "", 36);
            info->SetTextEvent.Add([infoRef, setter = setting.text](engine::ui::Text* text) {
                if (infoRef) ((*infoRef).*setter)(text);
            });
        } else {
            engine::GameObject* marker = dev::Box(row->transform(), "Switch", {0.5f, 0.5f}, {0, -30}, {300, 60});
            auto* data = marker->AddComponent<BoolData>();
            const Color off{0.8f, 0.25f, 0.25f, 1}, on{0.25f, 0.75f, 0.35f, 1};
            // Index 0 is the off box and index 1 the on box, an order BoolData has to share. Both
            // have the same place and size, so the later one, On, covers Off while both are
            // active.
            data->_buttons[0] = dev::Box(marker->transform(), "Off", {0.5f, 0.5f}, {0, 0}, {300, 60}, &off);
            dev::Text(data->_buttons[0]->transform(), "Caption", {0, 0}, {300, 60}, "OFF", 32);
            data->_buttons[1] = dev::Box(marker->transform(), "On", {0.5f, 0.5f}, {0, 0}, {300, 60}, &on);
            dev::Text(data->_buttons[1]->transform(), "Caption", {0, 0}, {300, 60}, "ON", 32);
            info->_data = data;
            info->SetBoolEvent.Add([infoRef, setter = setting.flag](BoolData* flag) {
                if (infoRef) ((*infoRef).*setter)(flag);
            });
        }
    }
}

void BuildConsoleView(Transform* panelTransform) {
    engine::GameObject* view = View(panelTransform, "Console");
    // The log is 1360 high and raised by 80 in a view 1560 high, which leaves 180 free at the
    // bottom for the clean button.
    engine::ui::Text* text = dev::Text(view->transform(), "Log", {0, 80}, {kViewWidth - 40, kViewHeight - 200}, "", 30);
    auto* console = text->gameObject()->AddComponent<QuillaryConsole>();
    const engine::Ref<QuillaryConsole> consoleRef = console;
    // Bind accepts only members of the panel, so this button captures its own Ref to the console.
    dev::Button(view->transform(), "Clean", {0.5f, 0}, {0, 80}, {400, 110}, "CLEAN")->onClick.Add([consoleRef] {
        if (consoleRef) consoleRef->CleanConsole();
    });
}

void BuildInfoView(Transform* panelTransform, QuillaryDebugPanel* panel) {
    engine::GameObject* view = View(panelTransform, "Info");
    dev::Text(view->transform(), "FpsTitle", {-200, 650}, {400, 80}, "FPS", 44);
    dev::Text(view->transform(), "Fps", {200, 650}, {400, 80}, "0", 44)->gameObject()->AddComponent<FpsCounter>();
    dev::Text(view->transform(), "AppVersion", {0, 450}, {900, 140}, "", 40)
        ->gameObject()->AddComponent<AppVersionComponent>();
    dev::Text(view->transform(), "SdkVersion", {0, 280}, {900, 140}, "", 40)
        ->gameObject()->AddComponent<SdkVersionComponent>();
    dev::Text(view->transform(), "EngineVersion", {0, 110}, {900, 140}, "", 40)
        ->gameObject()->AddComponent<EngineVersionComponent>();
    // This button runs ResetSaves; the separate ConfirmResetSaves is bound to the "DELETE" button
    // in the dialog below.
    Bind(dev::Button(view->transform(), "ResetSaves", {0.5f, 0}, {0, 260}, {500, 120}, "RESET SAVES"), panel,
         &QuillaryDebugPanel::ResetSaves);

    const Color warning{0.45f, 0.08f, 0.08f, 0.97f};
    // Created after the rest of the view, so as the last sibling it draws over the texts and the
    // reset button.
    engine::GameObject* confirm = dev::Box(view->transform(), "ResetConfirmation", {0.5f, 0.5f}, {0, -100},
                                           {900, 520}, &warning);
    dev::Text(confirm->transform(), "Question", {0, 120}, {860, 200},
              "Delete every save and quit the game?", 42);
    Bind(dev::Button(confirm->transform(), "Yes", {0.5f, 0.5f}, {-200, -120}, {340, 120}, "DELETE"), panel,
         &QuillaryDebugPanel::ConfirmResetSaves);
    Bind(dev::Button(confirm->transform(), "No", {0.5f, 0.5f}, {200, -120}, {340, 120}, "KEEP"), panel,
         &QuillaryDebugPanel::CancelResetSaves);
    // Hidden from the start, so opening the Info tab does not bring up the question. The panel
    // keeps the object in _resetConfirmation to reach it later.
    confirm->SetActive(false);
    panel->_resetConfirmation = confirm;
}

void BuildDebugPanel(engine::GameObject& root) {
    root.AddComponent<engine::ui::Canvas>()->sortingOrder = kOverlayOrder + 1;
    root.AddComponent<engine::ui::RectTransform>();
    const Color shade{0, 0, 0, 0.6f};
    // Far larger than the 1000 by 1860 panel, so the dimming runs well past its edges. The panel
    // is a child of the shade.
    engine::GameObject* back = dev::Box(root.transform(), "Shade", {0.5f, 0.5f}, {0, 0}, {4000, 4000}, &shade);
    engine::GameObject* panelObject = dev::Box(back->transform(), "Panel", {0.5f, 0.5f}, {0, 0}, {1000, 1860},
                                               &dev::kPanel);
    Transform* panelTransform = panelObject->transform();
    // On the instance's root, so closing takes the canvas and its shade too.
    auto* panel = root.AddComponent<QuillaryDebugPanel>();

    // The order of these build calls sets the tab indices: Ads 0, Switches 1, Ids 2, Keys 3,
    // Console 4, Info 5. Moving or adding one means changing the captions below to match.
    BuildAdsView(panelTransform, panel);
    BuildSettingsView(panelTransform, "Switches",
                      {{"Privacy policy", nullptr, &DebugInfo::PrivacyPolicy},
                       {"AppMetrica", nullptr, &DebugInfo::AppMetricaEnabled},
                       {"Firebase", nullptr, &DebugInfo::FirebaseEnabled},
                       {"IronSource", nullptr, &DebugInfo::IronSourceEnabled},
                       {"AdMob", nullptr, &DebugInfo::AdMobEnabled},
                       {"AppsFlyer", nullptr, &DebugInfo::AppsFlyerEnabled}});
    BuildSettingsView(panelTransform, "Ids",
                      {{"Facebook app id", &DebugInfo::FacebookAppId},
                       {"iOS app id", &DebugInfo::iOSAppId},
                       {"AdMob iOS app id", &DebugInfo::AdMobiOSAppKey},
                       {"AdMob Android app id", &DebugInfo::AdMobAndroidAppKey}});
    BuildSettingsView(panelTransform, "Keys",
                      {{"Facebook client token", &DebugInfo::FacebookClientToken},
                       {"AppMetrica API key", &DebugInfo::AppMetricaApiKey},
                       {"GameAnalytics iOS game key", &DebugInfo::iOSGAGameKey},
                       {"GameAnalytics iOS secret key", &DebugInfo::iOSGASecretKey},
                       {"GameAnalytics Android game key", &DebugInfo::AndroidGAGameKey},
                       {"GameAnalytics Android secret key", &DebugInfo::AndroidGASecretKey},
                       {"IronSource iOS app key", &DebugInfo::IronSourceiOSAppKey},
                       {"IronSource Android app key", &DebugInfo::IronSourceAndroidAppKey},
                       {"AppsFlyer dev key", &DebugInfo::AppsFlyerDevKey},
                       {"AppsFlyer Android dev key", &DebugInfo::AppsFlyerAndroidDevKey}});
    BuildConsoleView(panelTransform);
    BuildInfoView(panelTransform, panel);
    // Starts at 1, so Ads stays visible as the first page.
    for (int i = 1; i < panelTransform->childCount(); ++i) panelTransform->GetChild(i)->gameObject()->SetActive(false);
    // Must run before the tab row and the close button are added. They are children of the same
    // panel, so collecting later would put them in the list of views as entries 6 and 7.
    for (int i = 0; i < panelTransform->childCount(); ++i) panel->_panels.push_back(panelTransform->GetChild(i)->gameObject());

    // The tabs along the top, and the close button.
    engine::GameObject* tabsObject = dev::Box(panelTransform, "Tabs", {0.5f, 1}, {-50, -70}, {900, 100});
    auto* tabs = tabsObject->AddComponent<ButtonsComponent>();
    tabs->_images = {"", "tab-selected"};
    // Caption i opens view i, so this order has to match that of the build calls above.
    const char* captions[] = {"ADS", "SWITCH", "IDS", "KEYS", "LOG", "INFO"};
    for (int i = 0; i < 6; ++i) {
        // Six steps of 150 fill the 900 of the row: x runs from 75 to 825, and a width of 144
        // leaves 6 between neighbours.
        engine::ui::Button* tab =
            dev::Button(tabsObject->transform(), captions[i], {0, 0.5f}, {75.0f + 150 * i, 0}, {144, 90}, captions[i], 28);
        tabs->_buttons.push_back(tab);
        const engine::Ref<QuillaryDebugPanel> ref = panel;
        // The index is captured by value, so each tab keeps its own number after the loop has
        // moved on.
        tab->onClick.Add([ref, i] {
            if (ref) ref->OpenView(i);
        });
    }
    Bind(dev::Button(panelTransform, "Close", {1, 1}, {-55, -70}, {90, 90}, "X", 44), panel,
         &QuillaryDebugPanel::ClosePanel);
}

}  // namespace

// Looks the panel template up by name and creates it only when it is absent, so a repeated call
// reuses it. Each call still creates another button root.
void BuildSdkDebugOverlay() {
    auto* panelTemplate = engine::Resources::Load<engine::Template>("QuillaryDebugPanel");
    if (!panelTemplate)
        panelTemplate = engine::Resources::Create<engine::Template>("QuillaryDebugPanel", "QuillaryDebugPanel",
                                                                   BuildDebugPanel);

    // Created inactive and switched on only at the end, so the widget has its template, rect and
    // default position before its object becomes active.
    engine::GameObject* root = engine::GameObject::Create("QuillaryDebug", nullptr, false);
    root->AddComponent<engine::ui::Canvas>()->sortingOrder = kOverlayOrder;
    root->AddComponent<engine::ui::RectTransform>();
    engine::ui::Button* button =
        dev::Button(root->transform(), "DebugButton", {0, 0}, {0, 0}, {130, 130}, "SDK", 40);
    auto* widget = button->gameObject()->AddComponent<DebugWidget>();
    // The widget receives the template, not a finished panel; this function puts only the button
    // into the scene.
    widget->_debugPanel = panelTemplate;
    widget->_panel = button->gameObject()->GetComponent<engine::ui::RectTransform>();
    widget->_defaultPosition = {990, 760, 0};
    root->SetActive(true);
}

}  // namespace content
