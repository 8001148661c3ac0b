// The animator and the body sit on a child of the root, so the celebration's hop and squash on the root
// carry the posed skeleton with them.
#include "content/WorkerBody.h"

#include <string>

#include "content/GameAssets.h"
#include "content/PersonMesh.h"
#include "content/WorkerAnimator.h"
#include "content/WorkerSkins.h"
#include "core/GameEventListener.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/render/Outline.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "workers/AnimationModule.h"
#include "workers/CharacterSkinData.h"
#include "workers/CharacterSkinner.h"
#include "workers/DeSpawn.h"
#include "workers/EquipmentModule.h"
#include "workers/FinalReceiver.h"
#include "workers/PoolableParticle.h"

namespace content {

namespace {

using Game::Scripts::Runtime::CharacterSystem::AnimationModule;
using Game::Scripts::Runtime::CharacterSystem::FinalReceiver;
using Game::Scripts::Runtime::CharacterSystem::Equipment::EquipmentModule;
using Game::Scripts::Runtime::CharacterSystem::Skinning::CharacterSkinData;
using Game::Scripts::Runtime::CharacterSystem::Skinning::CharacterSkinner;

// One short burst: the number of particles is about the rate times the 0.25 duration, so 120 gives
// some 30 and 200 some 50. With a lifetime of 0.6, the last one fades about 0.85 after the start.
// The component is returned so that the caller can set how it starts and ends.
engine::ParticleSystem* Burst(engine::GameObject& root, const engine::Color& color, float speed, float size,
                              float rate) {
    auto* particles = root.AddComponent<engine::ParticleSystem>();
    particles->main.loop = false;
    particles->main.duration = 0.25f;
    particles->main.startLifetime = 0.6f;
    particles->main.startSpeed = speed;
    particles->main.startSize = size;
    particles->main.startColor = color;
    particles->emission.rateOverTime = rate;
    return particles;
}

// Chunky enough to read at a glance from the camera's height.
constexpr float kBodyScale = 1.3f;

}  // namespace

// Stored by name on the first call, so later callers share one template and the set-up function
// isn't registered again.
const engine::Template* WorkerSpawnEffect() {
    constexpr char kName[] = "WorkerSpawnPuff";
    if (auto* existing = engine::Resources::Load<engine::Template>(kName)) return existing;
    return engine::Resources::Create<engine::Template>(kName, kName, [](engine::GameObject& root) {
        // Hands itself back once its last particle has gone.
        auto* particles = Burst(root, {0.98f, 0.97f, 0.92f}, 2.5f, 0.3f, 120.0f);
        // The burst doesn't loop, so it does come to a stop, and this setting turns that stop into
        // the callback the pooling component needs.
        particles->main.stopAction = engine::ParticleSystem::StopAction::Callback;
        root.AddComponent<PoolableParticle>();
    });
}

const engine::Template* WorkerMergeEffect() {
    constexpr char kName[] = "WorkerMergeSparkle";
    if (auto* existing = engine::Resources::Load<engine::Template>(kName)) return existing;
    return engine::Resources::Create<engine::Template>(kName, kName, [](engine::GameObject& root) {
        // Lifts the sparkles one unit above the origin of whatever they are attached to, instead
        // of leaving them at its feet.
        root.transform()->SetLocalPosition({0.0f, 1.0f, 0.0f});
        auto* particles = Burst(root, {1.0f, 0.84f, 0.22f}, 4.0f, 0.22f, 200.0f);
        particles->main.playOnAwake = false;  // DeSpawn plays it at each hand-out
        // The burst no longer starts by itself, so this component must hold the very system made
        // above.
        root.AddComponent<DeSpawn>()->_particleSystem = particles;
    });
}

// The skins are registered first because the first one is loaded below and used without a null
// check. Registering skips skins that already exist, so running this again is harmless to them.
void BuildWorkerBody(engine::GameObject& root) {
    RegisterWorkerSkins();
    auto* celebration = root.AddComponent<FinalReceiver>();
    // Has to be the same bool the animator controller tests for its celebrating state, or the
    // level's end would leave the pose unchanged.
    celebration->_levelCompleteAnimation = kLevelCompleteAnimation;
    root.AddComponent<EquipmentModule>()->_defaultToolEquip = HammerTemplate();

    engine::GameObject* body = engine::GameObject::Create("Body", root.transform());
    // Enlarges the body alone; the root and its other children keep their own scale.
    body->transform()->SetLocalScale(engine::Vector3::one * kBodyScale);
    auto* animator = body->AddComponent<engine::Animator>();
    animator->SetController(WorkerAnimatorController());
    animator->cullingMode = engine::Animator::CullingMode::CullUpdateTransforms;
    body->AddComponent<AnimationModule>()->_animator = animator;
    auto* renderer = body->AddComponent<engine::SkinnedMeshRenderer>();
    auto* skin = engine::Resources::Load<CharacterSkinData>("WorkerSkin1");
    renderer->SetSharedMesh(skin->Mesh);
    // The order is the mesh's slot order. The skin's material must sit at kOverallSlot, the slot
    // the skinner is given below, or a change of skin would recolour the wrong part.
    renderer->SetSharedMaterials({skin->Material, SkinToneMaterial(), DarkMaterial()});
    BuildPersonSkeleton(*body, *animator, *renderer);
    auto* outline = body->AddComponent<engine::Outline>();
    outline->outlineMaterial = OutlineMaterial();
    outline->SetEnabled(false);  // shown only while held
    auto* skinner = body->AddComponent<CharacterSkinner>();
    skinner->_renderer.SlotIndex = kOverallSlot;
    skinner->_renderer.Renderer = renderer;
    // The same skin the renderer was just given, so the starting look and the skinner's default
    // agree.
    skinner->_defaultSkin = skin;
    skinner->_outline = outline;

    auto* listener =
        engine::GameObject::Create("OnLevelEnded", root.transform())->AddComponent<GameEventListener>();
    listener->gameEvent = Channel(channels::kLevelEnded);
    // The callback keeps a checked reference, not a bare pointer, so a level end that arrives
    // after the receiver has gone does nothing.
    const engine::Ref<FinalReceiver> celebrationRef = celebration;
    listener->response.Add([celebrationRef] {
        if (celebrationRef) celebrationRef->OnLevelComplete();
    });
}

}  // namespace content
