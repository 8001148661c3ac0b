// Starting the completion effects on the completed part of the house.
#include "construction/CompleteHouseEffector.h"

#include <vector>

#include "construction/CompleteEffectContainer.h"
#include "construction/ConstructableHouse.h"
#include "construction/House.h"
#include "engine/core/GameObject.h"

namespace Game::Scripts::Runtime::Building {

// Every completion reported by the house's ConstructableHouse starts all listed effects on the
// elements complete by then. Owner() must be set before LateInit looks the module up; without that
// module nothing is subscribed and no effect plays.
void CompleteHouseEffector::LateInit() {
    ConstructableHouse* house = nullptr;
    if (Owner()->TryGetModule<ConstructableHouse>(house))
        house->onAnyCompleted.Add(this, &CompleteHouseEffector::OnAnyCompleted);
}

void CompleteHouseEffector::OnAnyCompleted(BuildingObjects::BuildingObject* buildingObject) {
    if (!_completeEffectContainer) return;
    for (const auto& effect : _completeEffectContainer->Effects) {
        // Built afresh for each effect, because the filtered view reads IsCompleted() while it is
        // iterated.
        std::vector<engine::GameObject*> objects;
        for (BuildingObjects::BuildingObject* completed : buildingObject->Owner()->GetAllCompletedObjects())
            objects.push_back(completed->gameObject());
        effect->StartEffect(objects);
    }
}

}  // namespace Game::Scripts::Runtime::Building
