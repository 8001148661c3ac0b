// The worker's tutorial module: the first worker that starts working while the placing stage is current
// completes that stage. Every worker carries it.
#pragma once

#include "workers/CharacterModuleBase.h"

namespace Game::Scripts::Runtime::Observers {
class TutorialObserver;
}

namespace Game::Scripts::Runtime::CharacterSystem {

class Worker;

class WorkerTutorials : public CharacterModuleBase {
public:
    // Set in content.
    Observers::TutorialObserver* _tutorialObserver = nullptr;
    int _setOnWorkingSpotTutorial = 1;

    void LateInit() override;

protected:
    void Init() override {}

private:
    void OnChangedWorkingState(Worker* worker, bool state);
};

}  // namespace Game::Scripts::Runtime::CharacterSystem
