// The game's random generator: xoshiro256** seeded through splitmix64. Both are fixed algorithms, so a seed
// means the same draws everywhere we build, unlike the standard distributions.
#include "engine/math/Random.h"

#include <random>
#include <utility>

namespace engine {

namespace {

struct Generator {
    uint64_t seed = 0;
    uint64_t s[4] = {0, 0, 0, 0};
    bool seeded = false;
};

Generator& Global() {
    static Generator generator;
    return generator;
}

uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

void Reseed(Generator& g, uint64_t seed) {
    g.seed = seed;
    uint64_t x = seed;
    for (uint64_t& word : g.s) word = SplitMix64(x);  // never all zero: splitmix64 is a bijection of x
    g.seeded = true;
}

Generator& Ready() {
    Generator& g = Global();
    if (!g.seeded) {
        std::random_device device;
        Reseed(g, (static_cast<uint64_t>(device()) << 32) ^ device());
    }
    return g;
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

uint64_t Next64() {
    uint64_t* s = Ready().s;
    const uint64_t result = Rotl(s[1] * 5, 7) * 9;
    const uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

uint32_t Next32() { return static_cast<uint32_t>(Next64() >> 32); }

// A uniform integer in [0, range) without modulo bias (multiply-and-reject); range must be above 0.
uint32_t Below(uint32_t range) {
    uint64_t m = static_cast<uint64_t>(Next32()) * range;
    auto low = static_cast<uint32_t>(m);
    if (low < range) {
        const uint32_t threshold = (0u - range) % range;
        while (low < threshold) {
            m = static_cast<uint64_t>(Next32()) * range;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<uint32_t>(m >> 32);
}

}  // namespace

void Random::InitState(uint64_t seed) { Reseed(Global(), seed); }

uint64_t Random::Seed() { return Ready().seed; }

int Random::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    const auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(static_cast<int64_t>(minInclusive) + Below(span));
}

float Random::Range(float minInclusive, float maxInclusive) {
    if (minInclusive > maxInclusive) std::swap(minInclusive, maxInclusive);
    // In double so that the widest float ranges do not overflow, then kept under the top.
    const double lo = minInclusive, hi = maxInclusive;
    const double result = lo + (hi - lo) * value();
    return static_cast<float>(result > hi ? hi : result);
}

float Random::value() {
    // 2^24 + 1 evenly spaced values, so 0 and 1 are both reachable and every step is exact in a float.
    constexpr uint32_t kSteps = 1u << 24;
    return static_cast<float>(Below(kSteps + 1)) / static_cast<float>(kSteps);
}

std::string Random::NewGuid() {
    uint8_t bytes[16];
    for (int half = 0; half < 2; ++half) {
        const uint64_t bits = Next64();
        for (int i = 0; i < 8; ++i) bytes[half * 8 + i] = static_cast<uint8_t>(bits >> (8 * i));
    }
    bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
    bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 10xx

    static constexpr char kHex[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (int i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
        text.push_back(kHex[bytes[i] >> 4]);
        text.push_back(kHex[bytes[i] & 0x0F]);
    }
    return text;
}

}  // namespace engine
