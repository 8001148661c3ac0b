// The worker module: level set-up and its label, skin and effects, the first-appearance report, the working
// state through pick-ups, drops, landings and the level-end celebration, and merges and swaps by drop.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "core/Saving.h"
#include "tests/game/workers/WorkerWorld.h"

namespace workers_test {
namespace {

using Game::Scripts::Runtime::SavingSystem::Saving;
using Journal = std::vector<std::string>;

// Runs real workers through hiring, dragging, dropping and flight in a freshly booted world, then
// checks both their state and the ordered journal of announcements. Take() empties that journal,
// so a test calls it once after its set-up and each later comparison covers just the step before
// it. A drop only starts a flight: work begins on landing, so tests step frames with Land or
// LandAll before they expect "works".
class WorkerModule : public BootedWorld {
protected:
    // The first argument of each DesignEvent call is the event name. Nothing here clears the
    // client, so the list grows through a test.
    std::vector<std::string> Reports() const {
        std::vector<std::string> out;
        for (const auto& call : clients.gameAnalytics.CallsOf("DesignEvent")) out.push_back(call.args[0]);
        return out;
    }
    // Both effect templates carry TestEffect, so the component finds the effects and the name
    // tells spawn from merge.
    std::vector<engine::GameObject*> Effects(const engine::Template* original) const {
        std::vector<engine::GameObject*> out;
        for (engine::GameObject* object : rt.AllObjects())
            if (object->GetComponent<TestEffect>() && object->name() == original->name())
                out.push_back(object);
        return out;
    }
    // The added space makes the match a whole name: "a" takes "a works" but neither "ab works" nor
    // "refill".
    static Journal Of(const std::string& name, const Journal& journal) {
        Journal out;
        for (const std::string& entry : journal)
            if (entry.rfind(name + " ", 0) == 0) out.push_back(entry);
        return out;
    }
};

// The table has four rows, so 0 and -3 end as level 1 and 9 ends as level 4.
TEST_F(WorkerModule, SetupKeepsTheLevelWithinTheTableAndShowsIt) {
    struct Case {
        int given;
        int level;
    };
    for (const Case row : {Case{0, 1}, Case{-3, 1}, Case{1, 1}, Case{3, 3}, Case{4, 4}, Case{9, 4}}) {
        Worker* worker = Hire("w", row.given, spots[0]);
        EXPECT_EQ(worker->Level(), row.level) << row.given;
        EXPECT_EQ(worker->_levelText->text(), std::to_string(row.level)) << row.given;
        // Levels count from 1 and skins from 0, so level 3 wears skins[2].
        EXPECT_EQ(worker->GetComponent<CharacterSkinner>()->CurrentSkin(),
                  skins[static_cast<std::size_t>(row.level - 1)])
            << row.given;
        EXPECT_EQ(worker->Stats().Damage, Row(row.level).Damage) << row.given;
        EXPECT_EQ(worker->IsFullUpgraded(), row.level == 4) << row.given;
        // Frees the spot for the next row. The pool may hand the same object out again, so Setup
        // has to overwrite what the last level left on it.
        engine::Pool::Despawn(worker->gameObject());
    }
}

TEST_F(WorkerModule, WorkerWithoutCelebrationOrSkinStillLevelsUpAndWorks) {
    // False leaves out FinalReceiver and CharacterSkinner, the two modules a worker must be able
    // to do without.
    engine::Template* plain = MakeWorkerTemplate("PlainWorker", false);
    Worker* a = Hire("a", 2, spots[0], {}, plain);
    Worker* b = Hire("b", 2, spots[1], {}, plain);
    rt.Step();
    Drag(a)->SetToContainableCharacter(zones[0]);
    Land(a);
    Drag(b)->InteractDown();
    ASSERT_TRUE(DropOn(b, a));
    EXPECT_EQ(a->Level(), 3);
    EXPECT_EQ(a->_levelText->text(), "3");
    EXPECT_TRUE(a->IsWorking());
    // A missing optional module must be passed over silently, not logged as an error.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
}

TEST_F(WorkerModule, SetupAndMergePlayTheirEffectsWhereTheWorkerStands) {
    Worker* a = Hire("a", 2, spots[0]);
    std::vector<engine::GameObject*> spawned = Effects(spawnFX);
    ASSERT_EQ(spawned.size(), 1u);
    EXPECT_EQ(spawned[0]->transform()->position(), spots[0]->CharacterPosition());
    EXPECT_EQ(spawned[0]->transform()->rotation(), spawnFX->rotation);
    // With no parent, the effect does not move or go away with the worker it was played for.
    EXPECT_EQ(spawned[0]->transform()->parent(), nullptr);

    Worker* b = Hire("b", 2, spots[1]);
    rt.Step();
    Drag(b)->InteractDown();
    ASSERT_TRUE(DropOn(b, a));
    std::vector<engine::GameObject*> merged = Effects(mergeFX);
    ASSERT_EQ(merged.size(), 1u);
    EXPECT_EQ(merged[0]->transform()->position(), spots[0]->CharacterPosition());
    EXPECT_EQ(merged[0]->transform()->rotation(), mergeFX->rotation);
    // One per hire. The merge raises a's level without playing the spawn effect a third time.
    EXPECT_EQ(Effects(spawnFX).size(), 2u);
}

// FirstOpenedLevel holds the next level due for a report, and only an exact match reports and
// advances it. Here it goes 1 to 2 on the first hire, stays for the second, goes to 3 by the
// merge, ignores level 4, and goes to 4 when level 3 appears.
TEST_F(WorkerModule, EachLevelIsReportedTheFirstTimeItIsReachedInIncreasingOrder) {
    Worker* a = Hire("a", 1, spots[0]);
    EXPECT_EQ(Reports(), std::vector<std::string>{"af_worker_1_opened"});
    EXPECT_EQ(Saving::FirstOpenedLevel(), 2);

    Worker* b = Hire("b", 1, spots[1]);
    EXPECT_EQ(Reports().size(), 1u) << "level 1 is reported once";

    rt.Step();
    Drag(b)->InteractDown();
    ASSERT_TRUE(DropOn(b, a));
    EXPECT_EQ(Reports(), (std::vector<std::string>{"af_worker_1_opened", "af_worker_2_opened"}));
    EXPECT_EQ(Saving::FirstOpenedLevel(), 3);

    Hire("c", 4, spots[2]);
    EXPECT_EQ(Reports().size(), 2u) << "a level beyond the next one is not reported";
    Hire("d", 3, spots[3]);
    EXPECT_EQ(Reports().back(), "af_worker_3_opened");
    EXPECT_EQ(Saving::FirstOpenedLevel(), 4);
}

// One pick-up and drop of worker "a", and what it announces at each moment.
struct DropRow {
    const char* name;
    // True starts the worker at work on zones[0], false leaves it idle on spots[0].
    bool working;
    std::function<void(WorkerWorld&, Worker*)> drop;
    Journal atPickUp;
    Journal atDrop;
    Journal atLanding;
    // Tells whether the pause set at pick-up is still there after landing. Resuming on a zone
    // keeps it, so it can be true beside "a works"; landing on a bench spot clears it.
    bool pausedAfter;
};

// Lets a failing test print the row's name instead of its raw bytes.
std::ostream& operator<<(std::ostream& out, const DropRow& row) { return out << row.name; }

// The drops are public because the table below takes their addresses from outside the class.
class WorkerDrop : public WorkerModule, public testing::WithParamInterface<DropRow> {
public:
    static void OnFreeZone(WorkerWorld& world, Worker* a) {
        // zones is protected, so it can be reached only through a WorkerDrop. The cast holds
        // because the test body passes itself. Index 1 is free, as a working worker starts on
        // zones[0].
        DropOn(a, static_cast<WorkerDrop&>(world).zones[1]);
    }
    static void OnFreeSpot(WorkerWorld& world, Worker* a) {
        DropOn(a, static_cast<WorkerDrop&>(world).spots[1]);
    }
    static void OnNothing(WorkerWorld&, Worker* a) { DropOnNothing(a); }
};

TEST_P(WorkerDrop, WorkingStateFollowsThePickUpAndTheLanding) {
    const DropRow& row = GetParam();
    Worker* a = row.working ? HireWorking("a", 1, zones[0]) : Hire("a", 1, spots[0]);
    rt.Step();
    // Drops what hiring announced, so the next Take() shows the pick-up alone.
    Take();

    Drag(a)->InteractDown();
    EXPECT_EQ(Take(), row.atPickUp);
    row.drop(*this, a);
    EXPECT_EQ(Take(), row.atDrop);
    Land(a);
    EXPECT_EQ(Take(), row.atLanding);
    EXPECT_EQ(a->IsPausedWorking(), row.pausedAfter);
    EXPECT_FALSE(Flight(a)->IsFlying());
    EXPECT_EQ(a->Owner()->Rigidbody()->position(), Drag(a)->CurrentContainable()->CharacterPosition());
}

// "refill" comes at the drop when the worker takes a new place, and is absent when it flies back
// to its old one. "a works" waits for the landing and needs a zone, so the bench row lands
// silently.
INSTANTIATE_TEST_SUITE_P(Drops, WorkerDrop,
                         testing::Values(DropRow{"idle_worker_onto_a_free_zone",
                                                 false,
                                                 &WorkerDrop::OnFreeZone,
                                                 {},
                                                 {"refill"},
                                                 {"a works"},
                                                 false},
                                         DropRow{"working_worker_released_over_nothing",
                                                 true,
                                                 &WorkerDrop::OnNothing,
                                                 {"a stops"},
                                                 {},
                                                 {"a works"},
                                                 true},
                                         DropRow{"working_worker_onto_another_free_zone",
                                                 true,
                                                 &WorkerDrop::OnFreeZone,
                                                 {"a stops"},
                                                 {"refill"},
                                                 {"a works"},
                                                 true},
                                         DropRow{"working_worker_onto_a_free_bench_spot",
                                                 true,
                                                 &WorkerDrop::OnFreeSpot,
                                                 {"a stops"},
                                                 {"refill"},
                                                 {},
                                                 false}),
                         [](const testing::TestParamInfo<DropRow>& param) {
                             // The name becomes part of the test's name, so it must be unique and
                             // hold only letters, digits and underscores.
                             return std::string(param.param.name);
                         });

TEST_F(WorkerModule, MergeIntoAWorkingWorkerRaisesItsLevelWithoutAWorkingStateEvent) {
    Worker* a = HireWorking("a", 2, zones[0]);
    Worker* b = Hire("b", 2, spots[1]);
    rt.Step();
    Take();

    Drag(b)->InteractDown();
    ASSERT_TRUE(DropOn(b, a));
    // Only a's entries count here, since b's departure writes its own to the same journal.
    EXPECT_EQ(Of("a", Take()), Journal{});
    EXPECT_TRUE(a->IsWorking());
    EXPECT_EQ(a->Level(), 3);
    EXPECT_EQ(a->_levelText->text(), "3");
    EXPECT_EQ(a->GetComponent<CharacterSkinner>()->CurrentSkin(), skins[2]);
}

TEST_F(WorkerModule, MergeEndsTheAbsorbedWorkersWorkBeforeItLeaves) {
    Worker* a = Hire("a", 2, spots[0]);
    Worker* b = HireWorking("b", 2, zones[0]);
    Take();

    // Called directly, with no drag or drop, so the journal holds only what the merge itself
    // announces.
    a->Merge(b);
    // b stops while it is still registered. The backstage count then rises to 1 and returns to 0
    // around the unregistering, so the absorbed worker leaves no record to be hired again.
    EXPECT_EQ(Take(), (Journal{"b stops", "count 1", "-b", "count 0", "refill"}));
    EXPECT_FALSE(b->IsWorking());
    EXPECT_FALSE(b->gameObject()->activeSelf());
}

TEST_F(WorkerModule, WorkerPlacedInTheSceneIsMergedAwayAtOnceToo) {
    // Not from the pool, so the pool can only destroy it; its despawn must still come before onMerged.
    engine::GameObject* object = engine::GameObject::Create("Placed", nullptr, false);
    // Built while inactive, so its fields are set before activation wakes the components.
    BuildWorker(*object);
    object->SetActive(true);
    // The reference turns false once the object is destroyed, where a raw pointer would dangle.
    const engine::Ref<engine::GameObject> alive = object;
    auto* placed = object->GetComponent<Worker>();
    // Hire normally fills this map; without the entry the journal would show "-?".
    names[object->GetComponent<Character>()] = "b";
    rt.Step();
    placed->Setup(2);
    Drag(placed)->SetToContainableCharacter(spots[1]);
    Worker* a = Hire("a", 2, spots[0]);
    rt.Step();
    Take();

    Drag(placed)->InteractDown();
    ASSERT_TRUE(DropOn(placed, a));
    // The first "refill" belongs to the drop, as picking up an idle worker announces nothing. The
    // rest matches a direct Merge of an idle worker.
    EXPECT_EQ(Take(), (Journal{"refill", "count 1", "-b", "count 0", "refill"}));
    rt.Step();
    EXPECT_EQ(roster->BackstageCount(), 0);
    EXPECT_EQ(roster->Workers(), std::vector<Worker*>{a});
    EXPECT_FALSE(alive) << "the pool destroys what it did not make";
}

TEST_F(WorkerModule, CelebrationStopsTheCrewAndAHeldWorkerDoesNotResume) {
    Worker* a = HireWorking("a", 1, zones[0]);
    Worker* b = HireWorking("b", 2, zones[1]);
    Worker* c = HireWorking("c", 3, zones[2]);
    Worker* d = Hire("d", 1, spots[0]);
    rt.Step();
    // Picking c up stops and pauses it before the celebration, and the Take() below discards that
    // "c stops".
    Drag(c)->InteractDown();
    Take();

    for (Worker* worker : {a, b, c, d}) worker->GetComponent<FinalReceiver>()->onReceived();
    // c had already stopped in the hand and d never worked, so neither announces anything.
    EXPECT_EQ(Take(), (Journal{"a stops", "b stops"}));
    for (Worker* worker : {a, b, c, d}) EXPECT_FALSE(worker->IsPausedWorking());

    // c flies home to its zone, which would normally resume its work; with the pause cleared by
    // the celebration it stays idle.
    DropOnNothing(c);
    rt.Step();
    EXPECT_EQ(Take(), Journal{});
    EXPECT_EQ(c->Owner()->Rigidbody()->position(), zones[2]->CharacterPosition());
    EXPECT_FALSE(c->IsWorking());
}

TEST_F(WorkerModule, DisablingTheWorkerClearsItsPause) {
    Worker* a = HireWorking("a", 1, zones[0]);
    Drag(a)->InteractDown();
    ASSERT_TRUE(a->IsPausedWorking());
    // Despawning disables the object. A pause left on it would pass to whoever gets this worker
    // from the pool next.
    engine::Pool::Despawn(a->gameObject());
    EXPECT_FALSE(a->IsPausedWorking());
}

TEST_F(WorkerModule, DropOnAWorkerThatCannotMergeSwapsTheirPlaces) {
    Worker* a = Hire("a", 2, spots[0]);
    Worker* b = HireWorking("b", 3, zones[0]);
    Worker* c = Hire("c", 4, spots[1]);
    Worker* d = Hire("d", 4, spots[2]);
    rt.Step();
    Take();

    // Another level: the target leaves first (and stops), then each goes into the other's place.
    Drag(a)->InteractDown();
    // A swap is accepted just as a merge is, so the result alone cannot tell them apart; the
    // places and levels checked below do.
    ASSERT_TRUE(DropOn(a, b));
    EXPECT_EQ(Take(), (Journal{"b stops", "refill", "refill", "refill", "refill"}));
    LandAll();
    // Only a reports, because b has landed on a bench spot.
    EXPECT_EQ(Take(), Journal{"a works"});
    EXPECT_EQ(Drag(a)->CurrentContainable(), zones[0]);
    EXPECT_EQ(Drag(b)->CurrentContainable(), spots[0]);
    // Worker and place each point to the other, so both directions must be swapped.
    EXPECT_EQ(zones[0]->CharacterInside(), a->Owner());
    EXPECT_EQ(spots[0]->CharacterInside(), b->Owner());
    EXPECT_EQ(b->Owner()->Rigidbody()->position(), spots[0]->CharacterPosition());

    // The same level at the top of the table.
    Drag(c)->InteractDown();
    // Equal levels would merge lower down, but there is no level 5 to rise to, so these two swap.
    ASSERT_TRUE(DropOn(c, d));
    LandAll();
    EXPECT_EQ(Drag(c)->CurrentContainable(), spots[2]);
    EXPECT_EQ(Drag(d)->CurrentContainable(), spots[1]);
    EXPECT_EQ(c->Level(), 4);
    EXPECT_EQ(d->Level(), 4);
    // All four are still registered, so neither drop absorbed a worker.
    EXPECT_EQ(roster->WorkersCount(), 4);
}

}  // namespace
}  // namespace workers_test
