// A scene component that answers one event channel while it is enabled, with the calls content wired into
// its response.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/events/Callback.h"

class GameEvent;

class GameEventListener : public engine::Behaviour {
public:
    // Set in content before the object is activated; without a channel the listener never responds.
    GameEvent* gameEvent = nullptr;
    // Calls to public operations of the scene, run in the order content added them.
    engine::Callback<> response;

    void OnEventRaised();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // Where OnEnable registered, so leaving is safe even if content swapped the channel meanwhile.
    GameEvent* registeredWith_ = nullptr;
};
