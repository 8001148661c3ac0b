// A small game scene for the tests of income and the tap boost: the observer host with the construction
// power module, a worker template as content builds it (income module on a child 1 unit above the body), a
// money pop-up template wired to a money channel, work zones, and helpers that hire a worker and put it to
// work by the drop path the player uses.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "construction/WorkZone.h"
#include "core/BuildingObserver.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/GameObserver.h"
#include "core/Saving.h"
#include "core/StaticParameters.h"
#include "core/WorkerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/physics/Rigidbody.h"
#include "engine/pool/Pool.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/services/ScopedHaptics.h"
#include "engine/ui/Text.h"
#include "interface/PopUp.h"
#include "tests/game/core/ScopedStaticParameters.h"
#include "tests/game/interface/PopUpTemplate.h"
#include "workers/Character.h"
#include "workers/DelayedMoneyPopup.h"
#include "workers/FlyToPoint.h"
#include "workers/InteractableCharacter.h"
#include "workers/Worker.h"

namespace Game::test {

using Scripts::Runtime::BalanceSystem::WorkerStats;
using Scripts::Runtime::CharacterSystem::Character;
using Scripts::Runtime::CharacterSystem::DelayedMoneyPopup;
using Scripts::Runtime::CharacterSystem::FlyToPoint;
using Scripts::Runtime::CharacterSystem::InteractableCharacter;
using Scripts::Runtime::CharacterSystem::Worker;
using Scripts::Runtime::Observers::BuildingObserver;
using Scripts::Runtime::Observers::GameObserver;
using Scripts::Runtime::SavingSystem::Saving;
using Scripts::Runtime::WorkZones::WorkZone;

class WorkingCrew : public testing::Test {
protected:
    // Incomes of levels 1, 2 and 3.
    static constexpr float kIncome[] = {5.0f, 12.0f, 30.0f};

    WorkingCrew() {
        // The tap boost's resting income factor, so the interval is the base 2 s without a boost in the
        // scene.
        StaticParameters::IncomeRespawnTapAdjustment = 1.0f;

        stats = engine::Resources::Create<WorkerStats>("TestWorkerStats");
        stats->LevelStats = {{nullptr, false, {}, 1.0f, kIncome[0]},
                             {nullptr, false, {}, 2.0f, kIncome[1]},
                             {nullptr, false, {}, 4.0f, kIncome[2]}};
        moneyChanged = engine::Resources::Create<GameEvent>("TestMoneyChanged");
        popUpTemplate = MakePopUpTemplate("TestMoneyPopUp", moneyChanged);
        workerTemplate = engine::Resources::Create<engine::Template>(
            "TestWorker", "Worker", [this](engine::GameObject& root) {
                root.AddComponent<Character>()->_rigidbody = root.AddComponent<engine::Rigidbody>();
                root.AddComponent<Worker>()->_stats = stats;
                root.AddComponent<InteractableCharacter>();
                root.AddComponent<FlyToPoint>();
                engine::GameObject* income = engine::GameObject::Create("Income", root.transform());
                income->transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
                income->AddComponent<DelayedMoneyPopup>()->_popUp = popUpTemplate;
            });

        buildingObserver = engine::Resources::Create<BuildingObserver>("TestBuildingObserver");
        engine::GameObject* host = engine::GameObject::Create("GameObserver", nullptr, false);
        host->AddComponent<GameObserver>()->_modules = {buildingObserver};
        host->SetActive(true);

        engine::GameObject* listenerObject = engine::GameObject::Create("MoneyListener", nullptr, false);
        auto* listener = listenerObject->AddComponent<GameEventListener>();
        listener->gameEvent = moneyChanged;
        listener->response.Add([this] { ++moneyChangedRaised; });
        listenerObject->SetActive(true);
    }

    // A worker from the pool, initialised as the hiring area does it: composed, then set to its level.
    Worker* Hire(int level = 1, const engine::Vector3& position = {}) {
        engine::GameObject* object = engine::Pool::Spawn(workerTemplate, position, workerTemplate->rotation);
        object->GetComponent<Character>()->ForceInit();
        auto* worker = object->GetComponent<Worker>();
        worker->Setup(level);
        return worker;
    }

    WorkZone* Zone(const engine::Vector3& position) {
        engine::GameObject* object = engine::GameObject::Create("WorkZone");
        object->transform()->SetPosition(position);
        return object->AddComponent<WorkZone>();
    }

    static InteractableCharacter* Drag(Worker* worker) {
        return worker->Owner()->GetModule<InteractableCharacter>();
    }

    // Dropped onto the zone: it starts working when its flight lands.
    void PutToWork(Worker* worker, WorkZone* zone) {
        Drag(worker)->SetToContainableCharacter(zone);
        FlyToPoint* flight = worker->Owner()->GetModule<FlyToPoint>();
        ASSERT_TRUE(rt.RunUntil([flight] { return !flight->IsFlying(); }, 60));
        ASSERT_TRUE(worker->IsWorking());
    }

    // One frame; how many pop-ups paid in it.
    int StepCountingPopUps(float frameTime = 1.0f / 60.0f) {
        const int before = moneyChangedRaised;
        rt.Step(frameTime);
        return moneyChangedRaised - before;
    }

    std::vector<PopUp*> LivePopUps() const {
        std::vector<PopUp*> out;
        for (engine::GameObject* object : engine::Runtime::Current().AllObjects())
            if (auto* popUp = object->GetComponent<PopUp>(); popUp && object->activeInHierarchy())
                out.push_back(popUp);
        return out;
    }

    ScopedStaticParameters parameters;
    engine::ScopedPrefs prefs;
    engine::services::ScopedHaptics haptics;
    engine::LogCapture log;
    // The runtime goes first, so the objects' last callbacks still reach this test's store and recorders.
    engine::Runtime rt;

    WorkerStats* stats = nullptr;
    GameEvent* moneyChanged = nullptr;
    engine::Template* popUpTemplate = nullptr;
    engine::Template* workerTemplate = nullptr;
    BuildingObserver* buildingObserver = nullptr;
    int moneyChangedRaised = 0;
};

}  // namespace Game::test
