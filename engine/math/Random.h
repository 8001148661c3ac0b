// The game's one random generator. Seeded from the command line it replays the same draws on every run of the
// same build; otherwise it starts from an unpredictable seed. Single-threaded, like the rest of the game.
#pragma once

#include <cstdint>
#include <string>

namespace engine {

class Random {
public:
    Random() = delete;

    // Restarts the sequence; the same seed always gives the same draws.
    static void InitState(uint64_t seed);
    // The seed the current sequence started from.
    static uint64_t Seed();

    // A uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    static int Range(int minInclusive, int maxExclusive);
    // A uniform float with both ends included; bounds given the wrong way round are swapped.
    static float Range(float minInclusive, float maxInclusive);
    // A uniform float in [0, 1], both ends included.
    static float value();
    // A random (version 4) GUID in lower-case text form, drawn from the same generator.
    static std::string NewGuid();
};

}  // namespace engine
