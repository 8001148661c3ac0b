// The per-key registry of no-repeat pickers: one sequence per key however many callers share it, separate
// sequences for separate keys, and a smaller count that starts a new cycle avoiding only the last pick.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/StaticIndexesControlledRandom.h"
#include "engine/math/Random.h"

namespace Game::Scripts::Runtime::CustomRandom {
namespace {

constexpr int kSeeds = 100;

// The registry lives for the whole process, so every run gets keys of its own.
std::string Key(const char* name, std::uint64_t seed) {
    return std::string("animator.") + name + std::to_string(seed);
}

TEST(StaticIndexesControlledRandom, CallersShareTheSequenceOfTheirKeyOnly) {
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        engine::Random::InitState(seed);
        // Two keys picked alternately with count 2: each key alternates on its own, which a shared sequence
        // could not do.
        std::vector<int> first, second;
        for (int i = 0; i < 10; ++i) {
            first.push_back(StaticIndexesControlledRandom::GetRandom(Key("First", seed), 2));
            second.push_back(StaticIndexesControlledRandom::GetRandom(Key("Second", seed), 2));
        }
        for (std::size_t i = 1; i < first.size(); ++i) {
            ASSERT_NE(first[i], first[i - 1]);
            ASSERT_NE(second[i], second[i - 1]);
        }
        // Two callers on one key: together they see one cycle of the count.
        std::vector<int> shared;
        for (int i = 0; i < 3; ++i) {
            shared.push_back(StaticIndexesControlledRandom::GetRandom(Key("Shared", seed), 3));
            shared.push_back(StaticIndexesControlledRandom::GetRandom(Key("Shared", seed), 3));
        }
        ASSERT_NE(shared[0], shared[1]);
        ASSERT_NE(shared[2], shared[0]);
        ASSERT_NE(shared[2], shared[1]);
        ASSERT_NE(shared[3], shared[2]);
        ASSERT_NE(shared[4], shared[3]);
        ASSERT_NE(shared[4], shared[2]);
    }
}

TEST(StaticIndexesControlledRandom, ASmallerCountStartsACycleThatAvoidsOnlyTheLastPick) {
    bool reusedAnEarlierPick = false;
    for (std::uint64_t seed = 1; seed <= kSeeds; ++seed) {
        SCOPED_TRACE(::testing::Message() << "seed " << seed);
        engine::Random::InitState(seed);
        const std::string key = Key("Shrinking", seed);
        std::vector<int> before;
        for (int i = 0; i < 3; ++i) before.push_back(StaticIndexesControlledRandom::GetRandom(key, 4));

        const int next = StaticIndexesControlledRandom::GetRandom(key, 3);
        const int after = StaticIndexesControlledRandom::GetRandom(key, 3);
        ASSERT_LT(next, 3);
        ASSERT_NE(next, before[2]);
        ASSERT_NE(after, next);
        ASSERT_NE(after, before[2]);
        if (next == before[0] || next == before[1]) reusedAnEarlierPick = true;
    }
    EXPECT_TRUE(reusedAnEarlierPick) << "the earlier picks of the old cycle must no longer be avoided";
}

TEST(StaticIndexesControlledRandom, ACountBelowOneOnAKnownKeyAnswersZero) {
    const std::string key = Key("Emptied", 0);
    for (int i = 0; i < 4; ++i) StaticIndexesControlledRandom::GetRandom(key, 3);
    for (const int count : {0, -5})
        for (int i = 0; i < 4; ++i) EXPECT_EQ(StaticIndexesControlledRandom::GetRandom(key, count), 0);
}

}  // namespace
}  // namespace Game::Scripts::Runtime::CustomRandom
