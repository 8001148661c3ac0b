// The interface scene as the editor laid it out on a 1080 x 1920 canvas: coins, income and level at the top
// with the build progress bar, the three shop buttons and the backstage badge at the bottom, the loading
// panel with its bar, the black cover between levels and the win and lose panels; and every listener of the
// channels these components serve.
#include <string>

#include "content/Content.h"
#include "content/GameAssets.h"
#include "content/Tutorial.h"
#include "core/BuildingHouseObserver.h"
#include "core/BuildingObserver.h"
#include "core/FloatArithmeticBalancer.h"
#include "core/GameEventListener.h"
#include "core/TutorialObserver.h"
#include "core/WorkersContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/HireBackstageCounter.h"
#include "interface/HireButton.h"
#include "interface/LoosePanel.h"
#include "interface/Panel.h"
#include "interface/PanelsManager.h"
#include "interface/PlayerStatsManager.h"
#include "interface/ProgressBar.h"
#include "interface/SpeedButton.h"
#include "interface/SpotButton.h"
#include "interface/UpgradePanel.h"
#include "interface/WinPanel.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector2;
using Game::Scripts::Runtime::BalanceSystem::FloatArithmeticBalancer;
using Game::Scripts::Runtime::UI::Upgrade_Panel::HireBackstageCounter;
using Game::Scripts::Runtime::UI::Upgrade_Panel::UpgradeButton;

const Color kPanelColor{0.12f, 0.14f, 0.18f, 0.85f};
const Color kButtonColor{0.98f, 0.75f, 0.18f, 1.0f};
const Color kGaugeBack{0.2f, 0.22f, 0.26f, 1.0f};
const Color kGaugeFill{0.36f, 0.8f, 0.4f, 1.0f};

// An element anchored at a point of its parent (0..1 each way), its pivot at its centre.
engine::GameObject* Element(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 at,
                            Vector2 size) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->anchorMin = rect->anchorMax = anchor;
    rect->anchoredPosition = at;
    rect->sizeDelta = size;
    return object;
}

// An element that covers its parent.
engine::GameObject* Cover(engine::Transform* parent, const std::string& name) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    rect->anchorMin = {0, 0};
    rect->anchorMax = {1, 1};
    rect->sizeDelta = {0, 0};
    return object;
}

engine::ui::Text* Label(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 at,
                        Vector2 size, const std::string& text, int fontSize) {
    auto* label = Element(parent, name, anchor, at, size)->AddComponent<engine::ui::Text>();
    label->SetText(text);
    label->fontSize = fontSize;
    return label;
}

engine::ui::Image* Paint(engine::GameObject* object, const Color& color, bool takesPresses = true) {
    auto* image = object->AddComponent<engine::ui::Image>();
    image->color = color;
    image->raycastTarget = takesPresses;
    return image;
}

GameEventListener* Listen(engine::Transform* parent, const char* channel) {
    auto* listener =
        engine::GameObject::Create(std::string("On") + channel, parent)->AddComponent<GameEventListener>();
    listener->gameEvent = Channel(channel);
    return listener;
}

FloatArithmeticBalancer* Curve(const char* name) {
    return engine::Resources::Load<FloatArithmeticBalancer>(name);
}

// One shop button: its face, caption, price and "$" icon; the click buys.
template <class B>
B* ShopButton(engine::Transform* panel, const std::string& name, float x, const char* caption) {
    engine::GameObject* object = Element(panel, name, {0.5f, 0.5f}, {x, 0}, {300, 220});
    Paint(object, kButtonColor);
    auto* shop = object->AddComponent<B>();
    shop->_button = object->AddComponent<engine::ui::Button>();
    Label(object->transform(), "Caption", {0.5f, 1}, {0, -50}, {280, 60}, caption, 40);
    shop->_text = Label(object->transform(), "Price", {0.5f, 0}, {20, 60}, {200, 70}, "", 48);
    Label(object->transform(), "Dollar", {0.5f, 0}, {-70, 60}, {50, 70}, "$", 48);
    B* raw = shop;
    shop->_button->onClick.Add([raw] { raw->Buy(); });
    return shop;
}

}  // namespace

void BuildUiScene(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create("Canvas", nullptr, false);
    root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::RectTransform>();
    engine::Transform* canvas = root->transform();
    engine::GameObject::Create("EventSystem", canvas)->AddComponent<engine::ui::EventSystem>();

    // Heads-up texts.
    engine::GameObject* hud = Cover(canvas, "Hud");
    auto* stats = hud->AddComponent<PlayerStatsManager>();
    stats->_buildingObserver = BuildingModule();
    stats->CoinsText = Label(hud->transform(), "Coins", {0, 1}, {260, -90}, {400, 90}, "0", 64);
    Label(hud->transform(), "CoinsIcon", {0, 1}, {50, -90}, {60, 90}, "$", 64);
    stats->_incomeBar = Label(hud->transform(), "Income", {0, 1}, {260, -170}, {400, 60}, "0$/sec.", 36);
    engine::ui::Text* level = Label(hud->transform(), "Level", {0.5f, 1}, {0, -90}, {400, 80}, "LEVEL 1", 56);

    // The build progress bar under the level.
    engine::GameObject* gauge = Element(hud->transform(), "ProgressBar", {0.5f, 1}, {0, -250}, {600, 50});
    Paint(gauge, kGaugeBack, false);
    auto* bar = gauge->AddComponent<ProgressBar>();
    bar->_houseObserver = HouseProgressModule();
    bar->Fill = Paint(Cover(gauge->transform(), "Fill"), kGaugeFill, false);
    bar->Fill->type = engine::ui::ImageType::Filled;
    bar->PercentageText = Label(gauge->transform(), "Percentage", {0.5f, 0.5f}, {0, 0}, {200, 50}, "0%", 36);

    // The shop.
    engine::GameObject* shopObject = Element(canvas, "UpgradePanel", {0.5f, 0}, {0, 180}, {1040, 280});
    Paint(shopObject, kPanelColor, false);
    auto* shop = shopObject->AddComponent<UpgradePanel>();
    shop->_onMoneyCountChanged = Channel(channels::kMoneyCountChanged);
    auto* hire = ShopButton<HireButton>(shopObject->transform(), "HireButton", -340, "HIRE");
    hire->_priceBalancer = Curve("HirePrice");
    hire->_onHireButtonTap = Channel(channels::kHireButtonTap);
    hire->_upgradePanel = shop;
    hire->_dollarTransform =
        hire->transform()->Find("Dollar")->gameObject()->GetComponent<engine::ui::RectTransform>();
    hire->_tutorialObserver = TutorialModule();
    auto* speed = ShopButton<SpeedButton>(shopObject->transform(), "SpeedButton", 0, "SPEED");
    speed->_priceBalancer = Curve("SpeedPrice");
    speed->_onSpeedButtonTap = Channel(channels::kSpeedButtonTap);
    speed->_speedAdjustmentBalancer = Curve("SpeedAdjustment");
    speed->_incomeSpeedAdjustmentBalancer = Curve("IncomeSpeedAdjustment");
    speed->_onIncomeSpeedhanged = Channel(channels::kIncomeSpeedChanged);
    speed->_dollarTransform =
        speed->transform()->Find("Dollar")->gameObject()->GetComponent<engine::ui::RectTransform>();
    auto* spot = ShopButton<SpotButton>(shopObject->transform(), "SpotButton", 340, "SPOT");
    spot->_priceBalancer = Curve("SpotPrice");
    spot->_onSpotButtonTap = Channel(channels::kSpotButtonTap);
    spot->_upgradePanel = shop;
    spot->_dollarTransform =
        spot->transform()->Find("Dollar")->gameObject()->GetComponent<engine::ui::RectTransform>();
    shop->_upgradeButtons = {hire, speed, spot};

    // The backstage badge on the hire button's corner.
    engine::GameObject* badgeObject =
        Element(hire->transform(), "BackstageCounter", {1, 1}, {-20, -20}, {90, 60});
    Paint(badgeObject, Color(0.85f, 0.2f, 0.2f, 1.0f), false);
    badgeObject->AddComponent<engine::ui::CanvasGroup>()->alpha = 0;
    auto* badge = badgeObject->AddComponent<HireBackstageCounter>();
    badge->_workersContainer = RosterModule();
    badge->_canvasGroup = badgeObject->GetComponent<engine::ui::CanvasGroup>();
    badge->_counter = Label(badgeObject->transform(), "Count", {0.5f, 0.5f}, {0, 0}, {90, 60}, "+0", 36);

    BuildTutorial(canvas, hire->gameObject());

    // The win panel, shown by the level end; its own level label shows the level too.
    engine::GameObject* winObject = Cover(canvas, "WinPanel");
    Paint(winObject, Color(0, 0, 0, 0.5f), false);
    auto* win = winObject->AddComponent<WinPanel>();
    win->_winPanelText = Label(winObject->transform(), "Text", {0.5f, 0.5f}, {0, 200}, {900, 120}, "", 72);
    engine::ui::Text* winLevel =
        Label(winObject->transform(), "Level", {0.5f, 0.5f}, {0, 60}, {600, 80}, "", 48);
    winObject->SetActive(false);
    // Nothing in the game loses a level; the panel is there as the editor had it.
    engine::GameObject* loseObject = Cover(canvas, "LoosePanel");
    Paint(loseObject, Color(0, 0, 0, 0.5f), false);
    loseObject->AddComponent<LoosePanel>()->_loosePanelText =
        Label(loseObject->transform(), "Text", {0.5f, 0.5f}, {0, 200}, {900, 120}, "", 72);
    loseObject->SetActive(false);
    stats->_levelTexts = {level, winLevel};

    // The black cover between levels, then the loading panel with the loading bar above everything.
    engine::GameObject* coverObject = Cover(canvas, "EndBackground");
    engine::ui::Image* endBackground = Paint(coverObject, Color(0, 0, 0, 0));
    coverObject->SetActive(false);
    engine::GameObject* loadingObject = Cover(canvas, "LoadingPanel");
    Paint(loadingObject, Color(0.08f, 0.09f, 0.12f, 1.0f));
    Label(loadingObject->transform(), "Title", {0.5f, 0.5f}, {0, 200}, {800, 120}, "LOADING", 72);
    engine::GameObject* loadingGauge =
        Element(loadingObject->transform(), "LoadingBar", {0.5f, 0.5f}, {0, 0}, {700, 50});
    Paint(loadingGauge, kGaugeBack, false);
    engine::ui::Image* loadingFill = Paint(Cover(loadingGauge->transform(), "Fill"), kGaugeFill, false);
    loadingFill->type = engine::ui::ImageType::Filled;
    loadingFill->fillAmount = 0;

    engine::GameObject* panelsObject = engine::GameObject::Create("PanelsManager", canvas);
    auto* panels = panelsObject->AddComponent<PanelsManager>();
    panels->_loadingPanel = loadingObject->AddComponent<Panel>();
    panels->Buttons = {hire->gameObject(), speed->gameObject(), spot->gameObject()};
    panels->EndBackground = endBackground;
    panels->_barImage = loadingFill;
    panels->_onLevelStartReload = Channel(channels::kLevelStartReload);
    panels->_playerStatsManager = stats;
    panels->_upgradePanel = shop;

    // The channels this scene's components serve.
    engine::GameObject* listeners = engine::GameObject::Create("UiListeners", canvas);
    const engine::Ref<PlayerStatsManager> statsRef = stats;
    const engine::Ref<UpgradePanel> shopRef = shop;
    const engine::Ref<PanelsManager> panelsRef = panels;
    const engine::Ref<ProgressBar> barRef = bar;
    const engine::Ref<engine::GameObject> winRef = winObject;
    // Coins changed: the label counts and the buttons light up or go dark as the coins arrive.
    for (const char* channel :
         {channels::kMoneyCountChanged, channels::kPopUpMoneyCountChange, channels::kCheatMoneyCountChange})
        Listen(listeners->transform(), channel)->response.Add([statsRef, shopRef] {
            if (statsRef) statsRef->SetCoinsCountText();
            if (shopRef) shopRef->CheckPrices();
        });
    Listen(listeners->transform(), channels::kSceneLoaded)->response.Add([panelsRef, barRef, winRef] {
        if (winRef) winRef->SetActive(false);
        if (barRef) barRef->UpdateBar();
        if (panelsRef) panelsRef->CloseLoadingPanel();
    });
    Listen(listeners->transform(), channels::kLevelEnded)->response.Add([barRef, winRef] {
        if (barRef) barRef->FinalChange();
        if (!winRef) return;
        winRef->SetActive(true);
        if (auto* text = winRef->GetComponent<WinPanel>()) text->SetWinText();
    });
    Listen(listeners->transform(), channels::kLoadNextLevel)->response.Add([panelsRef] {
        if (panelsRef) panelsRef->RestartLevel();
    });

    BuildDeveloperTools(canvas);
    root->SetActive(true);
}

}  // namespace content
