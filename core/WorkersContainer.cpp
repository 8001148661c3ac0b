// Roster bookkeeping. The merge relies on the event order: the despawn of the removed worker puts its record
// into the backstage, and the merge event takes it out again.
#include "core/WorkersContainer.h"

#include <algorithm>

#include "core/GameObserver.h"
#include "core/Saving.h"
#include "engine/prefs/PlayerPrefs.h"
#include "workers/Character.h"
#include "workers/FlyToPoint.h"
#include "workers/InteractableCharacter.h"
#include "workers/Worker.h"

namespace Game::Scripts::Runtime::Observers {

using CharacterSystem::FlyToPoint;
using CharacterSystem::InteractableCharacter;
using CharacterSystem::Worker;
using SavingSystem::Saving;

namespace {

// A worker whose character has no drag module counts as not grabbed.
bool IsGrabbed(Worker* worker) {
    InteractableCharacter* drag = nullptr;
    return worker->Owner()->TryGetModule<InteractableCharacter>(drag) && drag->IsGrabbed();
}

bool IsFlying(Worker* worker) {
    FlyToPoint* fly = nullptr;
    return worker->Owner()->TryGetModule<FlyToPoint>(fly) && fly->IsFlying();
}

}  // namespace

// The registered writer captures this object, so it must be gone from the store before the object
// is.
WorkersContainer::~WorkersContainer() {
    if (_writer) engine::PlayerPrefs::RemoveWriter(_writer);
}

// The whole saved roster starts in the backstage, since no worker is live yet; RegisterWorker
// takes a record out once a character with its GUID appears.
void WorkersContainer::Init() {
    onUpdateBackstageCount.Clear();
    _order.clear();
    _backstageWorkers.clear();
    for (const SavedWorkerData& record : Saving::WorkersDatas()) {
        if (_backstageWorkers.count(record.guid)) continue;  // the first record of a GUID wins
        _order.push_back(record);
        _backstageWorkers[record.guid] = std::prev(_order.end());
    }
    // Loading is no change. With the flag down WriteIfChanged leaves the stored text alone, even
    // one that could not be read.
    _recordChanged = false;
    // The id is kept, so a second Init doesn't register another writer.
    if (!_writer) _writer = engine::PlayerPrefs::AddWriter([this] { WriteIfChanged(); });
    Observer()->onRegisterChanged.Add(this, &WorkersContainer::OnRegisterChanged);
}

void WorkersContainer::WriteIfChanged() {
    if (_recordChanged) Save();
}

// Characters without a Worker module are ignored. True means the character has joined the scene,
// false that it has left.
void WorkersContainer::OnRegisterChanged(Character* character, bool state) {
    Worker* worker = nullptr;
    if (!character->TryGetModule<Worker>(worker)) return;
    if (state)
        RegisterWorker(worker);
    else
        UnregisterWorker(worker);
}

void WorkersContainer::RegisterWorker(Worker* worker) {
    // A second registration would add the handlers twice and make Save write the worker twice.
    if (std::find(_workers.begin(), _workers.end(), worker) != _workers.end()) return;
    _workers.push_back(worker);
    Changed();
    worker->onMerged.Add(this, &WorkersContainer::OnMerged);
    worker->Owner()->GetModule<InteractableCharacter>()->onChangedContainable.Add(
        this, &WorkersContainer::OnChangedContainable);
    // A worker spawned from a backstage record carries that record's GUID. Dropping the record
    // keeps the worker in one place only; otherwise Save would list it both as live and as
    // waiting.
    if (EraseBackstage(worker->Owner()->GUID())) onUpdateBackstageCount(BackstageCount());
}

// A worker leaving the scene is still owned: it goes to the backstage with the level it has at
// that moment, and AddFreeWorker announces the new count.
void WorkersContainer::UnregisterWorker(Worker* worker) {
    auto it = std::find(_workers.begin(), _workers.end(), worker);
    if (it == _workers.end()) return;
    _workers.erase(it);
    Changed();
    worker->onMerged.Remove(this, &WorkersContainer::OnMerged);
    worker->Owner()->GetModule<InteractableCharacter>()->onChangedContainable.Remove(
        this, &WorkersContainer::OnChangedContainable);
    AddFreeWorker(SavedWorkerData{worker->Owner()->GUID(), worker->Level()});
}

void WorkersContainer::AddFreeWorker(const SavedWorkerData& data) {
    // A GUID already waiting is replaced in place, so the backstage never holds it twice.
    if (auto it = _backstageWorkers.find(data.guid); it != _backstageWorkers.end()) {
        *it->second = data;
    } else {
        _order.push_back(data);
        // List iterators stay valid while other records come and go, which is why the index may
        // hold them.
        _backstageWorkers[data.guid] = std::prev(_order.end());
    }
    Changed();
    onUpdateBackstageCount(BackstageCount());
}

// When B merges into A, B's despawn has already filed it as a record. Dropping that record here
// leaves A alone in the roster; if it stayed, the player would keep B as well as the upgraded A.
void WorkersContainer::OnMerged(Worker* mergedWorked, Worker* removedWorker) {
    (void)mergedWorked;
    Remove(removedWorker);
    Changed();  // the upgraded worker's new level
    engine::PlayerPrefs::SaveAtEndOfFrame();
    if (_tryUpdateBackstageEvent) _tryUpdateBackstageEvent->Raise();
}

// Looks in both places, so it works whether the worker is still live or already filed by its
// despawn.
void WorkersContainer::Remove(Worker* worker) {
    _workers.erase(std::remove(_workers.begin(), _workers.end(), worker), _workers.end());
    Changed();
    if (EraseBackstage(worker->Owner()->GUID())) onUpdateBackstageCount(BackstageCount());
}

void WorkersContainer::OnChangedContainable() {
    if (_tryUpdateBackstageEvent) _tryUpdateBackstageEvent->Raise();
}

bool WorkersContainer::EraseBackstage(const std::string& guid) {
    auto it = _backstageWorkers.find(guid);
    if (it == _backstageWorkers.end()) return false;
    // The list node goes first, because its iterator is stored in the map entry erased next.
    _order.erase(it->second);
    _backstageWorkers.erase(it);
    return true;
}

bool WorkersContainer::TryGetBackstageWorkerData(std::optional<SavedWorkerData>& data) const {
    data.reset();
    const SavedWorkerData* best = nullptr;
    // With levels 2, 3, 3 the third record is chosen: "or equal" lets a later record replace an
    // earlier one of the same level.
    for (const SavedWorkerData& record : _order)
        if (!best || record.level >= best->level) best = &record;
    if (!best) return false;
    data = *best;
    return true;
}

// Unlike TryGetFreeWorkers, this also accepts a worker in flight.
bool WorkersContainer::TryGetFreeWorker(Worker*& worker) const {
    worker = nullptr;
    for (Worker* candidate : _workers)
        if (!candidate->IsWorking() && !IsGrabbed(candidate)) {
            worker = candidate;
            return true;
        }
    return false;
}

bool WorkersContainer::TryGetFreeWorkers(std::vector<Worker*>& workers) const {
    workers.clear();
    for (Worker* candidate : _workers)
        if (!candidate->IsWorking() && !IsGrabbed(candidate) && !IsFlying(candidate))
            workers.push_back(candidate);
    return !workers.empty();
}

bool WorkersContainer::TryGetAvailableWorkers(std::vector<Worker*>& workers) const {
    workers.clear();
    for (Worker* candidate : _workers)
        if (!IsGrabbed(candidate) && !IsFlying(candidate)) workers.push_back(candidate);
    return !workers.empty();
}

void WorkersContainer::Save() {
    std::vector<SavedWorkerData> list;
    list.reserve(_workers.size() + _order.size());
    // Levels are read from the live workers now, so a level gained after registering is included.
    // Backstage records follow in their order, which Init restores and which settles ties between
    // equal levels.
    for (Worker* worker : _workers) list.push_back({worker->Owner()->GUID(), worker->Level()});
    list.insert(list.end(), _order.begin(), _order.end());
    Saving::SetWorkersDatas(list);
    _recordChanged = false;
}

}  // namespace Game::Scripts::Runtime::Observers
