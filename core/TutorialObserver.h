// The tutorial stage: which stage the player is on (kept only in the store), completing it, and telling the
// tutorial's hints when a stage completes. The creative scene has no tutorial.
#pragma once

#include <string>

#include "core/StateObserverModule.h"
#include "engine/events/Callback.h"

namespace Game::Scripts::Runtime::Observers {

class TutorialObserver : public StateObserverModule {
public:
    // Set in content. A note for whoever edits the stages; nothing reads it.
    std::string _developmentComment;
    // The stage whose completion ends the tutorial.
    int _lastTutorialState = 4;
    // The completed stage; while the handlers run the store still holds it as the current one.
    engine::Callback<int> onCompleted;

    bool IsSelected(int state) const;
    // Completes the stage when it is the current one; otherwise nothing happens.
    void TryCompleteState(int state);

    void Setup() override {}

protected:
    void Init() override;
};

}  // namespace Game::Scripts::Runtime::Observers
