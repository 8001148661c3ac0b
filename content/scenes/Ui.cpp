// The interface scene as the editor laid it out on a 1080 x 1920 canvas: coins, income and level at the top
// with the build progress bar, the three shop buttons and the backstage badge at the bottom, all inside the
// screen's safe area; the loading panel with its bar, the black cover between levels and the win and lose
// panels; and every listener of the channels these components serve. Buttons, gauges, panels and coins are
// the window's generated pictures, named by their images' sprites.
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
#include "engine/input/Screen.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/AlphaLerp.h"
#include "interface/HireBackstageCounter.h"
#include "interface/HireButton.h"
#include "interface/LoosePanel.h"
#include "interface/Panel.h"
#include "interface/PanelsManager.h"
#include "interface/PlayerStatsManager.h"
#include "interface/ProgressBar.h"
#include "interface/PunchScale.h"
#include "interface/SafeAreaFitter.h"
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

const Color kPanelColor{0.13f, 0.17f, 0.3f, 0.82f};
const Color kChipColor{0.1f, 0.13f, 0.24f, 0.55f};
const Color kGaugeBack{0.12f, 0.15f, 0.27f, 0.9f};
const Color kGaugeFill{0.42f, 0.86f, 0.3f, 1.0f};
// One colour a purchase: hire green, speed blue, spot orange.
const Color kHireColor{0.3f, 0.78f, 0.3f, 1.0f};
const Color kSpeedColor{0.22f, 0.6f, 0.95f, 1.0f};
const Color kSpotColor{0.98f, 0.6f, 0.16f, 1.0f};

// The window's generated pictures (engine/backend/sdl_gl/UiShapes.h).
constexpr char kRounded[] = "Rounded";
constexpr char kPill[] = "Pill";
constexpr char kButtonFace[] = "Button";
constexpr char kCoin[] = "Coin";

// How far a punched element swells and how long it takes to settle.
const engine::Vector3 kPunch{0.18f, 0.18f, 0.0f};
constexpr float kPunchSeconds = 0.3f;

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

engine::ui::Image* Paint(engine::GameObject* object, const Color& color, bool takesPresses = true,
                         const char* sprite = "") {
    auto* image = object->AddComponent<engine::ui::Image>();
    image->color = color;
    image->raycastTarget = takesPresses;
    image->sprite = sprite;
    return image;
}

engine::GameObject* CoinIcon(engine::Transform* parent, const std::string& name, Vector2 anchor, Vector2 at,
                             float size) {
    engine::GameObject* coin = Element(parent, name, anchor, at, {size, size});
    Paint(coin, Color::white, false, kCoin);
    return coin;
}

// Swells its object and springs back each time Punch is called; content binds that to an event.
PunchScale* Punchable(engine::GameObject* object) {
    auto* punch = object->AddComponent<PunchScale>();
    punch->_objectsToPunch = {object->transform()};
    punch->punch = kPunch;
    punch->duration = kPunchSeconds;
    punch->vibrato = 4;
    punch->_onStart = false;
    return punch;
}

// A punch that lands while the last one still swings would take the swollen size for its rest and keep
// it: the last one is finished first.
void PunchAgain(PunchScale* punch) {
    engine::Tweens::Kill(punch->transform(), true);
    punch->Punch();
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

// One shop button: its face, caption, price and coin icon (the "$" icon the price moves); the click buys
// and punches the button.
template <class B>
B* ShopButton(engine::Transform* panel, const std::string& name, Vector2 at, const char* caption,
              const Color& color) {
    engine::GameObject* object = Element(panel, name, {0.5f, 0.5f}, at, {310, 230});
    Paint(object, color, true, kButtonFace);
    auto* shop = object->AddComponent<B>();
    shop->_button = object->AddComponent<engine::ui::Button>();
    Label(object->transform(), "Caption", {0.5f, 1}, {0, -60}, {290, 70}, caption, 46);
    shop->_text = Label(object->transform(), "Price", {0.5f, 0}, {20, 72}, {200, 70}, "", 50);
    CoinIcon(object->transform(), "Dollar", {0.5f, 0}, {-70, 72}, 58);
    B* raw = shop;
    PunchScale* punch = Punchable(object);
    shop->_button->onClick.Add([raw, punch] {
        raw->Buy();
        PunchAgain(punch);
    });
    return shop;
}

}  // namespace

void BuildUiScene(engine::Scene&) {
    engine::GameObject* root = engine::GameObject::Create("Canvas", nullptr, false);
    root->AddComponent<engine::ui::Canvas>();
    root->AddComponent<engine::ui::RectTransform>();
    engine::Transform* canvas = root->transform();
    engine::GameObject::Create("EventSystem", canvas)->AddComponent<engine::ui::EventSystem>();

    // What the player plays with stays clear of notches and rounded corners.
    engine::GameObject* safeObject = Cover(canvas, "SafeArea");
    auto* fitter = safeObject->AddComponent<marrowick::Runtime::UI::SafeAreaFitter>();
    fitter->m_target = safeObject->GetComponent<engine::ui::RectTransform>();
    engine::Transform* safe = safeObject->transform();

    // Heads-up texts: the coins on a chip with their coin, the income under it, the level on the right.
    engine::GameObject* hud = Cover(safe, "Hud");
    auto* stats = hud->AddComponent<PlayerStatsManager>();
    stats->SetVisualOnly(true);  // its steps only rewrite the income label
    stats->_buildingObserver = BuildingModule();
    Paint(Element(hud->transform(), "CoinsChip", {0, 1}, {230, -85}, {400, 104}), kChipColor, false, kPill);
    stats->CoinsText = Label(hud->transform(), "Coins", {0, 1}, {290, -85}, {300, 90}, "0", 64);
    stats->CoinsText->alignment = engine::ui::TextAnchor::MiddleLeft;
    engine::GameObject* coinsIcon = CoinIcon(hud->transform(), "CoinsIcon", {0, 1}, {86, -85}, 84);
    PunchScale* coinsPunch = Punchable(coinsIcon);
    // The income's coin stands a gap left of where its text starts, so it never covers the first digit.
    stats->_incomeBar = Label(hud->transform(), "Income", {0, 1}, {310, -172}, {300, 56}, "0$/sec.", 38);
    stats->_incomeBar->alignment = engine::ui::TextAnchor::MiddleLeft;
    CoinIcon(hud->transform(), "IncomeIcon", {0, 1}, {112, -172}, 46);
    engine::ui::Text* level = Label(hud->transform(), "Level", {1, 1}, {-210, -85}, {380, 90}, "LEVEL 1", 60);

    // The build progress bar under them, its percentage inside.
    engine::GameObject* gauge = Element(hud->transform(), "ProgressBar", {0.5f, 1}, {0, -262}, {640, 64});
    Paint(gauge, kGaugeBack, false, kPill);
    auto* bar = gauge->AddComponent<ProgressBar>();
    bar->SetVisualOnly(true);
    bar->_houseObserver = HouseProgressModule();
    engine::GameObject* fillObject = Cover(gauge->transform(), "Fill");
    fillObject->GetComponent<engine::ui::RectTransform>()->sizeDelta = {-12, -12};  // a rim of track round it
    bar->Fill = Paint(fillObject, kGaugeFill, false, kPill);
    bar->Fill->type = engine::ui::ImageType::Filled;
    bar->PercentageText = Label(gauge->transform(), "Percentage", {0.5f, 0.5f}, {0, 0}, {200, 64}, "0%", 40);

    // The shop: a row along the bottom, or on a screen wider than tall a column down the right side, so
    // the field keeps the middle of the screen.
    const bool landscape = engine::Screen::width() > engine::Screen::height();
    engine::GameObject* shopObject = landscape
                                         ? Element(safe, "UpgradePanel", {1, 0.5f}, {-205, -70}, {370, 800})
                                         : Element(safe, "UpgradePanel", {0.5f, 0}, {0, 175}, {1040, 290});
    auto slot = [landscape](int i) {
        return landscape ? Vector2(0, 250.0f - 250.0f * float(i)) : Vector2(340.0f * float(i - 1), 0);
    };
    Paint(shopObject, kPanelColor, false, kRounded);
    auto* shop = shopObject->AddComponent<UpgradePanel>();
    shop->_onMoneyCountChanged = Channel(channels::kMoneyCountChanged);
    auto* hire = ShopButton<HireButton>(shopObject->transform(), "HireButton", slot(0), "HIRE", kHireColor);
    hire->_priceBalancer = Curve("HirePrice");
    hire->_onHireButtonTap = Channel(channels::kHireButtonTap);
    hire->_upgradePanel = shop;
    hire->_dollarTransform =
        hire->transform()->Find("Dollar")->gameObject()->GetComponent<engine::ui::RectTransform>();
    hire->_tutorialObserver = TutorialModule();
    auto* speed =
        ShopButton<SpeedButton>(shopObject->transform(), "SpeedButton", slot(1), "SPEED", kSpeedColor);
    speed->_priceBalancer = Curve("SpeedPrice");
    speed->_onSpeedButtonTap = Channel(channels::kSpeedButtonTap);
    speed->_speedAdjustmentBalancer = Curve("SpeedAdjustment");
    speed->_incomeSpeedAdjustmentBalancer = Curve("IncomeSpeedAdjustment");
    speed->_onIncomeSpeedhanged = Channel(channels::kIncomeSpeedChanged);
    speed->_dollarTransform =
        speed->transform()->Find("Dollar")->gameObject()->GetComponent<engine::ui::RectTransform>();
    auto* spot = ShopButton<SpotButton>(shopObject->transform(), "SpotButton", slot(2), "SPOT", kSpotColor);
    spot->_priceBalancer = Curve("SpotPrice");
    spot->_onSpotButtonTap = Channel(channels::kSpotButtonTap);
    spot->_upgradePanel = shop;
    spot->_dollarTransform =
        spot->transform()->Find("Dollar")->gameObject()->GetComponent<engine::ui::RectTransform>();
    shop->_upgradeButtons = {hire, speed, spot};

    // The backstage badge on the hire button's corner.
    engine::GameObject* badgeObject =
        Element(hire->transform(), "BackstageCounter", {1, 1}, {-14, -10}, {96, 64});
    Paint(badgeObject, Color(0.92f, 0.22f, 0.24f, 1.0f), false, kPill);
    badgeObject->AddComponent<engine::ui::CanvasGroup>()->alpha = 0;
    auto* badge = badgeObject->AddComponent<HireBackstageCounter>();
    badge->_workersContainer = RosterModule();
    badge->_canvasGroup = badgeObject->GetComponent<engine::ui::CanvasGroup>();
    badge->_counter = Label(badgeObject->transform(), "Count", {0.5f, 0.5f}, {0, 0}, {96, 64}, "+0", 38);

    BuildTutorial(safe, hire->gameObject());

    // The win panel, shown by the level end: a card in the middle that says its line and fades in the first
    // time it shows.
    engine::GameObject* winObject = Cover(canvas, "WinPanel");
    Paint(winObject, Color(0.05f, 0.07f, 0.15f, 0.45f), false);
    winObject->AddComponent<engine::ui::CanvasGroup>();
    winObject->AddComponent<AlphaLerp>();
    auto* win = winObject->AddComponent<WinPanel>();
    engine::GameObject* card = Element(winObject->transform(), "Card", {0.5f, 0.5f}, {0, 120}, {860, 300});
    Paint(card, Color(0.98f, 0.72f, 0.16f, 1.0f), false, kRounded);
    win->_winPanelText = Label(card->transform(), "Text", {0.5f, 0.5f}, {0, 0}, {800, 200}, "", 76);
    win->_winPanelText->color = Color(0.2f, 0.12f, 0.05f, 1.0f);  // dark on the yellow card reads
    winObject->SetActive(false);
    // Nothing in the game loses a level; the panel is there as the editor had it.
    engine::GameObject* loseObject = Cover(canvas, "LoosePanel");
    Paint(loseObject, Color(0, 0, 0, 0.5f), false);
    loseObject->AddComponent<LoosePanel>()->_loosePanelText =
        Label(loseObject->transform(), "Text", {0.5f, 0.5f}, {0, 200}, {900, 120}, "", 72);
    loseObject->SetActive(false);
    stats->_levelTexts = {level};

    // The black cover between levels, then the loading panel with the loading bar above everything.
    engine::GameObject* coverObject = Cover(canvas, "EndBackground");
    engine::ui::Image* endBackground = Paint(coverObject, Color(0, 0, 0, 0));
    coverObject->SetActive(false);
    engine::GameObject* loadingObject = Cover(canvas, "LoadingPanel");
    Paint(loadingObject, Color(0.08f, 0.09f, 0.12f, 1.0f));
    Label(loadingObject->transform(), "Title", {0.5f, 0.5f}, {0, 200}, {800, 120}, "LOADING", 72);
    engine::GameObject* loadingGauge =
        Element(loadingObject->transform(), "LoadingBar", {0.5f, 0.5f}, {0, 0}, {700, 56});
    Paint(loadingGauge, kGaugeBack, false, kPill);
    engine::GameObject* loadingFillObject = Cover(loadingGauge->transform(), "Fill");
    loadingFillObject->GetComponent<engine::ui::RectTransform>()->sizeDelta = {-12, -12};
    engine::ui::Image* loadingFill = Paint(loadingFillObject, kGaugeFill, false, kPill);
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
    // The coin on the chip swells as each income lands.
    const engine::Ref<PunchScale> coinsPunchRef = coinsPunch;
    Listen(listeners->transform(), channels::kPopUpMoneyCountChange)->response.Add([coinsPunchRef] {
        if (coinsPunchRef) PunchAgain(coinsPunchRef.get());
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
