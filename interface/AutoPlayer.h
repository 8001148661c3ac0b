// The headless play driver: plays like a person through the game's own public operations and play-test
// hooks (accept the consent, hire when affordable, drag bench workers onto free zones, merge equal levels,
// buy speed and spots) and reports one line per completed level. End-to-end runs and benchmarks use it to
// play whole levels; the game itself never creates one.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class GameEvent;
class UpgradePanel;

namespace Game::Scripts::Runtime::Observers {
class WorkersContainer;
}
namespace Game::Scripts::Runtime::WorkZones {
class WorkZone;
}

class AutoPlayer : public engine::Behaviour {
public:
    // Set by whoever starts the driver.
    Game::Scripts::Runtime::Observers::WorkersContainer* _workersContainer = nullptr;
    GameEvent* _onSceneLoaded = nullptr;
    GameEvent* _onLevelEnded = nullptr;
    int _benchSpots = 6;
    // Seconds of game time between two moves, about what a quick player needs.
    float _moveInterval = 0.25f;
    // Where the level lines go; standard output when empty.
    std::function<void(const std::string&)> report;

    int LevelsCompleted() const { return _levelsCompleted; }
    // One move: the first of consent, merge, place, buy that applies.
    bool Move();

    void Awake() override;
    void Update() override;

private:
    bool AcceptConsent();
    bool MergeEqualLevels();
    bool PlaceOnFreeZone();
    bool Buy();
    UpgradePanel* Panel();
    void OnLevelStarted();
    void OnLevelEnded();

    engine::Ref<UpgradePanel> _panel;
    // The level's work zones, found when it starts.
    std::vector<engine::Ref<Game::Scripts::Runtime::WorkZones::WorkZone>> _zones;
    bool _consentSettled = false;
    float _nextMove = 0;
    float _levelStart = 0;
    bool _levelRunning = false;
    int _levelsCompleted = 0;
};
