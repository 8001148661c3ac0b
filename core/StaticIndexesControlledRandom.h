// The process-wide no-repeat pickers, one per text key, so that independent callers sharing a key share one
// sequence of picks.
#pragma once

#include <string>
#include <unordered_map>

#include "core/IndexesControlledRandom.h"

namespace Game::Scripts::Runtime::CustomRandom {

class StaticIndexesControlledRandom {
public:
    StaticIndexesControlledRandom() = delete;

    // The key's picker takes this count on every call, then picks.
    static int GetRandom(const std::string& key, int count);

private:
    // Lives for the whole process, across scene loads; never cleared.
    static std::unordered_map<std::string, IndexesControlledRandom> _randoms;
};

}  // namespace Game::Scripts::Runtime::CustomRandom
