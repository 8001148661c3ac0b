// One draw from the global generator per pick; a start already used this cycle moves on to the next unused
// index, wrapping round.
#include "core/IndexesControlledRandom.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"

namespace Game::Scripts::Runtime::CustomRandom {

namespace {
bool Contains(const std::vector<int>& indexes, int index) {
    return std::find(indexes.begin(), indexes.end(), index) != indexes.end();
}
}  // namespace

IndexesControlledRandom::IndexesControlledRandom(int count) : _count(count), _selectedIndexes() {}

void IndexesControlledRandom::SetCount(int count) { _count = count; }

int IndexesControlledRandom::PickRandom() {
    // A new cycle remembers only the previous pick, so it never comes twice in a row. An empty list (possible
    // only with a count below 1) has no previous pick to keep.
    if (static_cast<long long>(_selectedIndexes.size()) >= _count && !_selectedIndexes.empty())
        _selectedIndexes = {_selectedIndexes.back()};

    // With a count below 1 the range is empty: the generator answers 0, the probe loop does not run, and 0 is
    // the pick. Nothing fails and nothing is read out of bounds.
    const int s = engine::Random::Range(0, _count);
    int result = s;
    if (Contains(_selectedIndexes, s)) {
        for (int i = 0; i < _count; ++i) {
            const float candidate =
                std::fmod(static_cast<float>(s) + static_cast<float>(i) + 1.0f, static_cast<float>(_count));
            const int index = engine::Mathf::ToInt(static_cast<double>(candidate));
            if (!Contains(_selectedIndexes, index)) {
                result = index;
                break;
            }
        }
    }

    _selectedIndexes.push_back(result);
    return result;
}

}  // namespace Game::Scripts::Runtime::CustomRandom
