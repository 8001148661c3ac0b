// The registry of no-repeat pickers by key; a key seen for the first time gets its picker here.
#include "core/StaticIndexesControlledRandom.h"

namespace Game::Scripts::Runtime::CustomRandom {

std::unordered_map<std::string, IndexesControlledRandom> StaticIndexesControlledRandom::_randoms;

int StaticIndexesControlledRandom::GetRandom(const std::string& key, int count) {
    auto it = _randoms.find(key);
    if (it == _randoms.end()) it = _randoms.emplace(key, IndexesControlledRandom(count)).first;
    it->second.SetCount(count);
    return it->second.PickRandom();
}

}  // namespace Game::Scripts::Runtime::CustomRandom
