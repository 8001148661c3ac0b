// Hiring onto the bench. A spawned worker registers (and so leaves the backstage) before it is put into
// its spot, because putting it there raises the backstage-update channel, whose refill must not find its
// record again.
#include "workers/SpawningArea.h"

#include <algorithm>
#include <optional>

#include "core/GameEvent.h"
#include "core/SavedWorkerData.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "core/WorkersContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/math/Random.h"
#include "engine/pool/Pool.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/IntegrationInstance.h"
#include "workers/Character.h"
#include "workers/InteractableCharacter.h"
#include "workers/Worker.h"

using Game::Scripts::Runtime::CharacterSystem::Character;
using Game::Scripts::Runtime::CharacterSystem::InteractableCharacter;
using Game::Scripts::Runtime::Integrations::AnalyticsManager;
using Game::Scripts::Runtime::Integrations::IntegrationInstance;
using Game::Scripts::Runtime::SavingSystem::SavedWorkerData;
using Game::Scripts::Runtime::SavingSystem::Saving;

namespace {

// A new worker starts at level 1 under a fresh guid.
SavedWorkerData NewWorkerData() { return SavedWorkerData{engine::Random::NewGuid(), 1}; }

}  // namespace

// The spots must be collected before hiring, because HireWorkersAtStart takes its limit from the
// size of the list.
void SpawningArea::Awake() {
    if (_spawningSpots.empty()) _spawningSpots = GetComponentsInChildren<SpawningSpot>(true);
    HireWorkersAtStart();
}

void SpawningArea::OnEnable() {
    _dropFinished = InteractableCharacter::onDropFinished.Add([this] { OnDropFinished(); });
}

void SpawningArea::OnDisable() {
    InteractableCharacter::onDropFinished.Remove(_dropFinished);
    // A refill put off before the area was disabled is forgotten, so the first drop after enabling
    // does not run it.
    _isUpdateDeferred = false;
}

void SpawningArea::HireWorker() { HireWorkerRandom(true); }

std::vector<SpawningArea::SpawningSpot*> SpawningArea::EmptySpots() const {
    std::vector<SpawningSpot*> empty;
    for (SpawningSpot* spot : _spawningSpots)
        if (spot->IsEmpty()) empty.push_back(spot);
    return empty;
}

// Serves both purchases and refills. With two records waiting and one empty spot, a purchase makes
// three records and spawns one, leaving two; a refill spawns one and leaves one. On a full bench a
// purchase becomes a record and a refill changes nothing.
void SpawningArea::HireWorkerRandom(bool isNewPurchase) {
    const std::vector<SpawningSpot*> empty = EmptySpots();
    if (!empty.empty()) {
        // Every purchase adds one owned worker: with records waiting, the new one waits with them and the
        // best of them takes the spot.
        if (isNewPurchase && _workersContainer->HasBackstageWorkers())
            _workersContainer->AddFreeWorker(NewWorkerData());
        SpawningSpot* spot =
            empty[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(empty.size())))];
        SpawnWorker(spot->CharacterPosition(), spot);
        return;
    }
    if (!isNewPurchase) return;
    _workersContainer->AddFreeWorker(NewWorkerData());
    // The saved flag lets the stack event go out only for the first purchase that finds the bench
    // full. It is set even when there is no analytics instance, so the event is not sent later.
    if (!Saving::IsStackReached()) {
        Saving::SetIsStackReached(true);
        if (auto* analytics = IntegrationInstance<AnalyticsManager>::instance()) analytics->SendStackEvent();
    }
}

SpawningArea::Worker* SpawningArea::SpawnWorker(const engine::Vector3& spawnPosition, SpawningSpot* spot) {
    std::optional<SavedWorkerData> data;
    // A waiting record is used first. New data is made only when none is left, which is the usual
    // case of a purchase with an empty backstage, since HireWorkerRandom adds no record then.
    if (!_workersContainer->TryGetBackstageWorkerData(data)) data = NewWorkerData();
    engine::GameObject* object = engine::Pool::Spawn(_workerPrefab, spawnPosition, _workerPrefab->rotation);
    // The pool hands out into the active scene, which while the game scene is still loading is the boot
    // scene; the worker belongs to the bench's scene and must go when it unloads.
    if (engine::Scene* scene = gameObject()->scene();
        scene && object->scene() != scene && !object->transform()->parent())
        engine::SceneManager::MoveGameObjectToScene(object, scene);
    auto* character = object->GetComponent<Character>();
    character->ForceInit(data->guid);
    auto* worker = object->GetComponent<Worker>();
    worker->Setup(data->level);
    // This occupies the spot, so EmptySpots stops offering it; the loop in UpdateBackstage counts
    // on that to come to an end.
    character->GetModule<InteractableCharacter>()->SetToContainableCharacter(spot);
    return worker;
}

// Makes at most one attempt per spot: with five empty spots, three records fill three of them,
// while eight records leave three waiting.
void SpawningArea::HireWorkersAtStart() {
    for (std::size_t i = 0; i < _spawningSpots.size() && _workersContainer->HasBackstageWorkers(); ++i)
        HireWorkerRandom(false);
}

// Requests that arrive during a drop collapse into one flag and so into one refill afterwards.
// Both conditions are asked again before each hire, because a hire changes the records and the
// spots.
void SpawningArea::UpdateBackstage() {
    if (InteractableCharacter::IsDropping()) {
        _isUpdateDeferred = true;
        return;
    }
    while (_workersContainer->HasBackstageWorkers() && !EmptySpots().empty()) HireWorkerRandom(false);
}

void SpawningArea::OnDropFinished() {
    if (!_isUpdateDeferred) return;
    // Cleared before the call, because UpdateBackstage may set it again if a drop is still under
    // way; clearing it afterwards would lose that request.
    _isUpdateDeferred = false;
    UpdateBackstage();
}

// Hires as a purchase, so it can create a new worker. Unlike HireWorker it does nothing on a full
// bench, adding no record.
void SpawningArea::CheckForEmpty() {
    if (!EmptySpots().empty()) HireWorkerRandom(true);
}

// One occupied spot settles the answer, and an area without spots counts as empty. The shared flag
// is written before the channel is raised, so listeners read the new value. The channel is raised
// on every call, not just when the answer changes.
void SpawningArea::CheckForEmptySlots() {
    for (SpawningSpot* spot : _spawningSpots) {
        if (spot->IsEmpty()) continue;
        StaticParameters::AllZonesEmpty = false;
        if (_allAreasNotEmpty) _allAreasNotEmpty->Raise();
        return;
    }
    StaticParameters::AllZonesEmpty = true;
    if (_allAreasEmpty) _allAreasEmpty->Raise();
}

// Goes by list order, unlike the random pick in HireWorkerRandom. On failure the output is set to
// null, so a caller's earlier value does not survive.
bool SpawningArea::TryGetFreeSpot(SpawningSpot*& spot, const std::vector<SpawningSpot*>* filter) const {
    for (SpawningSpot* candidate : _spawningSpots) {
        if (!candidate->IsEmpty()) continue;
        if (filter && std::find(filter->begin(), filter->end(), candidate) != filter->end()) continue;
        spot = candidate;
        return true;
    }
    spot = nullptr;
    return false;
}
