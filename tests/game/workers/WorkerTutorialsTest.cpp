// The worker's tutorial module: the first worker to start working while the placing stage is current
// completes it, once; stopping work, other stages and the creative mode complete nothing.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/interface/TutorialWorld.h"

namespace workers_test {
namespace {

struct Case {
    const char* name;
    int stored;
    bool creative;
    int storedAfter;
    std::vector<int> completed;
};

class WorkerTutorialsTest : public TutorialWorld, public testing::WithParamInterface<Case> {};

TEST_P(WorkerTutorialsTest, TheFirstWorkerToStartWorkingCompletesThePlacingStageOnce) {
    const Case& row = GetParam();
    Saving::SetTutorialStage(row.stored);
    StaticParameters::isCreoSceneActivated = row.creative;
    BootTutorial();
    Worker* first = Hire("first", 1, spots[0]);
    Worker* second = Hire("second", 2, spots[1]);
    LandAll();
    DropOn(first, zones[0]);
    Land(first);
    ASSERT_TRUE(first->IsWorking());
    DropOn(second, zones[1]);
    Land(second);
    ASSERT_TRUE(second->IsWorking());
    // Stopping and starting again is no new placing either.
    DropOn(first, spots[2]);
    Land(first);
    DropOn(first, zones[2]);
    Land(first);
    EXPECT_EQ(Saving::TutorialStage(), row.storedAfter);
    EXPECT_EQ(completed, row.completed);
}

INSTANTIATE_TEST_SUITE_P(Stages, WorkerTutorialsTest,
                         testing::Values(Case{"placing stage", 1, false, 2, {1}},
                                         Case{"hiring stage still current", 0, false, 0, {}},
                                         Case{"tapping stage already", 2, false, 2, {}},
                                         Case{"creative mode", 1, true, 1, {}}),
                         [](const testing::TestParamInfo<Case>& named) {
                             std::string name = named.param.name;
                             for (char& c : name)
                                 if (c == ' ') c = '_';
                             return name;
                         });

}  // namespace
}  // namespace workers_test
