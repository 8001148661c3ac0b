/*
 * Turns the panel's buttons into changes of shared game state: a raised event, a larger saved coin
 * count or a faster clock. The read-out object is shown and hidden together with the panel.
 */
#include "interface/CheatPanel.h"

#include "core/GameEvent.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "engine/core/GameObject.h"
#include "engine/time/Time.h"

using Game::Scripts::Runtime::SavingSystem::Saving;

void CheatPanel::Start() { StaticParameters::TapAjustment = 1; }

void CheatPanel::OnEnable() {
    if (_debugValues) _debugValues->SetActive(true);
}

void CheatPanel::OnDisable() {
    if (_debugValues) _debugValues->SetActive(false);
}

void CheatPanel::NextLevelCheat() {
    if (_onBusFinalReached) _onBusFinalReached->Raise();
}

void CheatPanel::MoneyCheat() {
    // Saved before the event is raised, so a listener reading the count sees the new total.
    Saving::SetCoinsCount(Saving::CoinsCount() + kMoneyCheat);
    if (_onMoneyCountChange) _onMoneyCountChange->Raise();
}

// Lasts until the next level-text refresh puts the time scale back to 1.
void CheatPanel::BuildSpeedCheat() { engine::Time::SetTimeScale(kBuildSpeedCheat); }
