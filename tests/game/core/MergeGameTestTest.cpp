// The merge play-test hook: which workers it merges, when it does nothing, and its summary line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/MergeGameTest.h"
#include "core/StaticParameters.h"
#include "tests/game/core/ScopedStaticParameters.h"
#include "tests/game/workers/WorkerWorld.h"

namespace workers_test {
namespace {

using Game::Scripts::Runtime::GameTest::MergeGameTest;

// Workers are hired onto the spots and zones of the booted world, the hook is run by hand, and the
// roster is read back. The base class is constructed first, so the world is there before the hook
// is created.
class MergePlayTest : public BootedWorld {
protected:
    MergePlayTest() { tester = engine::GameObject::Create("MergeGameTest")->AddComponent<MergeGameTest>(); }

    std::vector<int> Levels() const {
        std::vector<int> levels;
        for (Worker* worker : roster->Workers()) levels.push_back(worker->Level());
        return levels;
    }

    Game::test::ScopedStaticParameters parameters;
    MergeGameTest* tester = nullptr;
};

TEST_F(MergePlayTest, MergesTheFirstTwoOfTheLowestLevelThatHasTwo) {
    struct Row {
        const char* name;
        std::vector<int> levels;
        std::vector<int> after;
    };
    // In the first row the two level-1 workers become one of level 2, which leaves three. The
    // level-2 pair is passed over although a level-2 worker comes first in the roster, and one
    // call makes one merge. Level 4 is the top, so that pair has nothing to become.
    const std::vector<Row> rows = {
        {"1, 1, 2, 2: the level-1 pair", {2, 1, 2, 1}, {2, 2, 2}},
        {"1, 2, 3: no pair", {1, 2, 3}, {1, 2, 3}},
        {"two at the top: nothing", {4, 4}, {4, 4}},
    };
    for (const Row& row : rows) {
        for (std::size_t i = 0; i < row.levels.size(); ++i)
            Hire("w" + std::to_string(i), row.levels[i], spots[i]);
        // Workers still in flight are not available for merging, so they must land before the hook
        // is tried.
        LandAll();
        tester->TryDoGameTest();
        EXPECT_EQ(Levels(), row.after) << row.name;
        // A copy of the list, because despawning takes workers off the roster during the loop.
        const std::vector<Worker*> live = roster->Workers();
        for (Worker* worker : live) {
            // The worker lets go of its spot before it returns to the pool, so the next row can
            // hire onto the same spots.
            Drag(worker)->SetToContainableCharacter(nullptr);
            engine::Pool::Despawn(worker->gameObject());
        }
        ASSERT_EQ(roster->WorkersCount(), 0);
    }
}

TEST_F(MergePlayTest, AWorkingWorkerMergedAwayStopsFirstAndLeavesItsZone) {
    Worker* a = Hire("a", 1, spots[0]);
    Worker* b = HireWorking("b", 1, zones[0]);
    ASSERT_TRUE(b->IsWorking());
    LandAll();
    // Drops the notes from hiring and landing, so the comparison below covers the merge alone.
    Take();
    tester->TryDoGameTest();
    // The stop and the drop of the working count come before "-b", so the worker is no longer
    // counted as working when it leaves the roster.
    EXPECT_EQ(Take(), (std::vector<std::string>{"b stops", "refill", "count 1", "-b", "count 0", "refill"}));
    EXPECT_EQ(a->Level(), 2);
    EXPECT_EQ(zones[0]->CharacterInside(), nullptr);
}

TEST_F(MergePlayTest, NothingHappensAtTheLevelsEndOrWhileTheWorkersAreBusy) {
    Worker* a = Hire("a", 1, spots[0]);
    Worker* b = Hire("b", 1, spots[1]);
    LandAll();
    StaticParameters::IsEnd = true;
    tester->TryDoGameTest();
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1}));
    // Cleared before the next checks, or the level's end would hide whether busy workers block the
    // merge.
    StaticParameters::IsEnd = false;

    Drag(a)->InteractDown();  // held: not available
    tester->TryDoGameTest();
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1}));
    // The first worker is put down before the second takes off, so each case has exactly one busy
    // worker.
    Drag(a)->StopInteract(false);
    Drag(b)->SetToContainableCharacter(spots[2]);  // flying: not available
    tester->TryDoGameTest();
    EXPECT_EQ(Levels(), (std::vector<int>{1, 1}));
}

TEST_F(MergePlayTest, TheSummaryListsTheLiveLevelsInTheRostersOrder) {
    EXPECT_EQ(tester->TestingOrder(), 10);
    EXPECT_EQ(tester->GetGameTestResult(), "Workers: ;");
    Hire("a", 3, spots[0]);
    Hire("b", 1, spots[1]);
    Hire("c", 2, spots[2]);
    // Every level is followed by a comma and a space, the last one included, and the list is not
    // sorted.
    EXPECT_EQ(tester->GetGameTestResult(), "Workers: 3, 1, 2, ;");
}

}  // namespace
}  // namespace workers_test
