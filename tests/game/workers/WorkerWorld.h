// A small play world for the roster, the construction power and the workers: one run with its own store,
// service clients and analytics integration, the state modules on their host as content makes them, a game
// scene with bench spots and work zones, and workers spawned the way the hiring area spawns them.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "construction/WorkZone.h"
#include "core/BuildingHouseObserver.h"
#include "core/BuildingObserver.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/GameObserver.h"
#include "core/ObserverSaver.h"
#include "core/WorkerStats.h"
#include "core/WorkersContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/services/ScopedClients.h"
#include "engine/ui/Text.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/IntegrationManager.h"
#include "workers/Character.h"
#include "workers/CharacterSkinData.h"
#include "workers/CharacterSkinner.h"
#include "workers/FinalReceiver.h"
#include "workers/FlyToPoint.h"
#include "workers/IContainableCharacter.h"
#include "workers/InteractableCharacter.h"
#include "workers/Worker.h"

namespace workers_test {

using Game::Scripts::Runtime::BalanceSystem::WorkerStats;
using Game::Scripts::Runtime::CharacterSystem::Character;
using Game::Scripts::Runtime::CharacterSystem::FinalReceiver;
using Game::Scripts::Runtime::CharacterSystem::FlyToPoint;
using Game::Scripts::Runtime::CharacterSystem::InteractableCharacter;
using Game::Scripts::Runtime::CharacterSystem::Worker;
using Game::Scripts::Runtime::CharacterSystem::Skinning::CharacterSkinData;
using Game::Scripts::Runtime::CharacterSystem::Skinning::CharacterSkinner;
using Game::Scripts::Runtime::Integrations::AnalyticsManager;
using Game::Scripts::Runtime::Integrations::IntegrationManager;
using Game::Scripts::Runtime::InteractionSystem::IContainableCharacter;
using Game::Scripts::Runtime::Observers::BuildingHouseObserver;
using Game::Scripts::Runtime::Observers::BuildingObserver;
using Game::Scripts::Runtime::Observers::GameObserver;
using Game::Scripts::Runtime::Observers::SavableStateObserverModule;
using Game::Scripts::Runtime::Observers::StateObserverModule;
using Game::Scripts::Runtime::Observers::WorkersContainer;
using Game::Scripts::Runtime::SavingSystem::ObserverSaver;
using Game::Scripts::Runtime::SavingSystem::SavedWorkerData;
using Game::Scripts::Runtime::WorkZones::WorkZone;

// A bench spot reduced to the place itself; the hiring area's spots are not needed here.
class TestSpot : public engine::Behaviour, public IContainableCharacter {
public:
    Character* CharacterInside() const override { return inside_; }
    engine::Vector3 CharacterPosition() const override { return transform()->position(); }
    void SetInsideCharacter(Character* character) override { inside_ = character; }

private:
    Character* inside_ = nullptr;
};

// Marks an object made from an effect template.
class TestEffect : public engine::Behaviour {};

class WorkerWorld : public testing::Test {
protected:
    static constexpr int kSpots = 4;
    static constexpr int kZones = 3;

    WorkerWorld() {
        using engine::Resources;
        for (int level = 1; level <= 4; ++level)
            skins.push_back(Resources::Create<CharacterSkinData>("TestSkin" + std::to_string(level)));
        stats = Resources::Create<WorkerStats>("TestWorkerStats");
        // Halves and whole numbers, so the running sums are exact.
        const float damage[] = {1.0f, 2.5f, 6.0f, 15.0f};
        const float income[] = {2.0f, 5.0f, 12.5f, 30.0f};
        for (int i = 0; i < 4; ++i) {
            WorkerStats::Stats row;
            row.Skin = skins[static_cast<std::size_t>(i)];
            row.Damage = damage[i];
            row.Income = income[i];
            stats->LevelStats.push_back(row);
        }

        spawnFX = Resources::Create<engine::Template>(
            "TestSpawnFX", "SpawnFX", [](engine::GameObject& root) { root.AddComponent<TestEffect>(); });
        spawnFX->rotation = engine::Quaternion::Euler(0, 90, 0);
        mergeFX = Resources::Create<engine::Template>(
            "TestMergeFX", "MergeFX", [](engine::GameObject& root) { root.AddComponent<TestEffect>(); });
        mergeFX->rotation = engine::Quaternion::Euler(0, 180, 0);

        workerTemplate = MakeWorkerTemplate("TestWorker");

        backstageEvent = Resources::Create<GameEvent>("TestTryUpdateBackstage");
        roster = Resources::Create<WorkersContainer>("WorkersContainer");
        roster->_tryUpdateBackstageEvent = backstageEvent;
        building = Resources::Create<BuildingObserver>("BuildingObserver");
        houseProgress = Resources::Create<BuildingHouseObserver>("BuildingHouseObserver");
        modules = {roster, building, houseProgress};
        savedModules = {roster, houseProgress};
    }

    // The worker as its template builds it; `extra` adds modules after the standard ones. The celebration and
    // skin modules are optional on a worker.
    engine::Template* MakeWorkerTemplate(const std::string& name, bool withOptional = true,
                                         std::function<void(engine::GameObject&)> extra = {}) {
        return engine::Resources::Create<engine::Template>(
            name, name, [this, withOptional, extra](engine::GameObject& root) {
                BuildWorker(root, withOptional);
                if (extra) extra(root);
            });
    }

    void BuildWorker(engine::GameObject& root, bool withOptional = true) {
        auto* body = root.AddComponent<engine::Rigidbody>();
        root.AddComponent<Character>()->_rigidbody = body;
        auto* worker = root.AddComponent<Worker>();
        worker->_stats = stats;
        worker->_spawnFX = spawnFX;
        worker->_mergeFX = mergeFX;
        worker->_levelText =
            engine::GameObject::Create("Level", root.transform())->AddComponent<engine::ui::Text>();
        root.AddComponent<InteractableCharacter>();
        root.AddComponent<FlyToPoint>();
        if (!withOptional) return;
        root.AddComponent<FinalReceiver>();
        root.AddComponent<CharacterSkinner>();
    }

    // Application start: the analytics integration, then the observer host (made asleep, given its modules,
    // then woken, so its Awake initialises them) with the saver beside it, then the first game scene.
    void Boot() {
        engine::GameObject* integrations = engine::GameObject::Create("IntegrationManager", nullptr, false);
        engine::Object::DontDestroyOnLoad(integrations);
        auto* manager = integrations->AddComponent<IntegrationManager>();
        analytics = engine::GameObject::Create("AnalyticsManager", integrations->transform())
                        ->AddComponent<AnalyticsManager>();
        manager->_integrations = {analytics};
        integrations->SetActive(true);

        hostObject = engine::GameObject::Create("GameObserver", nullptr, false);
        engine::Object::DontDestroyOnLoad(hostObject);
        host = hostObject->AddComponent<GameObserver>();
        host->_modules = modules;
        saver = hostObject->AddComponent<ObserverSaver>();
        saver->_observers = savedModules;
        hostObject->SetActive(true);
        host->onRegisterChanged.Add([this](Character* character, bool state) {
            journal.push_back((state ? "+" : "-") + NameOf(character));
        });
        roster->onUpdateBackstageCount.Add(
            [this](int count) { journal.push_back("count " + std::to_string(count)); });

        engine::SceneManager::Register("Play", [this](engine::Scene&) { BuildPlay(); });
        LoadPlay();
    }

    void LoadPlay() {
        engine::SceneManager::SetActiveScene(engine::SceneManager::LoadScene("Play"));
        host->OnLevelLoaded();
    }
    void UnloadPlay() { engine::SceneManager::UnloadScene("Play"); }

    // The game scene: bench spots in front, work zones behind, and the hiring area's backstage listener.
    void BuildPlay() {
        spots.clear();
        zones.clear();
        for (int i = 0; i < kSpots; ++i) {
            engine::GameObject* spot = engine::GameObject::Create("Spot" + std::to_string(i));
            spot->transform()->SetPosition({-3.0f + 2.0f * static_cast<float>(i), 0.0f, -3.0f});
            spots.push_back(spot->AddComponent<TestSpot>());
        }
        for (int i = 0; i < kZones; ++i) {
            engine::GameObject* zone = engine::GameObject::Create("Zone" + std::to_string(i));
            zone->transform()->SetPosition({-2.0f + 2.0f * static_cast<float>(i), 0.0f, 4.0f});
            zones.push_back(zone->AddComponent<WorkZone>());
        }
        auto* listener = engine::GameObject::Create("SpawningArea")->AddComponent<GameEventListener>();
        listener->gameEvent = backstageEvent;
        listener->response.Add([this] { journal.push_back("refill"); });
    }

    // The hiring area's spawn: the pool hands the worker out at its place, ForceInit(guid) registers it,
    // Setup(level) gives it its level, and only then it is put into the place.
    Worker* Hire(const std::string& name, int level, IContainableCharacter* place, std::string guid = {},
                 const engine::Template* original = nullptr) {
        if (guid.empty()) guid = engine::Random::NewGuid();
        if (!original) original = workerTemplate;
        engine::GameObject* object =
            engine::Pool::Spawn(original, place->CharacterPosition(), original->rotation);
        auto* character = object->GetComponent<Character>();
        names[character] = name;
        character->ForceInit(guid);
        auto* worker = character->GetModule<Worker>();
        FollowWorkingState(worker);
        worker->Setup(level);
        character->GetModule<InteractableCharacter>()->SetToContainableCharacter(place);
        return worker;
    }

    // The hiring area's refill of one spot: the best backstage record, which leaves when its worker spawns.
    Worker* HireFromBackstage(const std::string& name, IContainableCharacter* place) {
        std::optional<SavedWorkerData> record;
        if (!roster->TryGetBackstageWorkerData(record)) return nullptr;
        return Hire(name, record->level, place, record->guid);
    }

    // A worker standing and working on a zone (its flight there has landed).
    Worker* HireWorking(const std::string& name, int level, WorkZone* zone) {
        Worker* worker = Hire(name, level, spots[FreeSpotIndex()]);
        Drag(worker)->SetToContainableCharacter(zone);
        Land(worker);
        return worker;
    }

    // Frames until the worker's flight has landed (a flight lasts at most 0.3 s).
    void Land(Worker* worker) {
        FlyToPoint* flight = Flight(worker);
        EXPECT_TRUE(rt.RunUntil([flight] { return !flight->IsFlying(); }, 60)) << "still flying";
    }
    // Frames until every flight has landed.
    void LandAll() {
        EXPECT_TRUE(rt.RunUntil([this] { return FlyingCount() == 0; }, 60)) << "still flying";
    }
    int FlyingCount() const {
        int flying = 0;
        for (Worker* worker : roster->Workers()) flying += Flight(worker)->IsFlying() ? 1 : 0;
        return flying;
    }

    int FreeSpotIndex() const {
        for (int i = 0; i < kSpots; ++i)
            if (!spots[static_cast<std::size_t>(i)]->CharacterInside()) return i;
        ADD_FAILURE() << "no free bench spot";
        return 0;
    }

    static InteractableCharacter* Drag(Worker* worker) {
        return worker->Owner()->GetModule<InteractableCharacter>();
    }
    static FlyToPoint* Flight(Worker* worker) { return worker->Owner()->GetModule<FlyToPoint>(); }
    static const std::string& Guid(Worker* worker) { return worker->Owner()->GUID(); }

    // The player's drop of `dragged` on `target`, in the interactor's order: the target's InteractUp, then
    // the end of the held character's grab with the result.
    static bool DropOn(Worker* dragged, Worker* target) {
        const bool accepted = Drag(target)->InteractUp(Drag(dragged));
        Drag(dragged)->StopInteract(accepted);
        return accepted;
    }
    // A drop on a free place (what a bench spot's or a work zone's InteractUp does with a character).
    static void DropOn(Worker* dragged, IContainableCharacter* place) {
        Drag(dragged)->SetToContainableCharacter(place);
        Drag(dragged)->StopInteract(true);
    }
    // A release over nothing: the grab ends refused and the worker flies home.
    static void DropOnNothing(Worker* dragged) { Drag(dragged)->StopInteract(false); }

    const WorkerStats::Stats& Row(int level) const {
        return stats->LevelStats.at(static_cast<std::size_t>(level - 1));
    }

    std::vector<int> BackstageLevels() const {
        std::vector<int> levels;
        for (const SavedWorkerData& record : roster->BackstageRecords()) levels.push_back(record.level);
        return levels;
    }

    std::string NameOf(Character* character) const {
        auto it = names.find(character);
        return it == names.end() ? "?" : it->second;
    }

    // The journal so far, emptied.
    std::vector<std::string> Take() {
        std::vector<std::string> taken;
        taken.swap(journal);
        return taken;
    }

    // One ordered record of what the roster, the host, the backstage channel and the workers announce:
    // "count N" (onUpdateBackstageCount), "+a"/"-a" (onRegisterChanged), "refill" (the backstage channel),
    // "a works"/"a stops" (onChangedWorkingState). It outlives the runtime, which still reports at teardown.
    std::vector<std::string> journal;
    std::map<Character*, std::string> names;
    std::vector<engine::Ref<Worker>> followed;

    engine::ScopedPrefs prefs;
    engine::services::ScopedClients clients;
    engine::LogCapture log;
    engine::Runtime rt;

    std::vector<CharacterSkinData*> skins;
    WorkerStats* stats = nullptr;
    engine::Template* spawnFX = nullptr;
    engine::Template* mergeFX = nullptr;
    engine::Template* workerTemplate = nullptr;
    GameEvent* backstageEvent = nullptr;
    WorkersContainer* roster = nullptr;
    BuildingObserver* building = nullptr;
    BuildingHouseObserver* houseProgress = nullptr;
    // What Boot gives the host and the saver; a test may change them first.
    std::vector<StateObserverModule*> modules;
    std::vector<SavableStateObserverModule*> savedModules;

    AnalyticsManager* analytics = nullptr;
    engine::GameObject* hostObject = nullptr;
    GameObserver* host = nullptr;
    ObserverSaver* saver = nullptr;
    std::vector<TestSpot*> spots;
    std::vector<WorkZone*> zones;

private:
    // Once per worker object: a pooled worker handed out again keeps its handlers.
    void FollowWorkingState(Worker* worker) {
        for (const engine::Ref<Worker>& seen : followed)
            if (seen == worker) return;
        followed.emplace_back(worker);
        worker->onChangedWorkingState.Add([this](Worker* w, bool isWorking) {
            journal.push_back(NameOf(w->Owner()) + (isWorking ? " works" : " stops"));
        });
    }
};

// The same world, booted before each test.
class BootedWorld : public WorkerWorld {
protected:
    void SetUp() override { Boot(); }
};

}  // namespace workers_test
