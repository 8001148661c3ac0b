// The game's one route to analytics: one send operation per game moment, turned into analytics design and
// progression events and forwarded to the SDK facade. Level-start and stage-start events wait until the SDK
// has started; everything else goes out at once. Values are read from the store when an event is built.
#pragma once

#include <functional>
#include <string>

#include "core/ResourcesContainers.h"
#include "engine/time/Routine.h"
#include "sdk/IntegrationInstance.h"

namespace Game::Scripts::Runtime::Integrations {

class IntegrationManager;

class AnalyticsManager : public IntegrationInstance<AnalyticsManager> {
public:
    struct Keys {
        static constexpr const char* gameStart = "af_game_start";
        static constexpr const char* levelNumber = "af_level_number";
        static constexpr const char* levelStart = "af_level_start";
        static constexpr const char* levelComplete = "af_level_complete";
        static constexpr const char* tutorComplete = "af_tutorial_complete";
        static constexpr const char* zone = "af_zone";
        static constexpr const char* workersStack = "af_workers_stack_reached";
        static constexpr const char* level = "af_level";
        static constexpr const char* spot = "af_spot";
        static constexpr const char* worker = "af_worker";
    };

    void SendLevelStartEvent();
    void SendLevelCompleteEvent();
    void SendStartBuildHouseStageEvent(int stageIndex);
    void SendCompleteBuildHouseStageEvent(int stageIndex);
    void SendResourcesContainerOpened(Observers::ResourcesContainers::ResourceType type);
    void SendSpotsOpened();
    void SendOpenedWorkers();
    void SendStackEvent();
    void SendTutorEndEvent();

    void OnDestroy() override;

private:
    IntegrationManager* _parent = nullptr;
    bool _isQuillaryInitialized = false;

    void Init(IntegrationManager* parent) override;
    void OnQuillaryInitialized();
    void SendGameStart();
    engine::Routine ReportGameStartToAppMetrica();
    engine::Routine WaitInitializeQuillary(std::function<void()> action);

    std::string GALevelNumber() const;
    std::string OpenedSpotsNumber() const;
    std::string OpenedWorkersNumber() const;
};

}  // namespace Game::Scripts::Runtime::Integrations
