// The hiring area: brings bought and backstage workers onto empty bench spots, puts a purchase that finds
// the bench full into the roster's backstage, fills the bench when the game scene is created and tells
// through two channels whether the bench is empty.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/events/Callback.h"
#include "engine/math/Vector3.h"
#include "workers/SpawningSpot.h"

class GameEvent;

namespace Game::Scripts::Runtime::Observers {
class WorkersContainer;
}
namespace Game::Scripts::Runtime::CharacterSystem {
class Worker;
}

class SpawningArea : public engine::Behaviour {
public:
    using SpawningSpot = Game::Scripts::Runtime::Spawning::SpawningSpot;
    using Worker = Game::Scripts::Runtime::CharacterSystem::Worker;

    // Set in content.
    Game::Scripts::Runtime::Observers::WorkersContainer* _workersContainer = nullptr;
    // The worker template; its root carries the character host and the worker module.
    const engine::Template* _workerPrefab = nullptr;
    // In a fixed order; when empty it is filled with the spots found under the area's object.
    std::vector<SpawningSpot*> _spawningSpots;
    GameEvent* _allAreasEmpty = nullptr;
    GameEvent* _allAreasNotEmpty = nullptr;

    // The hire of one bought worker.
    void HireWorker();
    void HireWorkerRandom(bool isNewPurchase);
    void HireWorkersAtStart();
    // Serves the roster's backstage-update channel: backstage records onto empty spots.
    void UpdateBackstage();
    void CheckForEmpty();
    void CheckForEmptySlots();
    // The first empty spot not in the filter (none excludes nothing).
    bool TryGetFreeSpot(SpawningSpot*& spot, const std::vector<SpawningSpot*>* filter) const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Worker* SpawnWorker(const engine::Vector3& spawnPosition, SpawningSpot* spot);
    std::vector<SpawningSpot*> EmptySpots() const;
    void OnDropFinished();

    engine::Callback<>::Token _dropFinished = 0;
    bool _isUpdateDeferred = false;
};
