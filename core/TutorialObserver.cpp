// The stage is read from the store at every use, so it is never out of step with what was saved.
#include "core/TutorialObserver.h"

#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/IntegrationInstance.h"

namespace Game::Scripts::Runtime::Observers {

using Integrations::AnalyticsManager;
using Integrations::IntegrationInstance;
using SavingSystem::Saving;

void TutorialObserver::Init() { onCompleted.Clear(); }

bool TutorialObserver::IsSelected(int state) const {
    return state == Saving::TutorialStage() && !StaticParameters::isCreoSceneActivated;
}

void TutorialObserver::TryCompleteState(int state) {
    if (state != Saving::TutorialStage() || StaticParameters::isCreoSceneActivated) return;
    onCompleted(state);
    if (state == _lastTutorialState) {
        // Without the integration the report is dropped (instance() warns), not the player's progress.
        if (auto* analytics = IntegrationInstance<AnalyticsManager>::instance())
            analytics->SendTutorEndEvent();
    }
    Saving::SetTutorialStage(state + 1);
}

}  // namespace Game::Scripts::Runtime::Observers
