// The upgrade shop: prices from the curves at the purchases made so far, buttons clickable only while the
// coins cover the price, each purchase's effects in their order, the spot cap, the speed adjustments and the
// backstage badge.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/FloatArithmeticBalancer.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "core/TutorialObserver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "interface/HireBackstageCounter.h"
#include "interface/HireButton.h"
#include "interface/SpeedButton.h"
#include "interface/SpotButton.h"
#include "interface/UpgradePanel.h"
#include "tests/game/core/ScopedStaticParameters.h"

namespace Game::test {
namespace {

using Scripts::Runtime::BalanceSystem::FloatArithmeticBalancer;
using Scripts::Runtime::Observers::TutorialObserver;
using Scripts::Runtime::SavingSystem::Saving;
using Scripts::Runtime::UI::Upgrade_Panel::HireBackstageCounter;
using Scripts::Runtime::UI::Upgrade_Panel::UpgradeButton;

// Builds a panel with a hire, a speed and a spot button and records every channel raise in one
// log, so a test can compare the order of a purchase's effects as plain strings. Coins and levels
// live in Saving and are set before BuildShop, which reads them as the shop starts.
class UpgradeShop : public testing::Test {
protected:
    // As the observer host does it once per run.
    UpgradeShop() { static_cast<Scripts::Runtime::Observers::StateObserverModule&>(*tutorial).Init(nullptr); }

    // The tests count on start + n * add after n purchases: start 20 and add 10 give 20, 30, 40.
    FloatArithmeticBalancer* Curve(const std::string& name, float start, float add) {
        auto* curve = engine::Resources::Create<FloatArithmeticBalancer>(name);
        curve->startValue = start;
        curve->addValue = add;
        return curve;
    }

    // A channel whose every raise is logged with the coins and upgrade levels at that moment.
    GameEvent* Channel(const std::string& name) {
        auto* channel = engine::Resources::Create<GameEvent>(name);
        auto* listener = engine::GameObject::Create(name + "Listener")->AddComponent<GameEventListener>();
        listener->gameEvent = channel;
        // The listener was enabled before its channel was set: register by re-enabling.
        listener->SetEnabled(false);
        listener->SetEnabled(true);
        // The values are read inside the raise, so each line tells which effects came before it:
        // "coins 25 hired 1" means the worker was already counted and the coins not yet taken. The
        // name is copied in because the listener outlives this call.
        listener->response.Add([this, name] {
            log.push_back(fmt::format("{} coins {} hired {} speed {} spots {}", name, Saving::CoinsCount(),
                                      Saving::PurchasedWorkers(), Saving::SpeedUpgradeLevel(),
                                      Saving::PurchasedSpots()));
        });
        return channel;
    }

    // Adds one shop button of type B with its clickable part, price text, dollar icon and price
    // curve. The panel object has to exist already, since it becomes the parent; as it is
    // inactive, nothing starts before the caller has finished the wiring.
    template <class B>
    B* Button(const char* name, float start, float add) {
        engine::GameObject* object = engine::GameObject::Create(name, panelObject->transform());
        auto* button = object->AddComponent<B>();
        button->_button = object->AddComponent<engine::ui::Button>();
        button->_text =
            engine::GameObject::Create("Price", object->transform())->AddComponent<engine::ui::Text>();
        // Appended in call order, and BuildShop picks the icons by index, so the order of its
        // Button calls matters.
        dollars.push_back(engine::GameObject::Create("Dollar", object->transform())
                              ->AddComponent<engine::ui::RectTransform>());
        // The x is what the price moves; the y of 12 is there to show that it is left alone.
        dollars.back()->anchoredPosition = {0, 12};
        button->_priceBalancer = Curve(std::string(name) + "Price", start, add);
        return button;
    }

    // The shop as the UI scene wires it; it starts in the first frame.
    void BuildShop(float hireStart = 10, float speedStart = 20, float spotStart = 30) {
        // Created first because the panel takes the channel below. Callers that need certain coins
        // or levels must have saved them by now.
        moneyChanged = Channel("money");
        panelObject = engine::GameObject::Create("UpgradePanel", nullptr, false);
        panel = panelObject->AddComponent<UpgradePanel>();
        panel->_onMoneyCountChanged = moneyChanged;

        hire = Button<HireButton>("Hire", hireStart, 10);
        hire->_onHireButtonTap = Channel("hire");
        hire->_upgradePanel = panel;
        // Index 0 is the hire icon only if the list was empty on entry; a test that builds the
        // shop repeatedly has to clear it each time.
        hire->_dollarTransform = dollars[0];
        // The button gets a plain pointer; the fixture keeps ownership.
        hire->_tutorialObserver = tutorial.get();

        speed = Button<SpeedButton>("Speed", speedStart, 10);
        speed->_onSpeedButtonTap = Channel("speedTap");
        speed->_onIncomeSpeedhanged = Channel("incomeSpeed");
        // At level n the two curves give 0.1 + 0.1n and 0.05 + 0.05n, so level 2 means 0.3 and
        // 0.15.
        speed->_speedAdjustmentBalancer = Curve("SpeedAdjustment", 0.1f, 0.1f);
        speed->_incomeSpeedAdjustmentBalancer = Curve("IncomeSpeedAdjustment", 0.05f, 0.05f);
        speed->_dollarTransform = dollars[1];

        spot = Button<SpotButton>("Spot", spotStart, 10);
        spot->_onSpotButtonTap = Channel("spot");
        spot->_upgradePanel = panel;
        spot->_dollarTransform = dollars[2];

        // Wires each click to Buy and registers the button with the panel, whose price check goes
        // over this list. The pointer is captured by value because the loop variable is gone when
        // the click comes.
        for (UpgradeButton* b : std::vector<UpgradeButton*>{hire, speed, spot}) {
            b->_button->onClick.Add([b] { b->Buy(); });
            panel->_upgradeButtons.push_back(b);
        }
        // Comes after all wiring, so no component wakes with an empty field. The step then runs
        // the first frame, after which texts, clickability and speed adjustments can be read.
        panelObject->SetActive(true);
        rt.Step();
    }

    // This, the preferences and the runtime are built in this order and torn down in reverse, so
    // the runtime and its objects go before the two scopes end.
    ScopedStaticParameters parameters;
    engine::ScopedPrefs prefs;
    engine::Runtime rt;
    std::unique_ptr<TutorialObserver> tutorial = std::make_unique<TutorialObserver>();
    std::vector<std::string> log;
    std::vector<engine::ui::RectTransform*> dollars;
    GameEvent* moneyChanged = nullptr;
    engine::GameObject* panelObject = nullptr;
    UpgradePanel* panel = nullptr;
    HireButton* hire = nullptr;
    SpeedButton* speed = nullptr;
    SpotButton* spot = nullptr;
};

TEST_F(UpgradeShop, AHireChargesAfterRaisingTheHireChannelAndShowsTheNextPrice) {
    // Lies between the prices: it covers the hire at 10 and the speed at 20 but not the spot at
    // 30.
    Saving::SetCoinsCount(25);
    BuildShop();
    EXPECT_EQ(hire->_text->text(), "10");
    EXPECT_TRUE(hire->_button->interactable);
    EXPECT_TRUE(speed->_button->interactable);
    EXPECT_FALSE(spot->_button->interactable) << "30 > 25";

    ASSERT_TRUE(hire->_button->Click());
    // The worker is counted first, the hire channel is raised with the coins still at 25, then the
    // price of 10 is taken and the money channel is raised at 15.
    EXPECT_EQ(log, (std::vector<std::string>{"hire coins 25 hired 1 speed 0 spots 0",
                                             "money coins 15 hired 1 speed 0 spots 0"}));
    EXPECT_EQ(hire->_text->text(), "20");
    EXPECT_FALSE(hire->_button->interactable) << "the next price, 20, is above 15";
    EXPECT_FALSE(speed->_button->interactable) << "the panel re-checks every button: 20 > 15";
    EXPECT_EQ(Saving::TutorialStage(), 1) << "the hiring stage completes";
}

TEST_F(UpgradeShop, ExactCoinsBuyToZeroAndALaggingButtonGrantsNothing) {
    // Equal to the first hire price, so this checks that a price equal to the coins is affordable.
    Saving::SetCoinsCount(10);
    BuildShop();
    ASSERT_TRUE(hire->_button->Click());
    EXPECT_EQ(Saving::CoinsCount(), 0.0f);
    EXPECT_EQ(Saving::TutorialStage(), 1);

    // The state lags: the button still reads interactable while the coins no longer cover the price.
    log.clear();
    // Forces the stale state by hand so that the clicks get through to Buy, which has to check the
    // coins for itself.
    hire->_button->interactable = true;
    speed->_button->interactable = true;
    spot->_button->interactable = true;
    for (UpgradeButton* b : std::vector<UpgradeButton*>{hire, speed, spot}) b->_button->Click();
    // Empty also means no money raise, so a refused purchase does not even charge zero.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(Saving::PurchasedWorkers(), 1);
    EXPECT_EQ(Saving::SpeedUpgradeLevel(), 0);
    EXPECT_EQ(Saving::PurchasedSpots(), 0);
    EXPECT_EQ(Saving::TutorialStage(), 1) << "no second stage completes on an unpaid hire";
}

TEST_F(UpgradeShop, ASpeedPurchaseChargesTheShownPriceAndAppliesTheNewLevel) {
    Saving::SetCoinsCount(100);
    // Saved before the shop is built, since the stored level is picked up when the button starts.
    Saving::SetSpeedUpgradeLevel(2);
    BuildShop();
    // 20 + 2 * 10 = 40.
    EXPECT_EQ(speed->_text->text(), "40");
    EXPECT_FLOAT_EQ(StaticParameters::UpgradeSpeedAdjustment, 0.3f) << "the stored level applies at start";
    EXPECT_FLOAT_EQ(StaticParameters::UpgradeIncomeSpeedAdjustment, 0.15f);

    ASSERT_TRUE(speed->_button->Click());
    // The level is already 3 when the first channel is raised, yet the charge is 40, the price
    // shown before the click, and not the 50 that belongs to level 3: 100 - 40 = 60.
    EXPECT_EQ(log, (std::vector<std::string>{"incomeSpeed coins 100 hired 0 speed 3 spots 0",
                                             "speedTap coins 100 hired 0 speed 3 spots 0",
                                             "money coins 60 hired 0 speed 3 spots 0"}));
    EXPECT_EQ(speed->_text->text(), "50");
    // At level 3 the curves give 0.1 + 3 * 0.1 = 0.4 and 0.05 + 3 * 0.05 = 0.2.
    EXPECT_FLOAT_EQ(StaticParameters::UpgradeSpeedAdjustment, 0.4f);
    EXPECT_FLOAT_EQ(StaticParameters::UpgradeIncomeSpeedAdjustment, 0.2f);
}

TEST_F(UpgradeShop, TheCreativeSceneMultipliesBothSpeedAdjustments) {
    // Has to be set before the shop is built, because the adjustments are worked out as it starts.
    StaticParameters::CreoMultiplyer = 5;
    Saving::SetSpeedUpgradeLevel(1);
    BuildShop();
    // The curves' growth is divided by 5 there (0.1 + 0.1 / 5), then the button multiplies by 5.
    EXPECT_FLOAT_EQ(StaticParameters::UpgradeSpeedAdjustment, 0.6f);
    // The same way round: (0.05 + 0.05 / 5) * 5 = 0.3.
    EXPECT_FLOAT_EQ(StaticParameters::UpgradeIncomeSpeedAdjustment, 0.3f);
}

TEST_F(UpgradeShop, AfterTheFifthSpotTheButtonReadsMaxAndNeverLightsAgain) {
    // Far more than the five prices together, 30 + 40 + 50 + 60 + 70 = 250, so a button that goes
    // dark here does so because of the cap and not for lack of coins.
    Saving::SetCoinsCount(1e6f);
    BuildShop();
    for (int i = 0; i < 5; ++i) ASSERT_TRUE(spot->_button->Click()) << i;
    EXPECT_EQ(Saving::PurchasedSpots(), 5);
    EXPECT_EQ(spot->_text->text(), "MAX");
    EXPECT_FALSE(spot->_button->transition);
    EXPECT_FALSE(spot->_button->interactable);
    // A negative charge adds coins. The explicit price check after it gives the panel the chance
    // to light the button again, which the cap must prevent.
    panel->MinusCount(-1e8f);  // more coins change nothing
    panel->CheckPrices();
    EXPECT_FALSE(spot->_button->interactable);
    // Click reports false on a button that is not interactable, so Buy is not reached.
    EXPECT_FALSE(spot->_button->Click());
    EXPECT_EQ(Saving::PurchasedSpots(), 5);
}

TEST_F(UpgradeShop, PriceLabelsAndTheDollarIconFollowThePrice) {
    struct Case {
        float price;
        const char* label;
        float dollarX;
    };
    // A price of 1000 still prints in full and anything above it in thousands. 9999.99 rounds up
    // to 10.0k while 99999 is cut to 99.9k. The icon goes by the price and not by the label:
    // 9999.99 and 10000 both read 10.0k but stand at -70 and -85, and the next shift comes at
    // 100000.
    for (const Case& c : {Case{250, "250", -70},
                          {12.5f, "12.5", -70},
                          {1000, "1000", -70},
                          {1000.4f, "1.0k", -70},
                          {1001.5f, "1.0k", -70},
                          {9999.99f, "10.0k", -70},
                          {10000, "10.0k", -85},
                          {99999, "99.9k", -85},
                          {100000, "100.0k", -100},
                          {3e9f, "max", -100}}) {
        log.clear();
        // BuildShop takes dollars[0] for the hire button, so the icons of the previous shop must
        // be out of the list.
        dollars.clear();
        BuildShop(c.price);
        EXPECT_EQ(hire->_text->text(), c.label) << c.price;
        EXPECT_EQ(dollars[0]->anchoredPosition, engine::Vector2(c.dollarX, 12)) << c.price;
        // Puts the old shop away before the next case builds its own.
        engine::Object::Destroy(panelObject);
    }
}

TEST_F(UpgradeShop, MinusCountNeverGoesBelowZeroAndTellsTheMoneyChannel) {
    Saving::SetCoinsCount(5);
    BuildShop();
    // 5 - 8 would be -3, so the coins stop at 0. The single log line shows that the channel is
    // raised once, after the clamped amount is stored.
    panel->MinusCount(8);
    EXPECT_EQ(log, (std::vector<std::string>{"money coins 0 hired 0 speed 0 spots 0"}));
}

TEST_F(UpgradeShop, TheBackstageBadgeShowsOnlyWhileSomeoneWaits) {
    engine::GameObject* object = engine::GameObject::Create("Badge", nullptr, false);
    auto* badge = object->AddComponent<HireBackstageCounter>();
    badge->_counter = object->AddComponent<engine::ui::Text>();
    object->SetActive(true);
    // The test adds no canvas group itself, so the one found here came with the counter component.
    engine::ui::CanvasGroup* group = object->GetComponent<engine::ui::CanvasGroup>();
    ASSERT_NE(group, nullptr) << "the badge brings its canvas group";

    struct Case {
        float alphaBefore;
        int count;
        const char* text;
        float alphaAfter;
    };
    // The text changes on each update, but the alpha flips only from the two ends: 1 goes to 0 at
    // a count of zero, 0 goes to 1 at a positive count. A value in between, 0.7 or 0.3, is left as
    // it is.
    for (const Case& c :
         {Case{1, 0, "+0", 0}, {0, 3, "+3", 1}, {0.7f, 2, "+2", 0.7f}, {0.3f, 0, "+0", 0.3f}}) {
        group->alpha = c.alphaBefore;
        badge->UpdateCounter(c.count);
        EXPECT_EQ(badge->_counter->text(), c.text);
        EXPECT_EQ(group->alpha, c.alphaAfter) << c.alphaBefore << " with " << c.count;
    }
}

}  // namespace
}  // namespace Game::test
