// Construction power and income: the running sums over the working crew, which working-state events count,
// how a merge moves a working worker's contribution to its new row, and what a level's Setup resets.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/game/workers/WorkerWorld.h"

namespace workers_test {
namespace {

using Journal = std::vector<std::string>;

class ConstructionPower : public BootedWorld {};

TEST_F(ConstructionPower, WorkerCountsFromTheLandingOnItsZone) {
    Worker* a = Hire("a", 1, spots[0]);
    Drag(a)->SetToContainableCharacter(zones[0]);
    EXPECT_FALSE(building->IsAnyWorking()) << "still flying to the zone";
    EXPECT_EQ(building->BuildingDamage(), 0.0f);

    Land(a);
    EXPECT_EQ(Take(), (Journal{"+a", "refill", "refill", "a works"}));
    EXPECT_TRUE(building->IsAnyWorking());
    EXPECT_EQ(building->BuildingDamage(), Row(1).Damage);
    EXPECT_EQ(building->Income(), Row(1).Income);
    EXPECT_EQ(building->IncomePerSec(), Row(1).Income * 0.5f);
}

TEST_F(ConstructionPower, OnlyChangesOfMembershipCount) {
    Worker* a = HireWorking("a", 2, zones[0]);
    Worker* b = Hire("b", 3, spots[1]);

    a->onChangedWorkingState(a, true);   // already counted
    b->onChangedWorkingState(b, false);  // never counted
    EXPECT_EQ(building->BuildingDamage(), Row(2).Damage);
    EXPECT_EQ(building->Income(), Row(2).Income);

    Drag(a)->SetToContainableCharacter(spots[0]);
    EXPECT_EQ(building->BuildingDamage(), 0.0f);
    EXPECT_EQ(building->Income(), 0.0f);
    EXPECT_FALSE(building->IsAnyWorking());
}

TEST_F(ConstructionPower, SetupOfALevelZeroesTheIncomeOnly) {
    Worker* a = HireWorking("a", 2, zones[0]);
    host->OnLevelLoaded();
    EXPECT_EQ(building->Income(), 0.0f);
    EXPECT_EQ(building->BuildingDamage(), Row(2).Damage);

    // The sums are never recounted; a scene loads with nobody working, and then Setup just clears what is
    // left.
    Drag(a)->SetToContainableCharacter(spots[0]);
    EXPECT_EQ(building->Income(), -Row(2).Income);
    EXPECT_EQ(building->BuildingDamage(), 0.0f);
    host->OnLevelLoaded();
    EXPECT_EQ(building->Income(), 0.0f);
    EXPECT_EQ(building->BuildingDamage(), 0.0f);
}

// A merge of two level-2 workers as the merge play test does it: the second leaves its place, then the
// first absorbs it.
struct MergeRow {
    const char* name;
    bool targetWorks;
    bool removedWorks;
    Journal journal;
    float damageBefore;  // in rows of level 2
    float damageAfter;   // in rows of level 3
};

std::ostream& operator<<(std::ostream& out, const MergeRow& row) { return out << row.name; }

class MergePower : public BootedWorld, public testing::WithParamInterface<MergeRow> {};

TEST_P(MergePower, MovesOnlyTheTargetsOwnContribution) {
    const MergeRow& row = GetParam();
    Worker* a = row.targetWorks ? HireWorking("a", 2, zones[0]) : Hire("a", 2, spots[0]);
    Worker* b = row.removedWorks ? HireWorking("b", 2, zones[1]) : Hire("b", 2, spots[1]);
    rt.Step();
    Take();
    EXPECT_EQ(building->BuildingDamage(), row.damageBefore * Row(2).Damage);

    Drag(b)->SetToContainableCharacter(nullptr);
    a->Merge(b);

    EXPECT_EQ(Take(), row.journal);
    EXPECT_EQ(a->Level(), 3);
    EXPECT_EQ(a->IsWorking(), row.targetWorks);
    EXPECT_EQ(building->BuildingDamage(), row.damageAfter * Row(3).Damage);
    EXPECT_EQ(building->Income(), row.damageAfter * Row(3).Income);
    EXPECT_EQ(building->IsAnyWorking(), row.targetWorks);
}

INSTANTIATE_TEST_SUITE_P(
    Merges, MergePower,
    testing::Values(
        MergeRow{
            "both working", true, true, {"b stops", "refill", "count 1", "-b", "count 0", "refill"}, 2, 1},
        MergeRow{
            "only the target working", true, false, {"refill", "count 1", "-b", "count 0", "refill"}, 1, 1},
        MergeRow{"only the removed working",
                 false,
                 true,
                 {"b stops", "refill", "count 1", "-b", "count 0", "refill"},
                 1,
                 0},
        MergeRow{"neither working", false, false, {"refill", "count 1", "-b", "count 0", "refill"}, 0, 0}),
    [](const testing::TestParamInfo<MergeRow>& param) {
        std::string name = param.param.name;
        for (char& c : name)
            if (c == ' ') c = '_';
        return name;
    });

}  // namespace
}  // namespace workers_test
