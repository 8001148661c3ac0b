// The work area as content builds it, in a test scene of its own with a camera looking at it, on a run
// with its own store, service clients, analytics integration and observer host. The pointer is driven as
// a person drives it: pressed, moved and released over world points.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "construction/WorkZone.h"
#include "construction/WorkZonesController.h"
#include "content/GameAssets.h"
#include "content/WorkArea.h"
#include "core/BuildingObserver.h"
#include "core/GameEvent.h"
#include "core/GameObserver.h"
#include "core/Saving.h"
#include "core/WorkersContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/render/Camera.h"
#include "engine/services/ScopedClients.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/IntegrationManager.h"
#include "tests/game/core/ScopedStaticParameters.h"
#include "workers/Character.h"
#include "workers/FlyToPoint.h"
#include "workers/InteractableCharacter.h"
#include "workers/Interactor.h"
#include "workers/NavMeshBuilder.h"
#include "workers/SpawningArea.h"
#include "workers/SpawningSpot.h"
#include "workers/Worker.h"

namespace work_area_test {

using Game::Scripts::Runtime::CharacterSystem::Character;
using Game::Scripts::Runtime::CharacterSystem::FlyToPoint;
using Game::Scripts::Runtime::CharacterSystem::InteractableCharacter;
using Game::Scripts::Runtime::CharacterSystem::Worker;
using Game::Scripts::Runtime::CustomNavMesh::NavMeshBuilder;
using Game::Scripts::Runtime::Integrations::AnalyticsManager;
using Game::Scripts::Runtime::Integrations::IntegrationManager;
using Game::Scripts::Runtime::InteractionSystem::Interactor;
using Game::Scripts::Runtime::Observers::GameObserver;
using Game::Scripts::Runtime::Observers::WorkersContainer;
using Game::Scripts::Runtime::SavingSystem::SavedWorkerData;
using Game::Scripts::Runtime::SavingSystem::Saving;
using Game::Scripts::Runtime::Spawning::SpawningSpot;
using Game::Scripts::Runtime::WorkZones::WorkZone;
using Game::Scripts::Runtime::WorkZones::WorkZonesController;

// Walks every object of the current runtime, not one scene's list, and returns the first match, so
// it suits only components that exist once. It gives null when nothing matches.
template <class T>
T* FindInScene() {
    for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
        if (T* found = object->GetComponent<T>()) return found;
    return nullptr;
}

// A test fills the store and moreModules first, then calls Boot, and only after that uses the
// lookups, the pointer helpers or LandAll, which read pointers that are null until then.
class WorkAreaWorld : public testing::Test {
protected:
    // Saved workers and bought spots go into the store before Boot.
    static void Store(const std::vector<int>& levels) {
        // A fresh GUID for each entry keeps workers of the same level apart: {1, 1, 2} gives three
        // separate records.
        std::vector<SavedWorkerData> records;
        for (int level : levels) records.push_back({engine::Random::NewGuid(), level});
        Saving::SetWorkersDatas(records);
    }

    // The integration manager and the observer host are created inactive, filled, and only then
    // activated, so waking finds their lists complete. The host is awake before the scene loads.
    void Boot() {
        engine::GameObject* integrations = engine::GameObject::Create("IntegrationManager", nullptr, false);
        engine::Object::DontDestroyOnLoad(integrations);
        auto* manager = integrations->AddComponent<IntegrationManager>();
        manager->_integrations = {engine::GameObject::Create("AnalyticsManager", integrations->transform())
                                      ->AddComponent<AnalyticsManager>()};
        integrations->SetActive(true);

        engine::GameObject* hostObject = engine::GameObject::Create("GameObserver", nullptr, false);
        engine::Object::DontDestroyOnLoad(hostObject);
        host = hostObject->AddComponent<GameObserver>();
        host->_modules = {content::RosterModule(), content::BuildingModule()};
        // The list is copied here, behind the two standard modules, so anything added to
        // moreModules after Boot does not reach the host.
        host->_modules.insert(host->_modules.end(), moreModules.begin(), moreModules.end());
        hostObject->SetActive(true);
        roster = content::RosterModule();

        // Registering only stores the builder; the camera and the work area are made when the
        // scene is loaded below. The camera looks down at about 43 degrees (16 down over 17
        // forward), and ScreenOf projects through it.
        engine::SceneManager::Register("TestPlay", [](engine::Scene& scene) {
            engine::GameObject* eye = engine::GameObject::Create("Main Camera");
            eye->tag = "MainCamera";
            eye->transform()->SetPosition({0.0f, 16.0f, -20.0f});
            eye->transform()->LookAt({0.0f, 0.0f, -3.0f});
            eye->AddComponent<engine::Camera>();
            content::BuildWorkArea(scene);
        });
        engine::SceneManager::SetActiveScene(engine::SceneManager::LoadScene("TestPlay"));
        host->OnLevelLoaded();
        // These lookups have to follow the load, since the objects they find are built by it.
        area = FindInScene<SpawningArea>();
        zones = WorkZonesController::Instance();
        interactor = FindInScene<Interactor>();
        surface = FindInScene<engine::NavMeshSurface>();
        rt.Step();  // starts: the zones open
    }

    // The range check also catches a negative index, which the cast turns into a huge one: both
    // throw instead of reading past the list.
    WorkZone* Zone(int i) const { return zones->_workZones.at(static_cast<std::size_t>(i)); }
    SpawningSpot* Spot(int i) const { return area->_spawningSpots.at(static_cast<std::size_t>(i)); }
    Worker* On(const Game::Scripts::Runtime::InteractionSystem::IContainableCharacter* place) const {
        Character* inside = place->CharacterInside();
        return inside ? inside->GetModule<Worker>() : nullptr;
    }
    // Empty spots are skipped, so a position in the result is not a spot index: with only spots 0
    // and 2 taken, entry 1 is the worker on spot 2.
    std::vector<Worker*> Bench() const {
        std::vector<Worker*> out;
        for (SpawningSpot* spot : area->_spawningSpots)
            if (Worker* worker = On(spot)) out.push_back(worker);
        return out;
    }
    static InteractableCharacter* Drag(Worker* worker) {
        return worker->Owner()->GetModule<InteractableCharacter>();
    }
    static FlyToPoint* Flight(Worker* worker) { return worker->Owner()->GetModule<FlyToPoint>(); }

    // Raises the button's channel instead of calling the spawning area, and returns no worker;
    // look for a new one through Bench or the roster.
    void Hire() { content::Channel(content::channels::kHireButtonTap)->Raise(); }

    // The pointer at a world point; a worker is pressed where its ball is, a place at its floor.
    static engine::Vector3 ScreenOf(const engine::Vector3& world) {
        return engine::Camera::main()->WorldToScreenPoint(world);
    }
    static engine::Vector3 AtWorker(Worker* worker) {
        return worker->Owner()->Rigidbody()->position() + engine::Vector3(0.0f, 0.6f, 0.0f);
    }
    // Feeds one sample and runs one frame, so successive calls are seen as separate pointer states
    // instead of piling up in a single frame.
    void Pointer(const engine::Vector3& world, bool pressed) {
        const engine::Vector3 screen = ScreenOf(world);
        engine::Input::FeedPointer(screen.x, screen.y, pressed);
        rt.Step();
    }
    void Press(const engine::Vector3& world) { Pointer(world, true); }
    // The same sample as Press: it counts as a move only because the pointer is already down.
    // Without an earlier Press it would begin one.
    void Move(const engine::Vector3& world) { Pointer(world, true); }
    void Release(const engine::Vector3& world) { Pointer(world, false); }
    // A person's drag: press, a few moves along the way, release.
    void DragTo(Worker* worker, const engine::Vector3& to) {
        // Taken once, before the press, so the path stays a straight line even if the worker's
        // body moves during the drag.
        const engine::Vector3 from = AtWorker(worker);
        Press(from);
        // The moves stop at each quarter of the way: from x = 0 to x = 8 they are 2, 4, 6 and 8.
        // The last one already lies on the target, so the release happens where the pointer rests.
        // The whole drag takes six frames and does not wait for a flight; LandAll does that.
        for (int i = 1; i <= 4; ++i) Move(from + (to - from) * (static_cast<float>(i) / 4.0f));
        Release(to);
    }
    void LandAll() {
        // The roster is read again at each check, so workers that join during the wait count too,
        // and an empty roster passes. Running out of the limit fails the test but does not stop
        // it.
        EXPECT_TRUE(rt.RunUntil(
            [this] {
                for (Worker* worker : roster->Workers())
                    if (Flight(worker)->IsFlying()) return false;
                return true;
            },
            60));
    }

    // Working-state events of every live worker, "<level> works" / "<level> stops", in order.
    void FollowWorkingStates() {
        // Covers only the workers on the roster at this moment; one hired later needs its own
        // Follow. Following a worker twice records its events twice.
        for (Worker* worker : roster->Workers()) Follow(worker);
    }
    void Follow(Worker* worker) {
        // The level is read when the event fires, not when following starts, so a worker whose
        // level has changed appears under the new one. Two workers of equal level cannot be told
        // apart in the list.
        worker->onChangedWorkingState.Add([this](Worker* w, bool state) {
            events.push_back(std::to_string(w->Level()) + (state ? " works" : " stops"));
        });
    }
    std::vector<std::string> TakeEvents() {
        std::vector<std::string> taken;
        // The swap leaves the list empty, so each call returns only what happened since the
        // previous one.
        taken.swap(events);
        return taken;
    }

    // State modules a test needs besides the roster and construction power; set before Boot.
    std::vector<Game::Scripts::Runtime::Observers::StateObserverModule*> moreModules;
    // Declared before the runtime and so destroyed after it: a handler that fires while the
    // runtime is torn down still has a list to write to. The scoped parameters, store, clients and
    // log outlive the runtime for the same reason of order.
    std::vector<std::string> events;
    Game::test::ScopedStaticParameters parameters;
    engine::ScopedPrefs prefs;
    engine::services::ScopedClients clients;
    engine::LogCapture log;
    engine::Runtime rt;

    GameObserver* host = nullptr;
    WorkersContainer* roster = nullptr;
    SpawningArea* area = nullptr;
    WorkZonesController* zones = nullptr;
    Interactor* interactor = nullptr;
    engine::NavMeshSurface* surface = nullptr;
};

}  // namespace work_area_test
