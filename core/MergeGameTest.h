// A play-test hook that merges the two lowest workers of one level, and sums up the crew's levels.
#pragma once

#include <string>

#include "core/IGameTestable.h"
#include "engine/core/Behaviour.h"

namespace Game::Scripts::Runtime::Observers {
class WorkersContainer;
}

namespace Game::Scripts::Runtime::GameTest {

class MergeGameTest : public engine::Behaviour, public IGameTestable {
public:
    int TestingOrder() const override { return 10; }
    void TryDoGameTest() override;
    // "Workers: 3, 1, 2, ;" with each live worker's level in the roster's order.
    std::string GetGameTestResult() override;

private:
    bool TryFindContainer();

    Observers::WorkersContainer* _container = nullptr;
};

}  // namespace Game::Scripts::Runtime::GameTest
