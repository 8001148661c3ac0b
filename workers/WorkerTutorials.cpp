// A stop of work never completes anything; only the start does.
#include "workers/WorkerTutorials.h"

#include "core/TutorialObserver.h"
#include "workers/Character.h"
#include "workers/Worker.h"

namespace Game::Scripts::Runtime::CharacterSystem {

void WorkerTutorials::LateInit() {
    Owner()->GetModule<Worker>()->onChangedWorkingState.Add(this, &WorkerTutorials::OnChangedWorkingState);
}

void WorkerTutorials::OnChangedWorkingState(Worker*, bool state) {
    if (!state || !_tutorialObserver || !_tutorialObserver->IsSelected(_setOnWorkingSpotTutorial)) return;
    _tutorialObserver->TryCompleteState(_setOnWorkingSpotTutorial);
}

}  // namespace Game::Scripts::Runtime::CharacterSystem
