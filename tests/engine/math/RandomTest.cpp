// The global generator: seeded runs replay exactly, ranges stay inside their bounds and reach every value,
// and GUIDs have the version-4 form the roster stores.
#include <gtest/gtest.h>

#include <climits>
#include <set>
#include <string>
#include <vector>

#include "engine/math/Random.h"

namespace engine {
namespace {

// A mix of every kind of draw, so a seed must reproduce all of them in order.
std::vector<std::string> Draws(uint64_t seed) {
    Random::InitState(seed);
    std::vector<std::string> out;
    for (int i = 0; i < 20; ++i) {
        out.push_back(std::to_string(Random::Range(0, 1000)));
        out.push_back(std::to_string(Random::Range(-5.0f, 5.0f)));
        out.push_back(std::to_string(Random::value()));
        out.push_back(Random::NewGuid());
    }
    return out;
}

TEST(RandomTest, SameSeedSameSequence) {
    const auto first = Draws(42);
    EXPECT_EQ(Random::Seed(), 42u);
    EXPECT_EQ(Draws(42), first);
    EXPECT_NE(Draws(43), first);
}

TEST(RandomTest, IntRangeExcludesMaxAndCoversTheRest) {
    Random::InitState(7);
    std::set<int> seen;
    for (int i = 0; i < 5000; ++i) {
        const int v = Random::Range(-3, 4);
        ASSERT_GE(v, -3);
        ASSERT_LT(v, 4);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 7u);

    for (int i = 0; i < 1000; ++i) {
        ASSERT_LT(Random::Range(INT_MIN, INT_MAX), INT_MAX);  // the widest range must not overflow
        ASSERT_EQ(Random::Range(9, 10), 9);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
}

TEST(RandomTest, FloatRangesStayInsideTheirBounds) {
    Random::InitState(11);
    double sum = 0.0;
    constexpr int kDraws = 20000;
    for (int i = 0; i < kDraws; ++i) {
        const float u = Random::value();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
        sum += u;
        const float r = Random::Range(2.0f, 3.0f);
        ASSERT_GE(r, 2.0f);
        ASSERT_LE(r, 3.0f);
        const float swapped = Random::Range(3.0f, 2.0f);
        ASSERT_GE(swapped, 2.0f);
        ASSERT_LE(swapped, 3.0f);
        const float wide = Random::Range(-3.0e38f, 3.0e38f);
        ASSERT_GE(wide, -3.0e38f);
        ASSERT_LE(wide, 3.0e38f);
    }
    EXPECT_NEAR(sum / kDraws, 0.5, 0.01);
    EXPECT_EQ(Random::Range(4.0f, 4.0f), 4.0f);
}

// xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx in lower-case hex, y one of 8, 9, a, b. Checked by hand: std::regex
// trips a false uninitialised-use warning in optimised sanitizer builds.
bool IsVersionFourGuid(const std::string& s) {
    if (s.size() != 36) return false;
    for (size_t i = 0; i < s.size(); ++i) {
        const bool hyphen = i == 8 || i == 13 || i == 18 || i == 23;
        const char c = s[i];
        if (hyphen ? c != '-' : !((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    }
    return s[14] == '4' && (s[19] == '8' || s[19] == '9' || s[19] == 'a' || s[19] == 'b');
}

TEST(RandomTest, GuidsAreVersionFourText) {
    EXPECT_TRUE(IsVersionFourGuid("0123abcd-ef01-4a23-b456-7890abcdef01"));
    EXPECT_FALSE(IsVersionFourGuid("0123ABCD-ef01-4a23-b456-7890abcdef01"));
    EXPECT_FALSE(IsVersionFourGuid("0123abcd-ef01-3a23-b456-7890abcdef01"));
    EXPECT_FALSE(IsVersionFourGuid("0123abcd-ef01-4a23-c456-7890abcdef01"));

    Random::InitState(3);
    std::set<std::string> guids;
    std::set<char> variants;
    for (int i = 0; i < 200; ++i) {
        const std::string guid = Random::NewGuid();
        ASSERT_TRUE(IsVersionFourGuid(guid)) << guid;
        guids.insert(guid);
        variants.insert(guid[19]);
    }
    EXPECT_EQ(guids.size(), 200u);
    EXPECT_EQ(variants.size(), 4u);  // the two free variant bits are random too
}

}  // namespace
}  // namespace engine
