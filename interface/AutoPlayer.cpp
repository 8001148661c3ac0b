// A drop goes the way the pointer's drop goes: grab, the target's InteractUp inside one drop scope, then the
// end of the grab. Merges come first, since they free bench spots and raise the crew's power most; then
// placing, then buying what the crew lacks.
#include "interface/AutoPlayer.h"

#include <fmt/format.h>

#include <cstdio>

#include "construction/WorkZone.h"
#include "core/GameEventListener.h"
#include "core/Saving.h"
#include "core/WorkersContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/time/Time.h"
#include "interface/HireButton.h"
#include "interface/SpeedButton.h"
#include "interface/SpotButton.h"
#include "interface/UpgradePanel.h"
#include "sdk/QuillaryPrivatePolicy.h"
#include "workers/Character.h"
#include "workers/InteractableCharacter.h"
#include "workers/Worker.h"

namespace {

using Game::Scripts::Runtime::CharacterSystem::InteractableCharacter;
using Game::Scripts::Runtime::CharacterSystem::Worker;
using Game::Scripts::Runtime::InteractionSystem::IInteractable;
using Game::Scripts::Runtime::SavingSystem::Saving;
using Game::Scripts::Runtime::WorkZones::WorkZone;

InteractableCharacter* Drag(Worker* worker) { return worker->Owner()->GetModule<InteractableCharacter>(); }

bool Drop(Worker* held, IInteractable* target) {
    InteractableCharacter* dragged = Drag(held);
    if (!dragged->IsCanInteract() || !target->IsCanInteract()) return false;
    dragged->InteractDown();
    const InteractableCharacter::DropScope drop;
    const bool result = target->InteractUp(dragged);
    dragged->StopInteract(result);
    return true;
}

template <class T>
std::vector<T*> Live() {
    std::vector<T*> out;
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (object->activeInHierarchy())
            if (auto* found = object->GetComponent<T>(); found && found->isActiveAndEnabled())
                out.push_back(found);
    return out;
}

}  // namespace

void AutoPlayer::Awake() {
    auto listen = [this](GameEvent* channel, void (AutoPlayer::*handler)()) {
        if (!channel) return;
        engine::GameObject* object = engine::GameObject::Create("AutoPlayerListener", transform(), false);
        auto* listener = object->AddComponent<GameEventListener>();
        listener->gameEvent = channel;
        listener->response.Add(this, handler);
        object->SetActive(true);
    };
    listen(_onSceneLoaded, &AutoPlayer::OnLevelStarted);
    listen(_onLevelEnded, &AutoPlayer::OnLevelEnded);
}

void AutoPlayer::Update() {
    if (engine::Time::time() < _nextMove) return;
    _nextMove = engine::Time::time() + _moveInterval;
    Move();
}

bool AutoPlayer::Move() {
    if (AcceptConsent()) return true;
    // Between levels the loading panel covers the shop and there is no bench to hire onto.
    if (!_levelRunning) return false;
    return MergeEqualLevels() || PlaceOnFreeZone() || Buy();
}

bool AutoPlayer::AcceptConsent() {
    // The popup comes up at start, before the first level, or never; once a level runs without one, the
    // driver stops looking.
    if (_consentSettled) return false;
    for (auto* popup : Live<QuillarySDK::QuillaryPrivatePolicy>()) {
        popup->AcceptPrivatePolicy();
        return true;
    }
    if (_levelRunning) _consentSettled = true;
    return false;
}

bool AutoPlayer::MergeEqualLevels() {
    if (!_workersContainer) return false;
    std::vector<Worker*> free;
    std::vector<Worker*> available;
    _workersContainer->TryGetFreeWorkers(free);
    _workersContainer->TryGetAvailableWorkers(available);
    // A free worker onto another of its level, a working one first: the merged worker then keeps working.
    for (Worker* held : free) {
        if (held->IsFullUpgraded()) continue;
        for (bool working : {true, false})
            for (Worker* target : available)
                if (target != held && target->IsWorking() == working && target->Level() == held->Level())
                    if (Drop(held, Drag(target))) return true;
    }
    return false;
}

bool AutoPlayer::PlaceOnFreeZone() {
    if (!_workersContainer) return false;
    std::vector<Worker*> free;
    if (!_workersContainer->TryGetFreeWorkers(free)) return false;
    for (const engine::Ref<WorkZone>& zone : _zones)
        if (zone && zone->IsCanInteract()) return Drop(free.front(), zone.get());
    return false;
}

bool AutoPlayer::Buy() {
    UpgradePanel* panel = Panel();
    if (!panel || !_workersContainer) return false;
    HireButton* hire = nullptr;
    SpeedButton* speed = nullptr;
    SpotButton* spot = nullptr;
    for (auto* button : panel->_upgradeButtons) {
        if (auto* h = dynamic_cast<HireButton*>(button)) hire = h;
        if (auto* s = dynamic_cast<SpeedButton*>(button)) speed = s;
        if (auto* s = dynamic_cast<SpotButton*>(button)) spot = s;
    }
    std::vector<Worker*> free;
    const bool waiting =
        _workersContainer->TryGetFreeWorkers(free) || _workersContainer->HasBackstageWorkers();
    auto tryBuy = [](auto* button) {
        if (!button || !button->IsCanPurchase() || !button->_button || !button->_button->interactable)
            return false;
        button->TryDoGameTest();
        return true;
    };
    // A waiting worker needs a spot; a full bench needs merging, not hiring.
    if (waiting && tryBuy(spot)) return true;
    if (static_cast<int>(free.size()) < _benchSpots && !_workersContainer->HasBackstageWorkers() &&
        tryBuy(hire))
        return true;
    return tryBuy(speed);
}

UpgradePanel* AutoPlayer::Panel() {
    if (!_panel)
        for (UpgradePanel* panel : Live<UpgradePanel>()) _panel = panel;
    return _panel.get();
}

void AutoPlayer::OnLevelStarted() {
    _levelStart = engine::Time::time();
    _zones.clear();
    for (WorkZone* zone : Live<WorkZone>()) _zones.emplace_back(zone);
    _levelRunning = true;
}

void AutoPlayer::OnLevelEnded() {
    _levelRunning = false;
    ++_levelsCompleted;
    const std::string line =
        fmt::format("level {} completed in {:.1f} s, coins {}", Saving::CurrentLevelNumber(),
                    engine::Time::time() - _levelStart, Saving::CoinsCount());
    if (report) {
        report(line);
    } else {
        std::printf("%s\n", line.c_str());
        std::fflush(stdout);
    }
}
