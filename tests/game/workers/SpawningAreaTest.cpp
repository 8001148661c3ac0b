// The hiring area: purchases onto random free spots or into the backstage, the first full-bench report,
// the initial fill and refills from the backstage, and a bench that stays consistent through drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "engine/math/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "tests/game/core/ScopedStaticParameters.h"
#include "tests/game/workers/WorkerWorld.h"
#include "workers/SpawningArea.h"
#include "workers/SpawningSpot.h"

namespace workers_test {
namespace {

using Game::Scripts::Runtime::SavingSystem::Saving;
using Game::Scripts::Runtime::Spawning::SpawningSpot;

// Builds a bench of spots over the shared roster and checks whether each bought or saved worker
// ends up on a spot, on a zone or as a backstage record. Saved records are stored before Boot, and
// MakeArea follows it, since activating the area starts the initial fill. Later refills reach the
// area through a listener that calls UpdateBackstage, unless the test leaves it out. Bench levels
// are compared as sorted lists, so the checks do not depend on which spot a worker got, and
// ExpectConsistent compares the links between workers and places from both sides.
class Bench : public WorkerWorld {
protected:
    // The area with its spots in a row; with `refill` its listener serves the backstage channel.
    void MakeArea(int spotCount, bool refill = true) {
        allEmpty = engine::Resources::Create<GameEvent>("TestAllAreasEmpty");
        notEmpty = engine::Resources::Create<GameEvent>("TestAllAreasNotEmpty");
        // Registered by hand, because Counter leaves the listener's gameEvent unset.
        allEmpty->RegisterListener(Counter("all empty"));
        notEmpty->RegisterListener(Counter("not empty"));
        // Created inactive, so that the area does not start before its roster, template, events
        // and spots are in place.
        engine::GameObject* root = engine::GameObject::Create("Bench", nullptr, false);
        area = root->AddComponent<SpawningArea>();
        area->_workersContainer = roster;
        area->_workerPrefab = workerTemplate;
        area->_allAreasEmpty = allEmpty;
        area->_allAreasNotEmpty = notEmpty;
        for (int i = 0; i < spotCount; ++i) {
            engine::GameObject* spot =
                engine::GameObject::Create("Bench" + std::to_string(i), root->transform());
            spot->transform()->SetPosition({2.0f * static_cast<float>(i), 0.0f, -8.0f});
            area->_spawningSpots.push_back(spot->AddComponent<SpawningSpot>());
        }
        if (refill) {
            auto* listener =
                engine::GameObject::Create("Refill", root->transform())->AddComponent<GameEventListener>();
            listener->gameEvent = backstageEvent;
            listener->response.Add([this] { area->UpdateBackstage(); });
        }
        // This starts the area, so it has to come last: an initial fill without spots would leave
        // every record waiting. Tests read the bench right after MakeArea without stepping a
        // frame.
        root->SetActive(true);
    }

    GameEventListener* Counter(const std::string& name) {
        auto* listener = engine::GameObject::Create(name)->AddComponent<GameEventListener>();
        // The name is captured by value, since the listener outlives the reference passed in.
        listener->response.Add([this, name] { raised.push_back(name); });
        return listener;
    }

    Worker* On(int spot) const {
        // The index is not checked and must be below the spot count; an empty spot gives null.
        Character* inside = area->_spawningSpots[static_cast<std::size_t>(spot)]->CharacterInside();
        return inside ? inside->GetModule<Worker>() : nullptr;
    }
    std::vector<int> BenchLevels() const {
        std::vector<int> levels;
        for (std::size_t i = 0; i < area->_spawningSpots.size(); ++i)
            if (Worker* worker = On(static_cast<int>(i))) levels.push_back(worker->Level());
        // An ascending sort over reverse iterators leaves the vector descending: levels 1, 3, 2
        // become 3, 2, 1.
        std::sort(levels.rbegin(), levels.rend());
        return levels;
    }
    // Moving a record onto a spot leaves this sum alone, a purchase adds one and a merge takes one
    // away, so a lost or doubled worker shows here.
    int Owned() const { return roster->WorkersCount() + roster->BackstageCount(); }

    // Every live worker stands in one place, that place holds it, and no GUID is both live and waiting.
    void ExpectConsistent() const {
        std::vector<IContainableCharacter*> taken;
        for (Worker* worker : roster->Workers()) {
            IContainableCharacter* place = Drag(worker)->CurrentContainable();
            // Fatal, because the place is dereferenced next. It leaves only this helper; the
            // calling test goes on.
            ASSERT_NE(place, nullptr);
            EXPECT_EQ(place->CharacterInside(), worker->Owner()) << "a place claimed twice";
            EXPECT_EQ(std::count(taken.begin(), taken.end(), place), 0);
            taken.push_back(place);
            for (const SavedWorkerData& record : roster->BackstageRecords())
                EXPECT_NE(record.guid, Guid(worker));
        }
        // The loop above visits only places that workers name. This one goes the other way and
        // catches a spot still holding a character that has moved elsewhere.
        for (SpawningSpot* spot : area->_spawningSpots) {
            if (Character* inside = spot->CharacterInside()) {
                EXPECT_EQ(inside->GetModule<InteractableCharacter>()->CurrentContainable(), spot);
            }
        }
    }

    std::vector<std::string> StackReports() const {
        std::vector<std::string> out;
        for (const auto& call : clients.gameAnalytics.CallsOf("DesignEvent"))
            if (call.args[0] == "af_workers_stack_reached") out.push_back(call.args[0]);
        return out;
    }

    static void Store(const std::vector<int>& levels) {
        std::vector<SavedWorkerData> records;
        // Each record gets its own GUID, so records of equal level remain distinct workers.
        for (int level : levels) records.push_back({engine::Random::NewGuid(), level});
        Saving::SetWorkersDatas(records);
    }

    Game::test::ScopedStaticParameters parameters;
    GameEvent* allEmpty = nullptr;
    GameEvent* notEmpty = nullptr;
    SpawningArea* area = nullptr;
    std::vector<std::string> raised;
};

TEST_F(Bench, APurchasePutsANewWorkerOnARandomFreeSpot) {
    Boot();
    MakeArea(2);
    // Each bought worker is then moved to a zone, so every purchase finds both spots free.
    for (std::size_t k = 0; k < zones.size(); ++k) {
        const std::uint64_t seed = 11 + k;
        engine::Random::InitState(seed);
        // Range excludes its upper bound, so this draws 0 or 1. Seeding again with the same number
        // replays the draw inside HireWorker, which works only while the choice of spot is the
        // first random draw made there.
        const int expected = engine::Random::Range(0, 2);
        engine::Random::InitState(seed);
        area->HireWorker();
        ASSERT_NE(On(expected), nullptr) << seed;
        EXPECT_EQ(On(1 - expected), nullptr) << seed;
        EXPECT_EQ(On(expected)->Level(), 1);
        EXPECT_TRUE(Flight(On(expected))->IsFlying()) << "a flight of no length, landing later";
        DropOn(On(expected), zones[k]);
    }
    EXPECT_EQ(roster->WorkersCount(), 3);
    EXPECT_EQ(roster->BackstageCount(), 0);
}

TEST_F(Bench, PurchasesOnAFullBenchWaitInTheBackstageAndTheFirstIsReportedOnce) {
    Boot();
    MakeArea(2);
    area->HireWorker();
    area->HireWorker();
    EXPECT_FALSE(Saving::IsStackReached());
    EXPECT_TRUE(StackReports().empty());

    area->HireWorker();
    EXPECT_EQ(BackstageLevels(), std::vector<int>{1});
    EXPECT_TRUE(Saving::IsStackReached());
    // Reading the preference directly ties the accessor to its stored key and the value 1.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(Saving::kStackReachedKey, 0), 1);
    EXPECT_EQ(StackReports().size(), 1u);

    area->HireWorker();
    EXPECT_EQ(BackstageLevels(), (std::vector<int>{1, 1}));
    EXPECT_EQ(StackReports().size(), 1u) << "only the first full bench ever is reported";
    EXPECT_EQ(roster->WorkersCount(), 2);
}

TEST_F(Bench, SevenSavedWorkersOnFiveSpotsBringTheBestAndRefillWhenOneLeaves) {
    Store({1, 3, 2, 4, 1, 2, 3});
    Boot();
    MakeArea(5);
    // Sorted, the seven levels are 4, 3, 3, 2, 2, 1, 1: the first five fill the bench and the two
    // 1s wait.
    EXPECT_EQ(BenchLevels(), (std::vector<int>{4, 3, 3, 2, 2}));
    EXPECT_EQ(BackstageLevels(), (std::vector<int>{1, 1}));
    ExpectConsistent();
    LandAll();

    // To a work zone: its spot is taken at once by the best record left.
    Worker* leaving = On(2);
    DropOn(leaving, zones[0]);
    // No frame is stepped after the drop, so the refill has to happen within it. One worker on the
    // zone, five on the bench and one record make the seven owned.
    EXPECT_NE(On(2), nullptr);
    EXPECT_EQ(On(2)->Level(), 1);
    EXPECT_EQ(BackstageLevels(), std::vector<int>{1});
    EXPECT_EQ(Owned(), 7);
    ExpectConsistent();

    // A repeated start pass changes nothing on a full bench.
    area->HireWorkersAtStart();
    EXPECT_EQ(BackstageLevels(), std::vector<int>{1});
}

TEST_F(Bench, EveryPurchaseAddsExactlyOneOwnedWorkerEvenWithRecordsWaitingAndASpotFree) {
    Store({3, 3, 3});
    Boot();
    MakeArea(2, false);  // nothing refills, so a spot stays free while records wait
    LandAll();
    DropOn(On(0), zones[0]);
    ASSERT_EQ(On(0), nullptr);
    ASSERT_EQ(BackstageLevels(), std::vector<int>{3});

    // Three were owned before. The waiting level 3 goes live and the new level 1 becomes a record,
    // giving four; if the record merely replaced the purchase, the sum would stay at three.
    area->HireWorker();
    EXPECT_EQ(Owned(), 4);
    EXPECT_EQ(On(0)->Level(), 3) << "the best waiting record takes the spot";
    EXPECT_EQ(BackstageLevels(), std::vector<int>{1}) << "the bought worker waits";
    ExpectConsistent();
}

TEST_F(Bench, SwapAndMergeRefillTheBenchOnlyOnceTheDropIsDone) {
    Store({2, 2, 1, 1});
    Boot();
    MakeArea(2);
    ASSERT_EQ(BenchLevels(), (std::vector<int>{2, 2}));
    LandAll();
    Worker* onZone = On(0);
    DropOn(onZone, zones[0]);
    LandAll();
    ASSERT_EQ(BenchLevels(), (std::vector<int>{2, 1}));
    ASSERT_EQ(BackstageLevels(), std::vector<int>{1});

    // A level-1 bench worker dropped on the level-2 worker of the zone: they swap, and no refill gets in
    // between the target leaving and the dragged worker taking its place.
    Worker* dragged = On(0)->Level() == 1 ? On(0) : On(1);
    Drag(dragged)->InteractDown();
    ASSERT_TRUE(DropOn(dragged, onZone));
    EXPECT_EQ(Drag(dragged)->CurrentContainable(), zones[0]);
    // The level-2 worker from the zone is now on the bench. A refill during the swap would have
    // used the waiting level 1 and changed both lists.
    EXPECT_EQ(BenchLevels(), (std::vector<int>{2, 2}));
    EXPECT_EQ(BackstageLevels(), std::vector<int>{1});
    ExpectConsistent();
    LandAll();

    // Two level-2 bench workers merge: the merged-away one's spot is refilled after the merge.
    Drag(On(1))->InteractDown();
    // The spot is read again after the pick-up, so a dragged worker must keep its place until the
    // drop is settled. The merge then makes level 3 on spot 0, the last record fills spot 1, and
    // four owned become three.
    ASSERT_TRUE(DropOn(On(1), On(0)));
    EXPECT_EQ(BenchLevels(), (std::vector<int>{3, 1}));
    EXPECT_TRUE(BackstageLevels().empty());
    EXPECT_EQ(Owned(), 3);
    ExpectConsistent();
}

TEST_F(Bench, BenchCheckRaisesOneChannelAndSetsTheFlag) {
    Boot();
    MakeArea(3);
    // Set to the opposite of the expected result, so the check proves that the call wrote it.
    StaticParameters::AllZonesEmpty = false;
    area->CheckForEmptySlots();
    EXPECT_EQ(raised, std::vector<std::string>{"all empty"});
    EXPECT_TRUE(StaticParameters::AllZonesEmpty);

    raised.clear();
    area->HireWorker();
    area->CheckForEmptySlots();
    EXPECT_EQ(raised, std::vector<std::string>{"not empty"});
    EXPECT_FALSE(StaticParameters::AllZonesEmpty);

    // CheckForEmpty buys for the first free spot only while one is free.
    area->CheckForEmpty();
    area->CheckForEmpty();
    area->CheckForEmpty();
    EXPECT_EQ(roster->WorkersCount(), 3);
    EXPECT_EQ(roster->BackstageCount(), 0);
}

TEST_F(Bench, FreeSpotIsTheFirstEmptyOneOutsideTheFilter) {
    Boot();
    MakeArea(3);
    engine::Random::InitState(5);
    area->HireWorker();
    // Gathered in bench order, so the checks hold whichever spot the purchase took.
    std::vector<SpawningSpot*> empty;
    for (SpawningSpot* spot : area->_spawningSpots)
        if (spot->IsEmpty()) empty.push_back(spot);
    ASSERT_EQ(empty.size(), 2u);

    SpawningSpot* spot = nullptr;
    EXPECT_TRUE(area->TryGetFreeSpot(spot, nullptr));
    EXPECT_EQ(spot, empty[0]);
    const std::vector<SpawningSpot*> first{empty[0]};
    EXPECT_TRUE(area->TryGetFreeSpot(spot, &first));
    EXPECT_EQ(spot, empty[1]);
    // With both free spots filtered out the search fails and also clears the output, which still
    // held the second free spot from the call before.
    EXPECT_FALSE(area->TryGetFreeSpot(spot, &empty));
    EXPECT_EQ(spot, nullptr);
}

TEST_F(Bench, WithoutSpotsEveryPurchaseWaitsAndTheStartPassDoesNothing) {
    Store({2});
    Boot();
    MakeArea(0);
    EXPECT_EQ(BackstageLevels(), std::vector<int>{2});
    // There is no spot to choose, so the purchase becomes a level-1 record beside the saved level
    // 2 and nobody goes live.
    area->HireWorker();
    EXPECT_EQ(BackstageLevels(), (std::vector<int>{2, 1}));
    EXPECT_EQ(roster->WorkersCount(), 0);
}

}  // namespace
}  // namespace workers_test
