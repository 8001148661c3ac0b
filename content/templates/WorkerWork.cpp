// Which levels fetch which resource is the balance's (content/assets/WorkerStats.json): levels 3 and 4 carry
// sand, 5 and 6 carry pipes, the others work in place. Every worker can serve both piles, so any level may
// be given either resource.
#include "content/templates/WorkerWork.h"

#include "content/GameAssets.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/ParticleSystem.h"
#include "workers/AnimationModule.h"
#include "workers/Character.h"
#include "workers/EquipmentModule.h"
#include "workers/NavMeshMover.h"
#include "workers/ResourceWorkerProcessor.h"
#include "workers/StaticWorkerProcessor.h"

namespace content {

namespace {

using Game::Scripts::Runtime::CharacterSystem::AnimationModule;
using Game::Scripts::Runtime::CharacterSystem::NavMeshMover;
using Game::Scripts::Runtime::CharacterSystem::Equipment::EquipmentModule;
using Game::Scripts::Runtime::CharacterSystem::Processors::ResourceWorkerProcessor;
using Game::Scripts::Runtime::CharacterSystem::Processors::StaticWorkerProcessor;
using ResourceType = ResourceWorkerProcessor::ResourceType;

// Sparks at the worker's hands while it works in place.
engine::GameObject* WorkSparks(engine::Transform* parent) {
    engine::GameObject* object = engine::GameObject::Create("WorkFX", parent, false);
    object->transform()->SetLocalPosition({0.0f, 0.9f, 0.6f});
    auto* sparks = object->AddComponent<engine::ParticleSystem>();
    sparks->main.startLifetime = 0.35f;
    sparks->main.startSpeed = 2.2f;
    sparks->main.startSize = 0.12f;
    sparks->main.startColor = {1.0f, 0.86f, 0.3f};
    sparks->emission.rateOverTime = 9.0f;
    // Only ever switched on and off with its object, and nothing waits for it to stop.
    sparks->SetVisualOnly(true);
    return object;
}

}  // namespace

void AddWorkModules(engine::GameObject& root) {
    if (!root.GetComponentInChildren<AnimationModule>(true)) {
        // The skeleton's stand-in: a model under the body with the hand that tools hang in.
        engine::GameObject* model = engine::GameObject::Create("Model", root.transform());
        auto* animator = model->AddComponent<engine::Animator>();
        engine::GameObject* hand = engine::GameObject::Create("RightHand", model->transform());
        hand->transform()->SetLocalPosition({0.55f, 0.75f, 0.15f});
        animator->SetBoneTransform(engine::HumanBodyBones::RightHand, hand->transform());
        root.AddComponent<AnimationModule>()->_animator = animator;
    }

    // Quick to speed and quick to turn, as a busy crew moves.
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->acceleration = 40.0f;
    agent->angularSpeed = 720.0f;
    auto* mover = root.AddComponent<NavMeshMover>();
    mover->_runAnimation = kRunAnimation;
    mover->_navMeshAgent = agent;
    // A crew that walks in step looks wound up: each walk gets its own pace.
    mover->_isUseRandomSpeeds = true;

    auto* inPlace = root.AddComponent<StaticWorkerProcessor>();
    inPlace->_resourcesAnimationBool = kWorkAnimation;
    inPlace->_workingFX = WorkSparks(root.transform());
    auto* carrying = root.AddComponent<ResourceWorkerProcessor>();
    carrying->_resourcesContainers = ResourcesModule();
    carrying->_processorDatas = {{carrying, ResourceType::SandZone, kCarryAnimation},
                                 {carrying, ResourceType::PipesZone, kCarryAnimation}};

    if (!root.GetComponentInChildren<EquipmentModule>(true)) root.AddComponent<EquipmentModule>();
}

}  // namespace content
