// The worker module: level and its stats row, the level label and skin, the first-appearance report, the
// working state (working on a work zone, paused while held) and the merge of two workers of one level.
#pragma once

#include "core/WorkerStats.h"
#include "engine/core/Template.h"
#include "engine/events/Callback.h"
#include "engine/ui/Text.h"
#include "workers/CharacterModuleBase.h"

namespace Game::Scripts::Runtime::CharacterSystem {

class Worker : public CharacterModuleBase {
public:
    // Set in content.
    BalanceSystem::WorkerStats* _stats = nullptr;
    engine::ui::Text* _levelText = nullptr;
    const engine::Template* _spawnFX = nullptr;
    const engine::Template* _mergeFX = nullptr;

    int Level() const { return _level; }
    bool IsWorking() const { return _isWorking; }
    bool IsPausedWorking() const { return _isPausedWorking; }
    BalanceSystem::WorkerStats::Stats Stats() const {
        return _stats->LevelStats.at(static_cast<std::size_t>(_level - 1));
    }
    bool IsFullUpgraded() const { return _level >= static_cast<int>(_stats->LevelStats.size()); }

    // (the upgraded worker, the removed worker)
    engine::Callback<Worker*, Worker*> onMerged;
    // (this worker, the new state) on every change of IsWorking.
    engine::Callback<Worker*, bool> onChangedWorkingState;

    void Setup(int level);
    // Absorbs `with`, a worker of the same level below the highest, already out of its place.
    void Merge(Worker* with);

    void LateInit() override;
    void OnDisable() override;

protected:
    void Init() override {}

private:
    void SetLevel(int level);
    void SetWorkingState(bool isWorking);
    void OnChangedContainable();
    void OnGrabbed(bool state);
    void EnableWorkingPause();
    void DisableWorkingPause();
    void StartWorkingAtLanding();

    int _level = 0;
    bool _isWorking = false;
    bool _isPausedWorking = false;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
