// Raising a channel walks the registrations it found at the start, newest first, and serves each one that
// is still registered when its turn comes.
#include "core/GameEvent.h"

#include <algorithm>
#include <cstddef>

#include "core/GameEventListener.h"
#include "engine/core/Runtime.h"

void GameEvent::Raise() {
    const std::vector<std::shared_ptr<Registration>> raised = listeners;
    for (auto i = static_cast<std::ptrdiff_t>(raised.size()) - 1; i >= 0; --i) {
        const Registration& registration = *raised[static_cast<std::size_t>(i)];
        if (!registration.registered) continue;
        GameEventListener* listener = registration.listener;
        // A failing response is logged and ends only itself; the other listeners still respond.
        engine::Runtime::Guard(listener, "response", [listener] { listener->response.Invoke(); });
    }
}

void GameEvent::RegisterListener(GameEventListener* listener) {
    listeners.push_back(std::make_shared<Registration>(Registration{listener, true}));
}

void GameEvent::UnregisterListener(GameEventListener* listener) {
    const auto it = std::find_if(listeners.begin(), listeners.end(), [listener](const auto& registration) {
        return registration->listener == listener;
    });
    if (it == listeners.end()) return;
    (*it)->registered = false;
    listeners.erase(it);
}
