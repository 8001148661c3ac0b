// The money pop-up: it pays the moment it takes off, remembers the coins before its own credit, tells the
// money label, rises and fades in game time, follows its worker sideways and goes back to the pool.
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
#include "engine/core/Template.h"
#include "engine/math/Color.h"
#include "engine/pool/Pool.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "interface/PopUp.h"
#include "tests/game/core/ScopedStaticParameters.h"
#include "tests/game/interface/PopUpTemplate.h"

namespace Game::test {
namespace {

using Scripts::Runtime::SavingSystem::Saving;

// Each test spawns labels from a pooled template and steps the runtime by hand, checking coins,
// text, colour and position between frames. Spawn starts the flight, which pays the sum and raises
// the money event; the listener set up in the constructor answers by recording both money values
// at that instant. The saved coins and the static parameters are shared state, so scoped members
// declared before the runtime isolate them and outlive it. Frame counts stand for game time at 60
// frames a second, unless a test changes the time scale.
class PopUpTest : public testing::Test {
protected:
    PopUpTest() {
        moneyChanged = engine::Resources::Create<GameEvent>("MoneyChanged");
        popUpTemplate = MakePopUpTemplate("MoneyPopUp", moneyChanged);
        // Created inactive, so the listener already has its event and its response when SetActive
        // brings it to life.
        engine::GameObject* object = engine::GameObject::Create("CoinsLabel", nullptr, false);
        auto* listener = object->AddComponent<GameEventListener>();
        listener->gameEvent = moneyChanged;
        // What the coin label would see when it refreshes.
        listener->response.Add([this] {
            heard.push_back({Saving::CoinsCount(), StaticParameters::CurrentMoney});
        });
        object->SetActive(true);
        worker = engine::GameObject::Create("Worker")->transform();
    }

    // As the income module spawns one: 4 units above the worker, following it, with its sum.
    PopUp* Spawn(float sum) {
        const engine::Vector3 at = worker->position() + engine::Vector3(0.0f, 4.0f, 0.0f);
        auto* popUp = engine::Pool::Spawn(popUpTemplate, at, popUpTemplate->rotation)->GetComponent<PopUp>();
        popUp->FollowObject = worker;
        popUp->MoneySum = sum;
        // Must come last: taking off credits MoneySum at once, so the sum and the worker have to
        // be in place before it.
        popUp->Fly();
        return popUp;
    }

    // A snapshot taken inside the event's response. The defaulted equality lets whole lists of
    // snapshots be compared, which checks the number and order of events as well as their values.
    struct Heard {
        float coins;
        float currentMoney;
        bool operator==(const Heard&) const = default;
    };

    ScopedStaticParameters parameters;
    engine::ScopedPrefs prefs;
    engine::Runtime rt;
    GameEvent* moneyChanged = nullptr;
    engine::Template* popUpTemplate = nullptr;
    engine::Transform* worker = nullptr;
    std::vector<Heard> heard;
};

// Starting from 100, the first label remembers 100 and brings the coins to 105; the second
// remembers 105 and brings them to 110. The recorded pairs also show that both values are already
// updated when the event is raised, so a listener never sees a half-made payment.
TEST_F(PopUpTest, TwoPopUpsInOneFrameEachRememberTheCoinsBeforeTheirOwnCredit) {
    Saving::SetCoinsCount(100.0f);
    Spawn(5.0f);
    Spawn(5.0f);
    // Paid at take-off, before any frame has run.
    EXPECT_EQ(Saving::CoinsCount(), 110.0f);
    EXPECT_EQ(StaticParameters::CurrentMoney, 105.0f);
    EXPECT_EQ(heard, (std::vector<Heard>{{105.0f, 100.0f}, {110.0f, 105.0f}}));
}

TEST_F(PopUpTest, ALabelStillFadingHasAlreadyPaid) {
    Saving::SetCoinsCount(0.0f);
    Spawn(12.5f);
    // Half a second, midway through the one-second fade; the 200 frames that follow carry the
    // label past its return to the pool at 3 s.
    rt.RunFrames(30);
    EXPECT_EQ(Saving::CoinsCount(), 12.5f);
    rt.RunFrames(200);
    EXPECT_EQ(Saving::CoinsCount(), 12.5f);  // nothing more when it goes
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(PopUpTest, TheSumShowsAsTheFloatsShortestText) {
    struct Row {
        float sum;
        const char* text;
    };
    // 0.1 has no exact float form and must still read "0.1", while 150 must gain no trailing ".0"
    // and -3 must keep its minus.
    for (const Row& row : {Row{5.0f, "5"}, Row{12.5f, "12.5"}, Row{0.1f, "0.1"}, Row{1234.5f, "1234.5"},
                           Row{150.0f, "150"}, Row{-3.0f, "-3"}}) {
        PopUp* popUp = Spawn(row.sum);
        EXPECT_EQ(popUp->_text->text(), row.text);
        EXPECT_EQ(popUp->_dollarText->text(), "$");  // the sign is content
    }
}

TEST_F(PopUpTest, ItRisesFadesAndGoesBackToThePoolInGameTime) {
    struct Row {
        float timeScale;
        int framesPerSecond;  // frames of 1/60 s per second of game time
    };
    // At scale 10 a frame covers a sixth of a second of game time, so 6 frames make a second. If
    // the flight ran on unscaled time, the second row would fail at its first check.
    for (const Row& row : {Row{1.0f, 60}, Row{10.0f, 6}}) {
        SCOPED_TRACE(testing::Message() << "time scale " << row.timeScale);
        engine::Time::SetTimeScale(row.timeScale);
        PopUp* popUp = Spawn(5.0f);
        const float startY = popUp->transform()->position().y;
        EXPECT_EQ(popUp->_text->color, engine::Color::white);
        EXPECT_EQ(popUp->_dollarText->color, engine::Color::white);

        // The extra frame carries the check just past the end of the fade: 61 frames at normal
        // speed, 7 at scale 10.
        rt.RunFrames(row.framesPerSecond + 1);  // 1 s: faded
        EXPECT_EQ(popUp->_text->color, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        EXPECT_EQ(popUp->_dollarText->color, engine::Color(1.0f, 1.0f, 1.0f, 0.0f));
        // The rise outlasts the fade, so the label is already invisible while still climbing.
        EXPECT_LT(popUp->transform()->position().y, startY + 5.0f);

        // Multiplying before halving keeps the integers exact: 90 and 9 more frames, for totals of
        // 151 and 16, or about 2.52 s and 2.67 s.
        rt.RunFrames(row.framesPerSecond * 3 / 2);  // 2.5 s: risen
        EXPECT_FLOAT_EQ(popUp->transform()->position().y, startY + 5.0f);
        EXPECT_TRUE(engine::Pool::IsSpawned(popUp->gameObject()));

        rt.RunFrames(row.framesPerSecond / 2);  // 3 s: back in the pool
        EXPECT_FALSE(engine::Pool::IsSpawned(popUp->gameObject()));
        EXPECT_FALSE(popUp->gameObject()->activeSelf());
        // The link to the worker is dropped on return, so a label waiting in the pool holds no
        // stale target.
        EXPECT_FALSE(popUp->FollowObject);
    }
}

TEST_F(PopUpTest, ItFollowsItsWorkerSidewaysWhileItsHeightComesFromTheRise) {
    worker->SetPosition({1.0f, 0.0f, 1.0f});
    PopUp* popUp = Spawn(5.0f);
    for (int frame = 1; frame <= 150; ++frame) {
        // The worker moves before the step, so the label has to match the position of the same
        // frame, not lag one behind.
        worker->SetPosition(
            {1.0f + 0.05f * static_cast<float>(frame), 0.0f, 1.0f - 0.02f * static_cast<float>(frame)});
        rt.Step();
        EXPECT_FLOAT_EQ(popUp->transform()->position().x, worker->position().x);
        EXPECT_FLOAT_EQ(popUp->transform()->position().z, worker->position().z);
    }
    // The spawn height of 4 plus the rise of 5; the 150 frames are 2.5 s, by when the rise has
    // ended.
    EXPECT_FLOAT_EQ(popUp->transform()->position().y, 9.0f);

    // A worker that is gone leaves the label where it was.
    const engine::Vector3 last = popUp->transform()->position();
    // Only x and z are compared afterwards, because following governs just those two.
    engine::Object::Destroy(worker->gameObject());
    rt.Step();
    EXPECT_FLOAT_EQ(popUp->transform()->position().x, last.x);
    EXPECT_FLOAT_EQ(popUp->transform()->position().z, last.z);
}

TEST_F(PopUpTest, TheNextSpawnReusesTheLabelOpaqueAgain) {
    PopUp* first = Spawn(5.0f);
    rt.RunFrames(181);
    // The reuse check depends on this: with the first label still in flight, the pool could not
    // hand the same one out again.
    ASSERT_FALSE(engine::Pool::IsSpawned(first->gameObject()));
    PopUp* second = Spawn(7.0f);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->_text->color, engine::Color::white);
    EXPECT_EQ(second->_text->text(), "7");
    // Back at the spawn height, 4 above a worker at the origin, not at the 9 where the last flight
    // ended.
    EXPECT_EQ(second->transform()->position(), engine::Vector3(0.0f, 4.0f, 0.0f));
}

TEST_F(PopUpTest, WithoutAMoneyChannelItStillPays) {
    Saving::SetCoinsCount(1.0f);
    PopUp* popUp = Spawn(2.0f);
    // Cleared after Spawn, which has already flown once and taken the coins from 1 to 3. The
    // second Fly therefore runs without a channel: it remembers 3 and pays 2 more, giving 5.
    popUp->_onMoneyCountCHange = nullptr;
    popUp->Fly();
    EXPECT_EQ(Saving::CoinsCount(), 5.0f);
    EXPECT_EQ(StaticParameters::CurrentMoney, 3.0f);
}

}  // namespace
}  // namespace Game::test
