// What a working worker visibly does. A worker carries one processor of each kind; both follow its working
// state and its merges, and the stats row of its level decides which one acts.
#pragma once

#include <string>

#include "core/WorkerStats.h"
#include "workers/CharacterModuleBase.h"

namespace Game::Scripts::Runtime::CharacterSystem {
class Worker;
}

namespace Game::Scripts::Runtime::CharacterSystem::Processors {

class WorkerProcessor : public CharacterModuleBase {
public:
    bool IsEnabled() const { return _isEnabled; }

    void LateInit() override;

protected:
    void Init() override {}
    // Starts (true) or stops (false) the work of the row; each processor ignores rows not of its kind.
    virtual void OnChangedState(const BalanceSystem::WorkerStats::Stats& stats, bool state) = 0;
    // On the owner's animator; a character without one has nothing to show it on.
    void SetAnimationBool(const std::string& name, bool value) const;

    bool _isEnabled = false;

private:
    void OnChangedWorkingState(Worker* worker, bool state);
    void OnMerged(Worker* mergedWorker, Worker* removedWorker);
    static bool IsNeedRefreshAfterMerge(const BalanceSystem::WorkerStats::Stats& merged,
                                        const BalanceSystem::WorkerStats::Stats& removed);
};

}  // namespace Game::Scripts::Runtime::CharacterSystem::Processors
