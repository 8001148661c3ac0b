// The work of a level that needs a resource: the worker walks from its place to the pile of its resource,
// takes a load, carries it back with the pile's tool in hand, drops it with a puff, pauses, and goes again
// until it stops working.
#pragma once

#include <string>
#include <vector>

#include "core/ResourcesContainers.h"
#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "engine/tween/Tween.h"
#include "workers/WorkerProcessor.h"

namespace Game::Scripts::Runtime::WorkZones {
class ResourcesContainer;
}
namespace Game::Scripts::Runtime::CharacterSystem::Equipment {
class WorkingItem;
}

namespace Game::Scripts::Runtime::CharacterSystem::Processors {

class ResourceWorkerProcessor : public WorkerProcessor {
public:
    using ResourceType = Observers::ResourcesContainers::ResourceType;

    // One resource type this worker can serve.
    struct ProcessorData {
        WorkerProcessor* processor = nullptr;  // the editor's source of animator bools; unused at run time
        ResourceType resourceType{};
        // True while the worker carries a load.
        std::string resourcesAnimationBool;
    };

    // Set in content.
    Observers::ResourcesContainers* _resourcesContainers = nullptr;
    std::vector<ProcessorData> _processorDatas;
    float _delayNextMovement = 0.2f;

protected:
    void OnChangedState(const BalanceSystem::WorkerStats::Stats& stats, bool state) override;

private:
    using ResourcesContainer = WorkZones::ResourcesContainer;

    void Begin(const ProcessorData& data, ResourcesContainer* container);
    void LoopMovement();
    void OnLegEnded(bool isNearTakePosition);
    void Stop(const ProcessorData& data);

    engine::Tween _delayMovementTween;
    // The running cycle, from its start until the processor stops.
    struct Cycle {
        engine::Ref<ResourcesContainer> container;
        engine::Vector3 spotPosition;
        bool isNotFirstPlay = false;
        engine::Ref<Equipment::WorkingItem> equipment;
        ProcessorData data;
    };
    Cycle _cycle;
};

}  // namespace Game::Scripts::Runtime::CharacterSystem::Processors
