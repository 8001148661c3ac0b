// "PurchasedSpots" is read from the store at every loop step. ShowZones opens zones 0 to P; the hiding and
// end-of-level passes stop below P, so they never touch the zone at index P.
#include "construction/WorkZonesController.h"

#include <fmt/format.h>

#include "core/GameObserver.h"
#include "core/Saving.h"
#include "core/WorkersContainer.h"
#include "workers/Character.h"
#include "workers/InteractableCharacter.h"
#include "workers/Worker.h"

namespace Game::Scripts::Runtime::WorkZones {

using CharacterSystem::InteractableCharacter;
using CharacterSystem::Worker;
using Observers::GameObserver;
using Observers::WorkersContainer;
using SavingSystem::Saving;

namespace {
int ZoneCount(const std::vector<WorkZone*>& zones) { return static_cast<int>(zones.size()); }
}  // namespace

void WorkZonesController::Awake() {
    _instance = this;
    if (_workZones.empty()) _workZones = GetComponentsInChildren<WorkZone>(true);
}

// Init goes first for all zones, including those not yet bought: it hides each marker and records
// the size that ShowZones, through Activate, scales it back to.
void WorkZonesController::Start() {
    for (WorkZone* zone : _workZones) zone->Init(this);
    ShowZones();
}

void WorkZonesController::OnDestroy() {
    // A newer controller may already have registered itself; only the current one may clear the
    // pointer.
    if (_instance == this) _instance = nullptr;
}

// True for an empty list as well.
bool WorkZonesController::IsAllOpened() const {
    for (const WorkZone* zone : _workZones)
        if (!zone->IsOpened()) return false;
    return true;
}

// With 0 bought spots zone 0 opens; with 2, zones 0, 1 and 2. Zones already open are skipped, so
// calling this again after a purchase starts only the new ones.
void WorkZonesController::ShowZones() {
    for (int i = 0; i < ZoneCount(_workZones) && i <= Saving::PurchasedSpots(); ++i) {
        WorkZone* zone = _workZones[static_cast<std::size_t>(i)];
        if (!zone->IsOpened() && !zone->HasCharacterInside()) zone->Activate();
    }
}

// The number of bought spots is read when the delayed call runs, not when it is scheduled.
void WorkZonesController::HideAfterSelection() {
    Invoke("HideZones", 0.5f, [this] { HideZones(); });
}

void WorkZonesController::HideZones() {
    for (int i = 0; i < Saving::PurchasedSpots() && i < ZoneCount(_workZones); ++i)
        _workZones[static_cast<std::size_t>(i)]->Deactivate();
}

void WorkZonesController::DeactivateAll() {
    for (int i = 0; i < Saving::PurchasedSpots() && i < ZoneCount(_workZones); ++i)
        _workZones[static_cast<std::size_t>(i)]->Deactivate();
}

void WorkZonesController::DeactAfterEnd() {
    for (int i = 0; i < Saving::PurchasedSpots() && i < ZoneCount(_workZones); ++i) {
        WorkZone* zone = _workZones[static_cast<std::size_t>(i)];
        zone->DeactivateObject();
    }
}

void WorkZonesController::ActivateAll() {
    for (int i = 0; i < Saving::PurchasedSpots() && i < ZoneCount(_workZones); ++i) {
        WorkZone* zone = _workZones[static_cast<std::size_t>(i)];
        if (zone->HasCharacterInside()) zone->Activate();
    }
}

// The output is written either way: null goes with false, so a caller's old pointer never survives
// a failed search.
bool WorkZonesController::TryGetFreeZone(WorkZone*& zone) const {
    for (WorkZone* candidate : _workZones)
        if (candidate->IsOpened() && !candidate->HasCharacterInside()) {
            zone = candidate;
            return true;
        }
    zone = nullptr;
    return false;
}

void WorkZonesController::TryDoGameTest() {
    WorkersContainer* roster = nullptr;
    std::vector<Worker*> free;
    if (!GameObserver::TryGetModule(roster) || !roster->TryGetFreeWorkers(free)) return;
    Worker* chosen = free.front();
    // Picks the lowest level among the free workers; on a tie the earlier one in the list stays.
    // Taking the front relies on a successful query returning at least one worker.
    for (Worker* worker : free)
        if (worker->Level() < chosen->Level()) chosen = worker;
    auto* chosenDrag = chosen->Owner()->GetModule<InteractableCharacter>();
    // Takes the first open zone, in index order, that is empty or holds a worker of lower level
    // than the chosen one. With a chosen level of 2 and zones holding level 3, level 1 and nobody,
    // zone 0 is passed over and the drop lands on the level 1 worker in zone 1, though zone 2 is
    // free.
    for (WorkZone* zone : _workZones) {
        if (!zone->IsOpened()) continue;
        if (zone->HasCharacterInside()) {
            Worker* occupant = zone->CharacterInside()->GetModule<Worker>();
            // Equal levels are skipped too, so workers of the same level are not dropped on each
            // other.
            if (occupant->Level() >= chosen->Level()) continue;
            chosenDrag->InteractUp(zone->CharacterInside()->GetModule<InteractableCharacter>());
            return;
        }
        chosenDrag->SetToContainableCharacter(zone);
        return;
    }
}

// One is added for zone 0, which is open without a purchase: 2 bought spots report "Spots: 3;".
std::string WorkZonesController::GetGameTestResult() {
    return fmt::format("Spots: {0};", Saving::PurchasedSpots() + 1);
}

}  // namespace Game::Scripts::Runtime::WorkZones
