// A merge swaps the work only when the new level works differently (in place or with another resource):
// the old level's work stops, then the new level's starts.
#include "workers/WorkerProcessor.h"

#include "engine/anim/Animator.h"
#include "workers/AnimationModule.h"
#include "workers/Character.h"
#include "workers/Worker.h"

namespace Game::Scripts::Runtime::CharacterSystem::Processors {

using BalanceSystem::WorkerStats;

void WorkerProcessor::LateInit() {
    Worker* worker = Owner()->GetModule<Worker>();
    worker->onChangedWorkingState.Add(this, &WorkerProcessor::OnChangedWorkingState);
    worker->onMerged.Add(this, &WorkerProcessor::OnMerged);
}

// The row is read at call time, so a stop or start goes by the level the worker holds at that
// moment.
void WorkerProcessor::OnChangedWorkingState(Worker* worker, bool state) { OnChangedState(worker->Stats(), state); }

// Worker::Merge raises the level before calling this, so the removed worker, which had the same
// level, still supplies the old row. When two workers of level 3 merge, merged is row 4 and
// removed is row 3. An idle worker has no work to swap.
void WorkerProcessor::OnMerged(Worker* mergedWorker, Worker* removedWorker) {
    if (!mergedWorker->IsWorking()) return;
    const WorkerStats::Stats merged = mergedWorker->Stats();
    const WorkerStats::Stats removed = removedWorker->Stats();
    if (!IsNeedRefreshAfterMerge(merged, removed)) return;
    OnChangedState(removed, false);
    OnChangedState(merged, true);
}

void WorkerProcessor::SetAnimationBool(const std::string& name, bool value) const {
    AnimationModule* animation = nullptr;
    if (Owner()->TryGetModule<AnimationModule>(animation) && animation->Animator())
        animation->Animator()->SetBool(name, value);
}

// Rows that differ only in other fields, such as the skin, let the running work go on without a
// break.
bool WorkerProcessor::IsNeedRefreshAfterMerge(const WorkerStats::Stats& merged, const WorkerStats::Stats& removed) {
    return merged.IsUseResource != removed.IsUseResource || merged.Resource != removed.Resource;
}

}  // namespace Game::Scripts::Runtime::CharacterSystem::Processors
