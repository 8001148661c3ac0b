// The game's analytics events, their ids and their timing.
#include "sdk/AnalyticsManager.h"

#include <fmt/format.h>

#include "core/Saving.h"
#include "engine/services/Clients.h"
#include "sdk/Quillary.h"

namespace Game::Scripts::Runtime::Integrations {

namespace {

using engine::services::Clients;
using Status = engine::services::GameAnalyticsClient::ProgressionStatus;
using QuillarySDK::Quillary;
using SavingSystem::Saving;

}  // namespace

// Sends game events to the analytics clients, holding some back until the Quillary SDK is ready.
// Init either finds the SDK started or subscribes to its signal, which sets the ready flag and
// sends the game start. Level and stage starts pass through WaitInitializeQuillary, which polls
// that flag; the remaining events go out directly when called.
void AnalyticsManager::Init(IntegrationManager* parent) {
    _parent = parent;
    // A manager that arrives after the SDK has started would never hear OnInitialized: it is ready at once.
    // The run's game start went out when the SDK became ready, so it sends none of its own.
    if (Quillary::IsInitialized()) {
        _isQuillaryInitialized = true;
        return;
    }
    Quillary::OnInitialized.Add(this, &AnalyticsManager::OnQuillaryInitialized);
}

void AnalyticsManager::OnDestroy() {
    // Keeps the SDK's signal from calling into a destroyed manager.
    Quillary::OnInitialized.Remove(this, &AnalyticsManager::OnQuillaryInitialized);
}

void AnalyticsManager::OnQuillaryInitialized() {
    // Waiting routines see the flag only when they next poll, so the game start's design event
    // goes out before the starts they hold.
    _isQuillaryInitialized = true;
    SendGameStart();
}

void AnalyticsManager::SendGameStart() {
    Clients::GameAnalytics().DesignEvent(Keys::gameStart);
    StartCoroutine(ReportGameStartToAppMetrica());
}

engine::Routine AnalyticsManager::ReportGameStartToAppMetrica() {
    // Holds the second report back by five frame ends, while GameAnalytics gets its event at once.
    for (int i = 0; i < 5; ++i) co_await engine::WaitForEndOfFrame{};
    Clients::AppMetrica().ReportEvent(Keys::gameStart);
}

// The action is taken by value so that it lives in the routine across the wait; a reference could
// dangle once the caller returns.
engine::Routine AnalyticsManager::WaitInitializeQuillary(std::function<void()> action) {
    // The first check is now: a manager that is ready already sends in the same call.
    if (!_isQuillaryInitialized) co_await engine::WaitUntil{[this] { return _isQuillaryInitialized; }};
    action();
}

void AnalyticsManager::SendLevelStartEvent() {
    StartCoroutine(WaitInitializeQuillary([] {
        // Read when the event is sent, so after a wait it is the level stored then, not the one at
        // the call.
        const int level = Saving::CurrentLevelNumber();
        Clients::GameAnalytics().ProgressionEvent(Status::Start, Keys::levelStart,
                                                  fmt::format("{0}_{1}", Keys::levelNumber, level));
        Quillary::NotifyLevelStart(level, nullptr);
    }));
}

// Uses the level stored at this moment, so call it before the stored number advances, or the
// completion is reported for the next level.
void AnalyticsManager::SendLevelCompleteEvent() {
    Clients::GameAnalytics().ProgressionEvent(Status::Complete, Keys::levelComplete, GALevelNumber());
    Quillary::NotifyLevelCompleted(Saving::CurrentLevelNumber(), true, nullptr);
}

void AnalyticsManager::SendStartBuildHouseStageEvent(int stageIndex) {
    // The stage is fixed at the call, but the level is read at sending. Index 0 on level 7 ends
    // the id in "_7_stage_1_start".
    StartCoroutine(WaitInitializeQuillary([stageIndex] {
        Clients::GameAnalytics().ProgressionEvent(
            Status::Start, fmt::format("{0}_{1}_stage_{2}_start", Keys::level, Saving::CurrentLevelNumber(),
                                       stageIndex + 1));
    }));
}

void AnalyticsManager::SendCompleteBuildHouseStageEvent(int stageIndex) {
    Clients::GameAnalytics().ProgressionEvent(
        Status::Complete,
        fmt::format("{0}_{1}_stage_{2}_complete", Keys::level, Saving::CurrentLevelNumber(), stageIndex + 1));
}

void AnalyticsManager::SendResourcesContainerOpened(Observers::ResourcesContainers::ResourceType type) {
    const int t = static_cast<int>(type);
    // Pads to two digits: type 3 gives "af_zone_03_opened" and type 12 gives "af_zone_12_opened".
    const std::string number = t < 10 ? fmt::format("0{0}", t) : std::to_string(t);
    Clients::GameAnalytics().DesignEvent("af_zone_" + number + "_opened");
}

void AnalyticsManager::SendSpotsOpened() { Clients::GameAnalytics().DesignEvent(OpenedSpotsNumber()); }

void AnalyticsManager::SendOpenedWorkers() { Clients::GameAnalytics().DesignEvent(OpenedWorkersNumber()); }

void AnalyticsManager::SendStackEvent() { Clients::GameAnalytics().DesignEvent(Keys::workersStack); }

void AnalyticsManager::SendTutorEndEvent() { Clients::GameAnalytics().DesignEvent(Keys::tutorComplete); }

// Builds the same text SendLevelStartEvent formats for itself; change both together so a level's
// start and completion keep matching ids.
std::string AnalyticsManager::GALevelNumber() const {
    return fmt::format("{0}_{1}", Keys::levelNumber, Saving::CurrentLevelNumber());
}

std::string AnalyticsManager::OpenedSpotsNumber() const {
    // With one purchased spot stored, the id ends in "_2_opened"; SpotButton::Buy stores the new
    // count before sending.
    return fmt::format("{0}_{1}_opened", Keys::spot, Saving::PurchasedSpots() + 1);
}

std::string AnalyticsManager::OpenedWorkersNumber() const {
    return fmt::format("{0}_{1}_opened", Keys::worker, Saving::FirstOpenedLevel());
}

}  // namespace Game::Scripts::Runtime::Integrations
