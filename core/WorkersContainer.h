// The worker roster: every worker the player owns, live in the scene or waiting in the backstage as a record
// of GUID and level. It persists all of them as "WorkersDatas", written with every commit that follows a
// change, so the stored crew always matches the coins and purchases beside it; and it announces backstage
// changes.
#pragma once

#include <cstdint>
#include <list>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "core/GameEvent.h"
#include "core/SavedWorkerData.h"
#include "core/StateObserverModule.h"
#include "engine/events/Callback.h"

namespace Game::Scripts::Runtime::CharacterSystem {
class Character;
class Worker;
}  // namespace Game::Scripts::Runtime::CharacterSystem

namespace Game::Scripts::Runtime::Observers {

class WorkersContainer : public SavableStateObserverModule {
public:
    ~WorkersContainer() override;

    using Character = CharacterSystem::Character;
    using Worker = CharacterSystem::Worker;
    using SavedWorkerData = SavingSystem::SavedWorkerData;

    // Set in content: the backstage-update channel.
    GameEvent* _tryUpdateBackstageEvent = nullptr;
    // Called with the new backstage count after every change of the backstage.
    engine::Callback<int> onUpdateBackstageCount;

    const std::vector<Worker*>& Workers() const { return _workers; }
    int WorkersCount() const { return static_cast<int>(_workers.size()); }
    int BackstageCount() const { return static_cast<int>(_backstageWorkers.size()); }
    bool HasBackstageWorkers() const { return BackstageCount() > 0; }

    void AddFreeWorker(const SavedWorkerData& data);
    // The best record (highest level; the last of equals), left in the backstage.
    bool TryGetBackstageWorkerData(std::optional<SavedWorkerData>& data) const;
    // The first live worker neither working nor grabbed.
    bool TryGetFreeWorker(Worker*& worker) const;
    // Live workers not working, not grabbed and not flying.
    bool TryGetFreeWorkers(std::vector<Worker*>& workers) const;
    // Live workers not grabbed and not flying, working ones included.
    bool TryGetAvailableWorkers(std::vector<Worker*>& workers) const;

    void Setup() override {}
    void Save() override;

    // The backstage in its iteration order (tests and the cheat read-out).
    std::vector<SavedWorkerData> BackstageRecords() const { return {_order.begin(), _order.end()}; }

protected:
    void Init() override;

private:
    void OnRegisterChanged(Character* character, bool state);
    void OnMerged(Worker* mergedWorked, Worker* removedWorker);
    void OnChangedContainable();
    void RegisterWorker(Worker* worker);
    void UnregisterWorker(Worker* worker);
    void Remove(Worker* worker);
    bool EraseBackstage(const std::string& guid);
    // The record is built when a commit may be due, not at each step of a change: a spawned worker takes its
    // level only after it has registered.
    void Changed() { _recordChanged = true; }
    void WriteIfChanged();

    std::vector<Worker*> _workers;
    // The backstage: records in insertion order, indexed by GUID.
    std::list<SavedWorkerData> _order;
    std::unordered_map<std::string, std::list<SavedWorkerData>::iterator> _backstageWorkers;
    bool _recordChanged = false;
    std::uint64_t _writer = 0;
};

}  // namespace Game::Scripts::Runtime::Observers
