// The three houses as a crew builds them: each building element's name, its shape drawn with the kit, the
// direction its reveal runs in (house coordinates) and whether it is glass.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "construction/DirectedBuildingObject.h"
#include "content/houses/HouseKit.h"
#include "engine/math/Vector3.h"

namespace content::houses {

struct ElementPlan {
    std::string name;
    std::function<void(Kit&)> shape;
    engine::Vector3 direction = engine::Vector3::up;
    Game::Scripts::Runtime::Building::BuildingObjects::DirectedBuildingObject::ProgressType reveal =
        Game::Scripts::Runtime::Building::BuildingObjects::DirectedBuildingObject::ProgressType::Build;
    bool glass = false;
};

struct HousePlan {
    const char* name;
    float yawDegrees;           // turned so the crew's camera sees the front and the right side
    engine::Vector3 footprint;  // width, height of the celebration, depth: for the shadow and the confetti
    std::vector<ElementPlan> elements;
};

HousePlan HotelPlan();
HousePlan HomePlan();
HousePlan HospitalPlan();

}  // namespace content::houses
