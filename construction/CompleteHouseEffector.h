// The house module that plays the completion effects: whenever an element completes, every effect of its
// list runs on all the elements completed so far.
#pragma once

#include "construction/BuildingObject.h"
#include "construction/HouseModuleBase.h"

namespace Game::Scripts::Runtime::Building {

namespace CompleteEffects {
class CompleteEffectContainer;
}

class CompleteHouseEffector : public HouseModuleBase {
public:
    // Set in content.
    CompleteEffects::CompleteEffectContainer* _completeEffectContainer = nullptr;

    void LateInit() override;

protected:
    void Init() override {}

private:
    void OnAnyCompleted(BuildingObjects::BuildingObject* buildingObject);
};

}  // namespace Game::Scripts::Runtime::Building
