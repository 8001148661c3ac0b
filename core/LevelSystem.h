// The level cycle: level n builds the stored house, and finishing a level moves the level number on by one
// and the house to the next of the cycle, wrapping after the last. The game scene's level system shows only
// the current house; the next game scene's one shows the next.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"

namespace Game::Scripts::Runtime::Building {
class House;
}

class LevelSystem : public engine::Behaviour {
public:
    using House = Game::Scripts::Runtime::Building::House;

    // Set in content, in cycle order.
    std::vector<House*> Houses;

    // Bound in content to the end of a level: advances the level number and the house index.
    void RestartLevel();
    // Bound in content.
    void SetAdjustmentDown();

    // The non-negative remainder of t over count, in single precision as the cycle computes it; 0 for no
    // houses.
    static int WrapIndex(float t, int count);

    void Awake() override;
};
