// No-repeat picks over many seeded runs: cycles are permutations, a new cycle never repeats the pick before
// it, each pick moves on from the drawn start to the next unused index, and counts below 1 answer 0.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <vector>

#include "core/IndexesControlledRandom.h"
#include "engine/math/Random.h"

namespace Game::Scripts::Runtime::CustomRandom {
namespace {

constexpr int kSeeds = 200;
constexpr int kPicks = 30;

std::vector<int> Picks(std::uint64_t seed, int count) {
    engine::Random::InitState(seed);
    IndexesControlledRandom random(count);
    std::vector<int> picks;
    for (int i = 0; i < kPicks; ++i) picks.push_back(random.PickRandom());
    return picks;
}

std::vector<int> Sorted(std::vector<int> values) {
    std::sort(values.begin(), values.end());
    return values;
}

// The first `count` picks use every index once; after that each group of count - 1 picks uses every index
// but the pick just before the group.
void ExpectCycles(const std::vector<int>& picks, int count) {
    if (count == 1) {
        EXPECT_EQ(picks, std::vector<int>(picks.size(), 0));
        return;
    }
    std::vector<int> all(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) all[static_cast<std::size_t>(i)] = i;
    EXPECT_EQ(Sorted({picks.begin(), picks.begin() + count}), all);
    for (std::size_t start = static_cast<std::size_t>(count); start + count - 1 <= picks.size();
         start += count - 1) {
        std::vector<int> others = all;
        others.erase(std::find(others.begin(), others.end(), picks[start - 1]));
        const auto group = picks.begin() + static_cast<std::ptrdiff_t>(start);
        EXPECT_EQ(Sorted({group, group + count - 1}), others) << "group from pick " << start;
    }
}

class NoRepeatPicks : public ::testing::TestWithParam<int> {};

TEST_P(NoRepeatPicks, CyclesNeverRepeatAnIndexNorThePickBefore) {
    const int count = GetParam();
    std::set<int> firstPicks;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        const std::vector<int> picks = Picks(seed, count);
        ExpectCycles(picks, count);
        firstPicks.insert(picks.front());
        if (HasFailure()) return;
    }
    EXPECT_EQ(static_cast<int>(firstPicks.size()), count) << "the start is drawn, not fixed";
}

INSTANTIATE_TEST_SUITE_P(IndexesControlledRandom, NoRepeatPicks, ::testing::Values(1, 2, 3, 4, 7));

TEST(IndexesControlledRandom, OneDrawPerPickThenTheNextUnusedIndexWrappingRound) {
    constexpr int count = 5;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        const std::vector<int> picks = Picks(seed, count);
        engine::Random::InitState(seed);
        std::vector<int> cycle;
        for (int pick : picks) {
            if (static_cast<int>(cycle.size()) >= count) cycle = {cycle.back()};
            int expected = engine::Random::Range(0, count);
            while (std::find(cycle.begin(), cycle.end(), expected) != cycle.end())
                expected = (expected + 1) % count;
            ASSERT_EQ(pick, expected);
            cycle.push_back(pick);
        }
    }
}

TEST(IndexesControlledRandom, ACountBelowOneAnswersZeroWithOrWithoutEarlierPicks) {
    engine::Random::InitState(3);
    for (const int count : {0, -1, INT_MIN}) {
        SCOPED_TRACE(count);
        IndexesControlledRandom fresh(count);
        IndexesControlledRandom used(3);
        for (int i = 0; i < 5; ++i) used.PickRandom();
        used.SetCount(count);
        for (int i = 0; i < 10; ++i) {
            EXPECT_EQ(fresh.PickRandom(), 0);
            EXPECT_EQ(used.PickRandom(), 0);
        }
        used.SetCount(3);  // back to a real count: picks resume without a repeat
        const int first = used.PickRandom();
        EXPECT_NE(used.PickRandom(), first);
    }
}

}  // namespace
}  // namespace Game::Scripts::Runtime::CustomRandom
