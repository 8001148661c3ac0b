// Listeners join their channel when enabled and leave it when disabled, so a channel's list follows the
// listeners of the loaded scenes.
#include "core/GameEventListener.h"

#include "core/GameEvent.h"

void GameEventListener::OnEventRaised() { response.Invoke(); }

void GameEventListener::OnEnable() {
    if (!gameEvent) return;
    gameEvent->RegisterListener(this);
    registeredWith_ = gameEvent;
}

void GameEventListener::OnDisable() {
    if (!registeredWith_) return;
    registeredWith_->UnregisterListener(this);
    registeredWith_ = nullptr;
}
