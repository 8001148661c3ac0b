// The play-test driver's settings. Its level hooks do nothing: an automated run outside the game decides
// how to use the testers.
#pragma once

#include <vector>

#include "core/IGameTestable.h"
#include "engine/core/Behaviour.h"

namespace Game::Scripts::Runtime::GameTest {

class GameTester : public engine::Behaviour {
public:
    // Set in content.
    float _timescale = 0;  // 1 to 15
    int _levelsCount = 1;
    float _delayToStart = 5;
    std::vector<IGameTestable*> _testers;

    void InitLevel();
    void LevelEnd();

private:
    int _testedLevels = 0;
    float _lastTime = 0;
};

}  // namespace Game::Scripts::Runtime::GameTest
