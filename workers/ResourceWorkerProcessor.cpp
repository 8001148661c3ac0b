// The first leg always goes to the take point; after that each leg heads for whichever end of the walk is
// farther from where the worker stands, so a worker pushed off its way picks the sensible next leg.
#include "workers/ResourceWorkerProcessor.h"

#include "construction/ResourcesContainer.h"
#include "core/Saving.h"
#include "engine/core/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tweens.h"
#include "workers/Character.h"
#include "workers/EquipmentModule.h"
#include "workers/IContainableCharacter.h"
#include "workers/InteractableCharacter.h"
#include "workers/NavMeshMover.h"
#include "workers/WorkingItem.h"

namespace Game::Scripts::Runtime::CharacterSystem::Processors {

using Equipment::EquipmentModule;
using Equipment::WorkingItem;
using Observers::ResourcesContainers;
using SavingSystem::Saving;

// Levels that need no resource leave at once, before _isEnabled is touched. A resource level must
// find both its entry and its container before anything changes, so Begin and Stop can rely on
// valid arguments.
void ResourceWorkerProcessor::OnChangedState(const BalanceSystem::WorkerStats::Stats& stats, bool state) {
    if (!stats.IsUseResource) return;
    const ProcessorData* entry = nullptr;
    // The first entry of a type wins; a later duplicate is never reached.
    for (const ProcessorData& data : _processorDatas) {
        if (data.resourceType == stats.Resource) {
            entry = &data;
            break;
        }
    }
    if (!entry) {
        engine::Log::Error("Missing processor data with type {}", ResourcesContainers::ResourceTypeName(stats.Resource));
        return;
    }
    ResourcesContainer* container = nullptr;
    if (!_resourcesContainers || !_resourcesContainers->TryGetResourcesContainer(entry->resourceType, container)) {
        engine::Log::Error("Missing ResourcesConteiner with type {}",
                           ResourcesContainers::ResourceTypeName(entry->resourceType));
        return;
    }
    _isEnabled = state;
    if (state)
        Begin(*entry, container);
    else
        Stop(*entry);
}

void ResourceWorkerProcessor::Begin(const ProcessorData& data, ResourcesContainer* container) {
    if (!Saving::IsResourcesContainerOpened(container->Type())) container->Activate();
    // A fresh cycle clears isNotFirstPlay, which is what sends the first leg to the take point
    // wherever the worker stands.
    _cycle = Cycle{};
    _cycle.container = container;
    _cycle.data = data;
    InteractionSystem::IContainableCharacter* place = Owner()->GetModule<InteractableCharacter>()->CurrentContainable();
    // The walk's home end is fixed here for the whole cycle. A worker that is in no container uses
    // the place where its body stands now.
    _cycle.spotPosition = place ? place->CharacterPosition() : Owner()->Rigidbody()->position();
    _cycle.isNotFirstPlay = false;
    Equipment::EquipContainer& tools = Owner()->GetModule<EquipmentModule>()->ToolEquipments();
    tools.ClearEquipped();
    // The cast gives null when the container's equip object is not a WorkingItem; the cycle then
    // runs without a tool, which is why each later use tests for it.
    _cycle.equipment = dynamic_cast<WorkingItem*>(tools.SetEquipment(container->EquipObject()));
    // The first leg is walked empty-handed, so the tool stays hidden until the pile is reached.
    if (_cycle.equipment) _cycle.equipment->SetShowingInstant(false);
    LoopMovement();
}

// Picks one leg and starts it; OnLegEnded and the pause after it lead back here. Without a
// container the loop ends, as nothing else schedules a leg.
void ResourceWorkerProcessor::LoopMovement() {
    ResourcesContainer* container = _cycle.container.get();
    if (!container) return;
    const engine::Vector3 at = Owner()->Rigidbody()->position();
    // On a later leg, a worker 2 from the pile and 9 from its spot gets true and walks to the
    // spot; at equal distances it gets false and walks to the pile.
    const bool isNearTakePosition =
        _cycle.isNotFirstPlay && engine::Vector3::Distance(at, container->TakePosition()) <
                                     engine::Vector3::Distance(at, _cycle.spotPosition);
    _cycle.isNotFirstPlay = true;
    // The choice is captured by value, so the arrival handles the leg that was started instead of
    // measuring distances again.
    Owner()->GetModule<NavMeshMover>()->MoveTo(isNearTakePosition ? _cycle.spotPosition : container->TakePosition(),
                                               [this, isNearTakePosition] { OnLegEnded(isNearTakePosition); });
}

// The flag tells where the leg began, not where it ended: false means the worker has just reached
// the pile and loads up, true means it is back at its spot and unloads.
void ResourceWorkerProcessor::OnLegEnded(bool isNearTakePosition) {
    WorkingItem* equipment = _cycle.equipment.get();
    if (!isNearTakePosition) {
        if (equipment) equipment->SetShowing(true);
        SetAnimationBool(_cycle.data.resourcesAnimationBool, true);
        if (ResourcesContainer* container = _cycle.container.get()) container->Take();
    } else {
        if (equipment) equipment->SetShowing(false);
        SetAnimationBool(_cycle.data.resourcesAnimationBool, false);
        if (equipment) equipment->PlayPoofFX();
    }
    // The handle is kept so that Stop can cancel the pause.
    _delayMovementTween =
        engine::Tweens::DelayedCall(_delayNextMovement, [this] { LoopMovement(); }).SetTarget(this);
}

// A cycle is either walking or pausing, so both are ended: killing the tween keeps LoopMovement
// from starting another walk, and StopMovement drops the arrival action that would call
// OnLegEnded.
void ResourceWorkerProcessor::Stop(const ProcessorData& data) {
    _delayMovementTween.Kill();
    Owner()->GetModule<EquipmentModule>()->ResetToDefaultTool();
    Owner()->GetModule<NavMeshMover>()->StopMovement();
    SetAnimationBool(data.resourcesAnimationBool, false);
    _cycle.equipment.reset();
}

}  // namespace Game::Scripts::Runtime::CharacterSystem::Processors
