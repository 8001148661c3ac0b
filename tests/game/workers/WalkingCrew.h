// The worker world with walking and carrying: workers with the animator, walking, processor and equipment
// modules; a yard with a wall between the work zones and a sand pile, so a fetch goes round the wall.
#pragma once

#include <string>

#include "construction/ResourcesContainer.h"
#include "core/ResourcesContainers.h"
#include "engine/anim/Animator.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/render/ParticleSystem.h"
#include "tests/game/core/ScopedStaticParameters.h"
#include "tests/game/workers/WorkerWorld.h"
#include "workers/AnimationModule.h"
#include "workers/EquipmentModule.h"
#include "workers/NavMeshMover.h"
#include "workers/ResourceWorkerProcessor.h"
#include "workers/StaticWorkerProcessor.h"
#include "workers/WorkingItem.h"

namespace workers_test {

using Game::Scripts::Runtime::CharacterSystem::AnimationModule;
using Game::Scripts::Runtime::CharacterSystem::NavMeshMover;
using Game::Scripts::Runtime::CharacterSystem::Equipment::EquipmentModule;
using Game::Scripts::Runtime::CharacterSystem::Equipment::EquipObject;
using Game::Scripts::Runtime::CharacterSystem::Equipment::WorkingItem;
using Game::Scripts::Runtime::CharacterSystem::Processors::ResourceWorkerProcessor;
using Game::Scripts::Runtime::CharacterSystem::Processors::StaticWorkerProcessor;
using Game::Scripts::Runtime::Observers::ResourcesContainers;
using Game::Scripts::Runtime::WorkZones::ResourcesContainer;
using ResourceType = ResourcesContainers::ResourceType;

// Marks the puff a carried item leaves where it is dropped.
class TestPuff : public engine::Behaviour {};

// The constructor only prepares data and templates; BootWithYard then starts the world, and
// BuildYard adds ground, wall, nav mesh and pile. One registry is shared by the module list and
// the carrying processor AddWork gives each worker, and the sack template reaches the pile through
// its equip object. The static helpers near the end look up a worker's modules through its owner,
// so a test reads live state. The pointer fields own nothing, and surface and pile stay null until
// BuildYard sets them.
class WalkingCrew : public WorkerWorld {
protected:
    static constexpr char kRun[] = "Run";
    static constexpr char kWork[] = "Work";
    static constexpr char kCarrySand[] = "CarrySand";
    // Zones stand at z = 4, the take point at z = 9 behind a wall at z = 6.5.
    static inline const engine::Vector3 kTakePoint{0.0f, 0.0f, 9.0f};

    WalkingCrew() {
        // Levels 1 works in place, 2 and 3 fetch sand, 4 fetches pipes.
        stats->LevelStats[1].IsUseResource = stats->LevelStats[2].IsUseResource = true;
        // LevelStats counts from zero, so level n sits at index n - 1: indices 1 and 2 are levels
        // 2 and 3. Index 0 is left as the base class set it up.
        stats->LevelStats[1].Resource = stats->LevelStats[2].Resource = ResourceType::SandZone;
        stats->LevelStats[3].IsUseResource = true;
        stats->LevelStats[3].Resource = ResourceType::PipesZone;

        // The same registry object goes into the module list and, through AddWork, into every
        // carrying processor; two separate registries would leave workers looking at other
        // containers than the module list holds.
        registry = engine::Resources::Create<ResourcesContainers>("ResourcesContainers");
        modules.push_back(registry);
        puff = engine::Resources::Create<engine::Template>(
            "TestPuff", "Puff", [](engine::GameObject& root) { root.AddComponent<TestPuff>(); });
        // The recipe reads puff through the fixture, so puff is assigned first. The particle point
        // is the sack's own root, which ties the puff to the sack's place rather than to the
        // worker's.
        sack = engine::Resources::Create<engine::Template>("TestSack", "Sack", [this](engine::GameObject& root) {
            auto* item = root.AddComponent<WorkingItem>();
            item->_hasParentBone = true;
            item->_particlePrefab = puff;
            item->_particlePoint = root.transform();
        });
        // Three different offsets and a scale other than one make a lost or swapped axis visible
        // when a test compares the held item with its template.
        sack->position = {0.1f, 0.2f, 0.3f};
        sack->scale = {2.0f, 2.0f, 2.0f};
        hammer = engine::Resources::Create<engine::Template>(
            "TestHammer", "Hammer", [](engine::GameObject& root) { root.AddComponent<EquipObject>()->_hasParentBone = true; });
        // The recipe captures the fixture and reads registry and hammer in AddWork, so both are
        // set by now, and the template must not be instantiated once the fixture is gone.
        workerTemplate = MakeWorkerTemplate("WalkingWorker", true, [this](engine::GameObject& root) { AddWork(root); });
    }

    // Passing withPipes as false leaves out the pipes row, while the stats still send level 4 for
    // pipes, so such a worker has no row for its own resource.
    void AddWork(engine::GameObject& root, bool withPipes = true) {
        engine::GameObject* model = engine::GameObject::Create("Model", root.transform());
        auto* animator = model->AddComponent<engine::Animator>();
        engine::GameObject* hand = engine::GameObject::Create("Hand", model->transform());
        // The hand is off the model's origin, so an item held in it sits at a different point from
        // the worker itself.
        hand->transform()->SetLocalPosition({0.5f, 0.8f, 0.0f});
        animator->SetBoneTransform(engine::HumanBodyBones::RightHand, hand->transform());
        root.AddComponent<AnimationModule>()->_animator = animator;
        auto* agent = root.AddComponent<engine::NavMeshAgent>();
        // High enough that the agent is at walking speed almost at once: at 400 units per second
        // squared, a speed of 4 takes a hundredth of a second.
        agent->acceleration = 400.0f;
        agent->angularSpeed = 720.0f;
        auto* mover = root.AddComponent<NavMeshMover>();
        mover->_runAnimation = kRun;
        mover->_navMeshAgent = agent;
        auto* inPlace = root.AddComponent<StaticWorkerProcessor>();
        inPlace->_resourcesAnimationBool = kWork;
        inPlace->_workingFX = engine::GameObject::Create("WorkFX", root.transform(), false);
        auto* carrying = root.AddComponent<ResourceWorkerProcessor>();
        carrying->_resourcesContainers = registry;
        // Both rows name the same processor and differ only in resource and animation bool, so a
        // single component serves either kind of fetch.
        carrying->_processorDatas = {{carrying, ResourceType::SandZone, kCarrySand}};
        if (withPipes) carrying->_processorDatas.push_back({carrying, ResourceType::PipesZone, "CarryPipes"});
        root.AddComponent<EquipmentModule>()->_defaultToolEquip = hammer;
    }

    // Boots, then builds the yard into the game scene and into every later load of it.
    void BootWithYard() {
        Boot();
        BuildYard();
        // A later load repeats BuildPlay and then the yard. BuildYard overwrites surface and pile,
        // so a test has to read these fields again after a reload instead of keeping the old
        // pointers.
        engine::SceneManager::Register("Play", [this](engine::Scene&) {
            BuildPlay();
            BuildYard();
        });
    }

    void BuildYard() {
        // Centre and full size: the ground spans x from -12 to 12 and z from -7 to 13. The wall
        // below spans x from -4 to 4 and z from 6 to 7, so a straight walk from (0, 0, 4) to the
        // take point is cut and the path must pass beyond x = 4 or x = -4.
        Area("Yard", engine::NavMeshModifier::kWalkable, {0, 0, 3}, {24, 0, 20});
        Area("Wall", engine::NavMeshModifier::kNotWalkable, {0, 1, 6.5f}, {8, 2, 1});
        surface = engine::GameObject::Create("Surface")->AddComponent<engine::NavMeshSurface>();
        // Baked after both areas exist; an area added later has no part in this mesh until it is
        // built again.
        surface->BuildNavMesh();

        // Built inactive, so the container wakes only at the SetActive below, with its type, item,
        // take point and particles already in place.
        engine::GameObject* root = engine::GameObject::Create("SandPile", nullptr, false);
        root->transform()->SetPosition({0, 0, 11});
        pile = root->AddComponent<ResourcesContainer>();
        pile->_type = ResourceType::SandZone;
        pile->_equipObject = sack;
        engine::GameObject* take = engine::GameObject::Create("Take", root->transform());
        // This is a world position under a parent already moved to z = 11, so the local offset is
        // -2. Placed before the parent moved, the point would have ended up at z = 20.
        take->transform()->SetPosition(kTakePoint);
        pile->_takePoint = take->transform();
        engine::GameObject* visual = engine::GameObject::Create("Pile", root->transform(), false);
        pile->_visual = visual->transform();
        pile->_takeParticle =
            engine::GameObject::Create("Dust", root->transform())->AddComponent<engine::ParticleSystem>();
        // Set while the root is still inactive, so the dust does not play when the pile wakes.
        pile->_takeParticle->main.playOnAwake = false;
        pile->_takeParticle->main.loop = false;
        pile->_takeParticle->main.duration = 0.1f;
        root->SetActive(true);
    }

    static void Area(const char* name, int area, const engine::Vector3& at, const engine::Vector3& size) {
        engine::GameObject* object = engine::GameObject::Create(name);
        object->transform()->SetPosition(at);
        auto* box = object->AddComponent<engine::NavMeshModifier>();
        box->area = area;
        box->size = size;
    }

    static NavMeshMover* Mover(Worker* w) { return w->Owner()->GetModule<NavMeshMover>(); }
    static EquipmentModule* Equipment(Worker* w) { return w->Owner()->GetModule<EquipmentModule>(); }
    // Goes through AnimationModule without a null check, so it suits only workers that AddWork has
    // equipped.
    static engine::Animator* Animator(Worker* w) { return w->Owner()->GetModule<AnimationModule>()->Animator(); }
    static engine::Vector3 Where(Worker* w) { return w->Owner()->Rigidbody()->position(); }
    // The carried item, when one is in the hand.
    static WorkingItem* Carried(Worker* w) {
        // The cast tells a carried item from a plain tool: with just the hammer equipped nothing
        // matches and the result is null.
        for (EquipObject* piece : Equipment(w)->ToolEquipments().Equipped())
            if (auto* item = dynamic_cast<WorkingItem*>(piece)) return item;
        return nullptr;
    }
    // Counts puffs active in the hierarchy; one that is switched off but still exists does not
    // count.
    int Puffs() const {
        int count = 0;
        for (engine::GameObject* object : rt.AllObjects())
            count += object->activeInHierarchy() && object->GetComponent<TestPuff>() ? 1 : 0;
        return count;
    }

    Game::test::ScopedStaticParameters tuning;
    ResourcesContainers* registry = nullptr;
    engine::Template* puff = nullptr;
    engine::Template* sack = nullptr;
    engine::Template* hammer = nullptr;
    engine::NavMeshSurface* surface = nullptr;
    ResourcesContainer* pile = nullptr;
};

}  // namespace workers_test
