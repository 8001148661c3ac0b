// An event channel: a shared asset that code raises and that scene listeners answer, so the code raising a
// scene-level signal (money changed, level ended, ...) never knows who responds.
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Asset.h"

class GameEventListener;

class GameEvent : public engine::Asset {
public:
    explicit GameEvent(std::string name = "new Game Event") : engine::Asset(std::move(name)) {}

    // Last registered responds first. Registrations removed before their turn are skipped, those added
    // meanwhile wait for the next raise.
    void Raise();
    // No duplicate check: a listener registered twice responds twice.
    void RegisterListener(GameEventListener* listener);
    // Removes the first registration of the listener, if any.
    void UnregisterListener(GameEventListener* listener);

private:
    // One entry per registration, shared with the raises under way, so a raise can tell whether the very
    // registration it is about to serve still stands, whatever else was removed meanwhile.
    struct Registration {
        GameEventListener* listener;
        bool registered;
    };

    std::vector<std::shared_ptr<Registration>> listeners;
};
