// Random variety without repeats: hands out indexes in [0, count) so that none comes twice within a cycle
// and, for a count above 1, no pick equals the one just before it.
#pragma once

#include <vector>

namespace Game::Scripts::Runtime::CustomRandom {

class IndexesControlledRandom {
public:
    explicit IndexesControlledRandom(int count);

    // Keeps the current cycle: if it is already as long as the new count, the next pick starts a new one.
    void SetCount(int count);
    // Below a count of 1 there is nothing to pick from; the answer is then 0.
    int PickRandom();

private:
    int _count;
    std::vector<int> _selectedIndexes;
};

}  // namespace Game::Scripts::Runtime::CustomRandom
