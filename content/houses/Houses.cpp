// The houses as game objects: each element its own object at the house's origin with one mesh drawn from
// the plan, so the completion effects' scale swells the built part of the house as one; a soft shadow on
// the ground beneath, confetti over the roof, and the completion effects every house plays.
#include "content/houses/Houses.h"

#include <memory>
#include <string>

#include "construction/ClipBuildingObject.h"
#include "construction/CompleteEffectContainer.h"
#include "construction/CompleteHouseEffector.h"
#include "construction/CompletePosition.h"
#include "construction/CompleteScaler.h"
#include "construction/ConstructableHouse.h"
#include "construction/House.h"
#include "construction/Shiner.h"
#include "content/Palette.h"
#include "content/houses/HousePlans.h"
#include "core/FloatArithmeticBalancer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {

namespace {

std::vector<engine::Ref<Game::Scripts::Runtime::Building::BuildingObjects::BuildingObject>> g_elements;

using engine::Color;
using engine::Vector3;
using Game::Scripts::Runtime::BalanceSystem::FloatArithmeticBalancer;
using Game::Scripts::Runtime::Building::CompleteHouseEffector;
using Game::Scripts::Runtime::Building::ConstructableHouse;
using Game::Scripts::Runtime::Building::House;
using Game::Scripts::Runtime::Building::BuildingObjects::ClipBuildingObject;
using namespace Game::Scripts::Runtime::Building::CompleteEffects;

engine::Material* MaterialNamed(const char* name, const std::function<void(engine::Material&)>& make) {
    if (auto* existing = engine::Resources::Load<engine::Material>(name)) return existing;
    auto* material = engine::Resources::Create<engine::Material>(name);
    make(*material);
    return material;
}

// The elements carry their colours in their vertices; one matte and one glossy material serve them all.
engine::Material* Paint() {
    return MaterialNamed("HousePaint", [](engine::Material&) {});
}
engine::Material* Glass() {
    return MaterialNamed("HouseGlass", [](engine::Material& m) { m.SetFloat("_Gloss", 0.7f); });
}

// The completion effects every house plays: the built part hops and swells a little and settles back
// (curves that return to 0, so nothing drifts over a level), while a band of light sweeps up across it.
CompleteEffectContainer* Effects() {
    if (auto* existing = engine::Resources::Load<CompleteEffectContainer>("CompleteEffects")) return existing;
    auto* container = engine::Resources::Create<CompleteEffectContainer>("CompleteEffects");
    const engine::AnimationCurve pop({{0, 0, 0, 6}, {0.3f, 1, 0, 0}, {1, 0, -0.5f, 0}});

    auto shift = std::make_unique<CompletePosition>();
    shift->_duration = 0.45f;
    shift->_isUseCurve = true;
    shift->_easeCurve = pop;
    shift->_shiftposition = {0, 0.22f, 0};
    container->Effects.push_back(std::move(shift));

    auto scale = std::make_unique<CompleteScaler>();
    scale->_duration = 0.45f;
    scale->_isUseCurve = true;
    scale->_easeCurve = pop;
    scale->_endScale = {1.05f, 1.05f, 1.05f};
    container->Effects.push_back(std::move(scale));

    auto shine = std::make_unique<Shiner>();
    shine->_duration = 0.9f;
    shine->_ease = engine::Ease::InOutSine;
    // Up and to the right across the front the crew's camera sees, rather than into the depth.
    shine->_direction = {1.0f, 0.9f, 0.0f};
    shine->_refMaterial = MaterialNamed("Shine", [](engine::Material& m) {
        m.SetShader("Shine");
        m.SetColor("_ShineColor", {1.0f, 0.92f, 0.70f, 0.5f});
        m.SetFloat("_ShineWidth", 1.4f);
    });
    container->Effects.push_back(std::move(shine));
    return container;
}

// A dark soft patch under the house, a little toward where the sun throws the shadow.
void AddShadow(engine::GameObject* root, const houses::HousePlan& plan) {
    engine::GameObject* shadow = engine::GameObject::Create("Shadow", root->transform());
    shadow->transform()->SetLocalPosition({0.25f, -0.035f, 0.3f});
    const std::string name = std::string(plan.name) + "/Shadow";
    engine::Mesh* mesh = engine::Resources::Load<engine::Mesh>(name);
    if (!mesh)
        mesh = engine::Resources::Add(
            name,
            engine::MeshBuilder::SoftPatch({plan.footprint.x + 0.6f, plan.footprint.z + 0.6f}, 1.6f, name));
    shadow->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    shadow->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(
        MaterialNamed("ContactShadow", [](engine::Material& m) {
            m.SetShader("Blob");
            m.SetColor({0.10f, 0.16f, 0.08f, 0.42f});
        }));
}

House* CreateHouse(const houses::HousePlan& plan, const HouseLinks& links, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(plan.name, parent, false);
    const engine::Quaternion facing = engine::Quaternion::Euler(0, plan.yawDegrees, 0);
    root->transform()->SetLocalRotation(facing);
    auto* house = root->AddComponent<House>();

    auto* construction = root->AddComponent<ConstructableHouse>();
    construction->_houseObserver = links.houseObserver;
    construction->_isBalancerHp = true;
    construction->_houseLevelBalance = engine::Resources::Load<FloatArithmeticBalancer>("HouseHitPoints");
    // Early elements cheaper, so the first one lands soon after the crew starts; ending at 1 keeps the
    // elements' hit points adding up to the house total, so the progress bar fills exactly on the last one.
    construction->_hpDistribution = engine::AnimationCurve::Linear(0.0f, 0.6f, 1.0f, 1.0f);
    construction->_houseElementCompleted = links.houseElementCompleted;
    construction->_onLevelEnded = links.levelEnded;
    construction->_onLoadNextLevel = links.loadNextLevel;
    root->AddComponent<CompleteHouseEffector>()->_completeEffectContainer = Effects();

    AddShadow(root, plan);
    for (const houses::ElementPlan& element : plan.elements) {
        engine::GameObject* object = engine::GameObject::Create(element.name, root->transform());
        const std::string meshName = std::string(plan.name) + "/" + element.name;
        engine::Mesh* mesh = engine::Resources::Load<engine::Mesh>(meshName);
        if (!mesh) {
            engine::MeshBuilder builder;
            houses::Kit kit(builder);
            element.shape(kit);
            mesh = engine::Resources::Add(meshName, builder.BakeOcclusion(0).Finish(meshName));
        }
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({element.glass ? Glass() : Paint()});
        auto* clip = object->AddComponent<ClipBuildingObject>();
        clip->_progressType = element.reveal;
        // The plan says which way in the house's own frame; the plane runs in the world's.
        clip->_buildingDirection = facing * element.direction;
        clip->OnValidate();
        construction->_buildingObjects.push_back(clip);
        g_elements.emplace_back(clip);
    }

    // A short burst of confetti over the roof; the house plays it once when its last element completes.
    engine::GameObject* celebration = engine::GameObject::Create("Celebration", root->transform());
    celebration->transform()->SetLocalPosition({0.0f, plan.footprint.y, 0.0f});
    auto* particles = celebration->AddComponent<engine::ParticleSystem>();
    particles->main.playOnAwake = false;
    particles->main.loop = false;
    particles->main.duration = 1.5f;
    particles->main.startLifetime = 2.0f;
    particles->emission.rateOverTime = 120.0f;
    particles->main.startSpeed = 6.0f;
    particles->main.startSize = 0.32f;
    particles->main.startColors = ConfettiColors();
    construction->_fullCompleteParticle = particles;
    return house;
}

}  // namespace

std::vector<House*> CreateHouses(const HouseLinks& links, engine::Transform* parent) {
    g_elements.clear();
    std::vector<House*> built = {CreateHouse(houses::HotelPlan(), links, parent),
                                 CreateHouse(houses::HomePlan(), links, parent),
                                 CreateHouse(houses::HospitalPlan(), links, parent)};
    PickGamePalette();  // the palette's paint and glass, now that the houses' materials exist
    return built;
}

const std::vector<engine::Ref<Game::Scripts::Runtime::Building::BuildingObjects::BuildingObject>>&
HouseElements() {
    return g_elements;
}

}  // namespace content
