// The houses of the level cycle, as the editor placed them: "Hotel", "House" and "Hospital", each a house
// with its construction and completion-effect modules and its building elements in the order a crew
// builds them.
#pragma once

#include <vector>

#include "engine/core/Object.h"

class GameEvent;

namespace engine {
class Transform;
}

namespace Game::Scripts::Runtime::Building {
class House;
}
namespace Game::Scripts::Runtime::Building::BuildingObjects {
class BuildingObject;
}

namespace Game::Scripts::Runtime::Observers {
class BuildingHouseObserver;
}

namespace content {

// What the houses are wired to in the game scene.
struct HouseLinks {
    Game::Scripts::Runtime::Observers::BuildingHouseObserver* houseObserver = nullptr;
    GameEvent* houseElementCompleted = nullptr;
    GameEvent* levelEnded = nullptr;
    GameEvent* loadNextLevel = nullptr;
};

// The three houses in cycle order, built inactive under parent (the level system shows the current one),
// each standing at the origin, where the workers face.
std::vector<Game::Scripts::Runtime::Building::House*> CreateHouses(const HouseLinks& links,
                                                                   engine::Transform* parent = nullptr);

// The building elements of the houses built last, every house's: what needs to know where a house stands
// (a label hidden behind it) asks the active ones.
const std::vector<engine::Ref<Game::Scripts::Runtime::Building::BuildingObjects::BuildingObject>>&
HouseElements();

}  // namespace content
