// The play driver: plays like a person, through the pointer. It presses and releases on the interface's
// buttons (the consent, the shop), drags bench workers onto free zones and onto workers of their level, and
// taps the site while the crew works, all fed into the input system as a finger would, so every driven run
// goes through the game's hit tests, clicks and drags. It reports one line per completed level. End-to-end
// runs and benchmarks use it to play whole levels; the game itself never creates one.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/math/Vector2.h"

class GameEvent;
class HireButton;
class SpeedButton;
class SpotButton;
class UpgradePanel;

namespace Game::Scripts::Runtime::Observers {
class WorkersContainer;
}
namespace Game::Scripts::Runtime::WorkZones {
class WorkZone;
}
namespace Game::Scripts::Runtime::CharacterSystem {
class Worker;
}
namespace Game::Scripts::Runtime::InteractionSystem {
class IInteractable;
class Interactor;
}  // namespace Game::Scripts::Runtime::InteractionSystem
namespace Game::Scripts::Runtime::Building {
class House;
}
namespace engine::ui {
class Button;
}

class AutoPlayer : public engine::Behaviour {
public:
    // Set by whoever starts the driver.
    Game::Scripts::Runtime::Observers::WorkersContainer* _workersContainer = nullptr;
    GameEvent* _onSceneLoaded = nullptr;
    GameEvent* _onLevelEnded = nullptr;
    int _benchSpots = 6;
    // Seconds of game time between the end of one gesture and the next, about what a quick player needs.
    float _moveInterval = 0.25f;
    // Where the level lines go; standard output when empty.
    std::function<void(const std::string&)> report;

    int LevelsCompleted() const { return _levelsCompleted; }
    // Starts one gesture: the first of consent, merge, place, buy, tap that applies. False when none does
    // or a gesture is still under way.
    bool Move();
    // A gesture is being fed to the input system.
    bool IsGesturing() const { return !_strokes.empty(); }

    void Awake() override;
    void Update() override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    using Worker = Game::Scripts::Runtime::CharacterSystem::Worker;
    using WorkZone = Game::Scripts::Runtime::WorkZones::WorkZone;
    using IInteractable = Game::Scripts::Runtime::InteractionSystem::IInteractable;

    // A piece of a gesture: the pointer goes from one screen point to another over some seconds, pressed
    // or not. Each stroke is fed for at least one frame.
    struct Stroke {
        engine::Vector2 from;
        engine::Vector2 to;
        float seconds;
        bool pressed;
    };

    bool AcceptConsent();
    bool MergeEqualLevels();
    bool PlaceOnFreeZone();
    bool Buy();
    bool TapTheSite();
    bool Click(const engine::ui::Button* button);
    void Drag(engine::Vector2 from, engine::Vector2 to);
    void Feed();
    // Where a finger presses a worker, and whether a press there would pick it (or a drop land on it).
    bool PointOnWorker(Worker* worker, engine::Vector2& at) const;
    bool PointOnZone(WorkZone* zone, engine::Vector2& at, IInteractable* held) const;
    IInteractable* Pick(engine::Vector2 screen, IInteractable* held) const;
    UpgradePanel* Panel();
    void OnLevelStarted();
    void OnLevelEnded();

    engine::Ref<UpgradePanel> _panel;
    // The panel's three buttons, told apart once when the panel is found.
    engine::Ref<HireButton> _hire;
    engine::Ref<SpeedButton> _speed;
    engine::Ref<SpotButton> _spot;
    // The level's work zones, the hand that picks and the house to tap, found when it starts.
    std::vector<engine::Ref<WorkZone>> _zones;
    engine::Ref<Game::Scripts::Runtime::InteractionSystem::Interactor> _hand;
    engine::Ref<Game::Scripts::Runtime::Building::House> _house;
    std::deque<Stroke> _strokes;
    double _strokeStart = -1;
    engine::Vector2 _pointer;
    std::uint64_t _feeder = 0;
    int _burstTaps = 0;
    float _tapRestUntil = 0;
    bool _consentSettled = false;
    float _nextMove = 0;
    float _levelStart = 0;
    bool _levelRunning = false;
    int _levelsCompleted = 0;
};
