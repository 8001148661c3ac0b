// The merged-away worker leaves its place first, as a worker merged away by a drop does.
#include "core/MergeGameTest.h"

#include <algorithm>
#include <vector>

#include "core/GameObserver.h"
#include "core/StaticParameters.h"
#include "core/WorkersContainer.h"
#include "workers/Character.h"
#include "workers/InteractableCharacter.h"
#include "workers/Worker.h"

namespace Game::Scripts::Runtime::GameTest {

using CharacterSystem::InteractableCharacter;
using CharacterSystem::Worker;
using Observers::GameObserver;

bool MergeGameTest::TryFindContainer() {
    if (!_container) GameObserver::TryGetModule(_container);
    return _container != nullptr;
}

// Performs at most one merge per call; with no two mergeable workers on one level it changes
// nothing.
void MergeGameTest::TryDoGameTest() {
    if (StaticParameters::IsEnd) return;
    if (!TryFindContainer()) return;
    std::vector<Worker*> available;
    if (!_container->TryGetAvailableWorkers(available)) return;
    std::vector<Worker*> candidates;
    // A worker whose level has reached the size of its stats table stays out: with five entries,
    // levels up to 4 qualify.
    for (Worker* worker : available)
        if (worker->Level() < static_cast<int>(worker->_stats->LevelStats.size()))
            candidates.push_back(worker);
    // Sorting puts equal levels side by side, so comparing neighbours is enough: 3, 1, 2, 1
    // becomes 1, 1, 2, 3 and the two 1s merge. Being stable, it leaves workers of one level in the
    // container's order.
    std::stable_sort(candidates.begin(), candidates.end(),
                     [](const Worker* a, const Worker* b) { return a->Level() < b->Level(); });
    for (std::size_t i = 0; i + 1 < candidates.size(); ++i) {
        if (candidates[i]->Level() != candidates[i + 1]->Level()) continue;
        Worker* first = candidates[i];
        Worker* second = candidates[i + 1];
        // Lives until the return, so it spans both the detaching and the merge.
        const InteractableCharacter::DropScope drop;
        second->Owner()->GetModule<InteractableCharacter>()->SetToContainableCharacter(nullptr);
        first->Merge(second);
        return;
    }
}

std::string MergeGameTest::GetGameTestResult() {
    std::string result = "Workers: ";
    // Without a container the text is just "Workers: ;".
    if (TryFindContainer())
        for (Worker* worker : _container->Workers()) result += std::to_string(worker->Level()) + ", ";
    return result + ";";
}

}  // namespace Game::Scripts::Runtime::GameTest
