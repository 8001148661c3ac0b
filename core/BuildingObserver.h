// Construction power and income of the working crew: two running sums over the workers working right now.
#pragma once

#include <vector>

#include "core/StateObserverModule.h"
#include "core/WorkerStats.h"

namespace Game::Scripts::Runtime::CharacterSystem {
class Character;
class Worker;
}  // namespace Game::Scripts::Runtime::CharacterSystem

namespace Game::Scripts::Runtime::Observers {

class BuildingObserver : public StateObserverModule {
public:
    using Character = CharacterSystem::Character;
    using Worker = CharacterSystem::Worker;

    float BuildingDamage() const { return _buildingDamage; }
    float Income() const { return _income; }
    float IncomePerSec() const { return _income * 0.5f; }
    bool IsAnyWorking() const { return !_workingWorkers.empty(); }

    void Setup() override { _income = 0; }

protected:
    void Init() override;

private:
    void OnRegisterChanged(Character* character, bool state);
    void OnChangedWorkingState(Worker* worker, bool isWorking);
    void OnMerged(Worker* upgradedWorker, Worker* removedWorker);
    // Kept as the original has them; the handlers do the same arithmetic themselves.
    void IncrementStats(const BalanceSystem::WorkerStats::Stats& stats);
    void DecrementStats(const BalanceSystem::WorkerStats::Stats& stats);

    std::vector<Worker*> _workingWorkers;
    float _buildingDamage = 0;
    float _income = 0;
};

}  // namespace Game::Scripts::Runtime::Observers
