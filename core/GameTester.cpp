// The level hooks are empty on purpose: nothing in the game runs a play test.
#include "core/GameTester.h"

namespace Game::Scripts::Runtime::GameTest {

void GameTester::InitLevel() {}

void GameTester::LevelEnd() {}

}  // namespace Game::Scripts::Runtime::GameTest
