// A play-test hook: something that can perform one step of play when an automated run asks, and describe in
// a line the part of the game state it looks at. Nothing in the game itself calls these.
#pragma once

#include <string>

namespace Game::Scripts::Runtime::GameTest {

class IGameTestable {
public:
    virtual ~IGameTestable() = default;

    // The tester's position among the testers, lowest first.
    virtual int TestingOrder() const = 0;
    // One step of play.
    virtual void TryDoGameTest() = 0;
    virtual std::string GetGameTestResult() = 0;
};

}  // namespace Game::Scripts::Runtime::GameTest
