// A game scene for the house's tests: the observer host with the construction-power and house-progress
// modules, a ready analytics integration over recording clients, the three level channels with listeners
// that write to one journal, houses of clip-plane elements, and workers that really work on a zone.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "construction/ClipBuildingObject.h"
#include "construction/ConstructableHouse.h"
#include "construction/House.h"
#include "construction/WorkZone.h"
#include "core/BuildingHouseObserver.h"
#include "core/BuildingObserver.h"
#include "core/GameEvent.h"
#include "core/GameEventListener.h"
#include "core/GameObserver.h"
#include "core/StaticParameters.h"
#include "core/WorkerStats.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/ScopedPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shader.h"
#include "engine/services/ScopedClients.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/IntegrationManager.h"
#include "sdk/Quillary.h"
#include "workers/Character.h"
#include "workers/FlyToPoint.h"
#include "workers/InteractableCharacter.h"
#include "workers/Worker.h"

namespace Game::test {

namespace Runtime = ::Game::Scripts::Runtime;

using Runtime::Building::ConstructableHouse;
using Runtime::Building::House;
using Runtime::Building::BuildingObjects::BuildingObject;
using Runtime::Building::BuildingObjects::ClipBuildingObject;
using Runtime::Observers::BuildingHouseObserver;
using Runtime::Observers::BuildingObserver;
using Runtime::Observers::GameObserver;

using Journal = std::vector<std::string>;

class HouseFixture : public ::testing::Test {
protected:
    HouseFixture() {
        ResetTuning();
        buildingObserver = engine::Resources::Create<BuildingObserver>("BuildingObserver");
        houseObserver = engine::Resources::Create<BuildingHouseObserver>("BuildingHouseObserver");
        engine::GameObject* host = engine::GameObject::Create("GameObserver", nullptr, false);
        observer = host->AddComponent<GameObserver>();
        observer->_modules = {buildingObserver, houseObserver};
        host->SetActive(true);

        engine::GameObject* integrations = engine::GameObject::Create("IntegrationManager", nullptr, false);
        auto* manager = integrations->AddComponent<Runtime::Integrations::IntegrationManager>();
        auto* analytics = engine::GameObject::Create("AnalyticsManager", integrations->transform())
                              ->AddComponent<Runtime::Integrations::AnalyticsManager>();
        manager->_integrations = {analytics};
        integrations->SetActive(true);
        // What the SDK does at the end of its start-up: held stage starts go out from here on.
        QuillarySDK::Quillary::OnInitialized.Invoke();

        elementCompleted = Channel("HouseElementCompleted");
        levelEnded = Channel("LevelEnded");
        loadNextLevel = Channel("LoadNextLevel");
        shared = engine::Resources::Create<engine::Material>("Wall");
        box = engine::Resources::Add("Element", engine::Mesh::Box(Vector3(2, 1, 2)));
    }
    ~HouseFixture() override { ResetTuning(); }

    using Vector3 = engine::Vector3;

    static void ResetTuning() {
        StaticParameters::TapAjustment = 1;
        StaticParameters::UpgradeSpeedAdjustment = 0;
    }

    GameEvent* Channel(const std::string& name) {
        auto* channel = engine::Resources::Create<GameEvent>(name);
        engine::GameObject* object = engine::GameObject::Create(name + " listener", nullptr, false);
        auto* listener = object->AddComponent<GameEventListener>();
        listener->gameEvent = channel;
        listener->response.Add([this, name] { journal.push_back(name); });
        object->SetActive(true);
        return channel;
    }

    // A house of n clip-plane elements stacked one unit apart, all sharing one material, built asleep and
    // woken; it composes at the next frame. Hit points from the fixed total unless the test sets a curve.
    ConstructableHouse* MakeHouse(int n, float total, engine::AnimationCurve distribution, bool wake = true) {
        houseObject = engine::GameObject::Create("TestHouse", nullptr, false);
        house = houseObject->AddComponent<House>();
        construction = houseObject->AddComponent<ConstructableHouse>();
        construction->_houseObserver = houseObserver;
        construction->_isBalancerHp = false;
        construction->_adjustHp = total;
        construction->_hpDistribution = std::move(distribution);
        construction->_houseElementCompleted = elementCompleted;
        construction->_onLevelEnded = levelEnded;
        construction->_onLoadNextLevel = loadNextLevel;
        elements.clear();
        for (int i = 0; i < n; ++i) {
            engine::GameObject* object =
                engine::GameObject::Create("Element " + std::to_string(i), houseObject->transform());
            object->transform()->SetLocalPosition(Vector3(0.0f, 0.5f + static_cast<float>(i), 0.0f));
            object->AddComponent<engine::MeshFilter>()->SetSharedMesh(box);
            object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({shared});
            auto* element = object->AddComponent<ClipBuildingObject>();
            element->OnValidate();
            construction->_buildingObjects.push_back(element);
            elements.push_back(element);
        }
        auto* particleObject = engine::GameObject::Create("Celebration", houseObject->transform());
        particles = particleObject->AddComponent<engine::ParticleSystem>();
        particles->main.playOnAwake = false;
        particles->main.loop = false;
        construction->_fullCompleteParticle = particles;
        construction->onAnyCompleted.Add([this](BuildingObject* element) {
            journal.push_back("completed " + std::to_string(IndexOf(element)));
        });
        construction->onAnyDamaged.Add([this](float value) { damages.push_back(value); });
        if (wake) {
            houseObject->SetActive(true);
            rt.Step();
        }
        return construction;
    }

    int IndexOf(const BuildingObject* element) const {
        for (std::size_t i = 0; i < elements.size(); ++i)
            if (elements[i] == element) return static_cast<int>(i);
        return -1;
    }

    // A level-1 worker whose row has this construction power, working on a zone of its own from the next
    // frame (its flight lands then).
    Runtime::CharacterSystem::Worker* HireWorking(float power) {
        const std::string id = std::to_string(++hired);
        auto* stats = engine::Resources::Create<Runtime::BalanceSystem::WorkerStats>("Stats " + id);
        Runtime::BalanceSystem::WorkerStats::Stats row;
        row.Damage = power;
        stats->LevelStats = {row};
        engine::GameObject* object = engine::GameObject::Create("Worker " + id, nullptr, false);
        auto* character = object->AddComponent<Runtime::CharacterSystem::Character>();
        character->_rigidbody = object->AddComponent<engine::Rigidbody>();
        auto* worker = object->AddComponent<Runtime::CharacterSystem::Worker>();
        worker->_stats = stats;
        auto* drag = object->AddComponent<Runtime::CharacterSystem::InteractableCharacter>();
        object->AddComponent<Runtime::CharacterSystem::FlyToPoint>();
        object->SetActive(true);
        character->ForceInit("worker-" + id);
        worker->Setup(1);
        auto* zone = engine::GameObject::Create("Zone " + id)->AddComponent<Runtime::WorkZones::WorkZone>();
        drag->SetToContainableCharacter(zone);
        return worker;
    }

    // Workers hired now land and start at the next frame; the tap factor is held at 0 meanwhile so that
    // frame takes nothing whatever the update order, and the damage log starts empty.
    void StartCrew(std::vector<float> powers) {
        const float tap = StaticParameters::TapAjustment;
        StaticParameters::TapAjustment = 0;
        for (float power : powers) HireWorking(power);
        rt.Step();
        StaticParameters::TapAjustment = tap;
        damages.clear();
    }

    // The stage events sent so far, as "Start af_level_1_stage_1_start".
    std::vector<std::string> Stages() const {
        std::vector<std::string> out;
        for (const auto& call : clients.gameAnalytics.CallsOf("ProgressionEvent")) {
            const std::string id = call.args[1].get<std::string>();
            if (id.find("_stage_") == std::string::npos) continue;
            out.push_back(call.args[0].get<std::string>() + " " + id);
        }
        return out;
    }

    static engine::Vector4 Global(const char* name) { return engine::Shader::GetGlobalVector(name); }
    bool ClipOn(const BuildingObject* element) const {
        auto* renderer = element->GetComponent<engine::MeshRenderer>();
        return renderer->sharedMaterial()->IsKeywordEnabled(ClipBuildingObject::CLIP_KEYWORD);
    }

    // The runtime goes first, so the objects' last callbacks still reach this test's store and clients.
    engine::ScopedPrefs prefs;
    engine::services::ScopedClients clients;
    engine::LogCapture log;
    engine::Runtime rt;

    BuildingObserver* buildingObserver = nullptr;
    BuildingHouseObserver* houseObserver = nullptr;
    GameObserver* observer = nullptr;
    GameEvent* elementCompleted = nullptr;
    GameEvent* levelEnded = nullptr;
    GameEvent* loadNextLevel = nullptr;
    engine::Material* shared = nullptr;
    engine::Mesh* box = nullptr;

    engine::GameObject* houseObject = nullptr;
    House* house = nullptr;
    ConstructableHouse* construction = nullptr;
    engine::ParticleSystem* particles = nullptr;
    std::vector<BuildingObject*> elements;
    Journal journal;
    std::vector<float> damages;
    int hired = 0;
};

}  // namespace Game::test
