// The sums change only by adding and subtracting rows, never by recounting the set.
#include "core/BuildingObserver.h"

#include <algorithm>

#include "core/GameObserver.h"
#include "workers/Character.h"
#include "workers/Worker.h"

namespace Game::Scripts::Runtime::Observers {

void BuildingObserver::Init() {
    Observer()->onRegisterChanged.Add(this, &BuildingObserver::OnRegisterChanged);
}

void BuildingObserver::OnRegisterChanged(Character* character, bool state) {
    Worker* worker = nullptr;
    if (!character->TryGetModule<Worker>(worker)) return;
    // Registering only subscribes; the worker's row enters the sums when it reports that it is
    // working.
    if (state) {
        worker->onChangedWorkingState.Add(this, &BuildingObserver::OnChangedWorkingState);
        return;
    }
    worker->onMerged.Remove(this, &BuildingObserver::OnMerged);
    worker->onChangedWorkingState.Remove(this, &BuildingObserver::OnChangedWorkingState);
    // Called directly because the subscription has just been removed. It takes a counted worker's
    // row off the sums and does nothing for one that was not working.
    OnChangedWorkingState(worker, false);
}

void BuildingObserver::OnChangedWorkingState(Worker* worker, bool isWorking) {
    auto it = std::find(_workingWorkers.begin(), _workingWorkers.end(), worker);
    const bool counted = it != _workingWorkers.end();
    // Membership in the list decides whether a row is in the sums, so a repeated report can
    // neither add nor subtract it twice.
    if (isWorking == counted) return;
    const auto row = worker->Stats();
    if (isWorking) {
        _buildingDamage += row.Damage;
        _income += row.Income;
        worker->onMerged.Add(this, &BuildingObserver::OnMerged);
        _workingWorkers.push_back(worker);
    } else {
        _buildingDamage -= row.Damage;
        _income -= row.Income;
        worker->onMerged.Remove(this, &BuildingObserver::OnMerged);
        _workingWorkers.erase(it);
    }
}

// Swaps the upgraded worker's old row for its new one, using the removed worker's row as the old
// one. That needs both to have had equal rows and the upgrade to be already in effect. Two working
// workers earning 5 each, merged into one earning 12, go from 10 to 17; the removed worker's own 5
// goes when it stops or unregisters, leaving 12.
void BuildingObserver::OnMerged(Worker* upgradedWorker, Worker* removedWorker) {
    const auto removed = removedWorker->Stats();
    _buildingDamage -= removed.Damage;
    _income -= removed.Income;
    const auto upgraded = upgradedWorker->Stats();
    _buildingDamage += upgraded.Damage;
    _income += upgraded.Income;
}

// Changes the sums without touching the worker list, so the caller must later pass the same row to
// DecrementStats or it stays in the totals.
void BuildingObserver::IncrementStats(const BalanceSystem::WorkerStats::Stats& stats) {
    _buildingDamage += stats.Damage;
    _income += stats.Income;
}

void BuildingObserver::DecrementStats(const BalanceSystem::WorkerStats::Stats& stats) {
    _buildingDamage -= stats.Damage;
    _income -= stats.Income;
}

}  // namespace Game::Scripts::Runtime::Observers
