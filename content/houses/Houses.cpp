// The three houses' shapes, colours and reveal directions. Meshes and materials are assets of the run, made
// once: elements of one colour share a material, so each element switches its clip on its own copy.
#include "content/houses/Houses.h"

#include <memory>
#include <string>

#include "construction/ClipBuildingObject.h"
#include "construction/CompleteEffectContainer.h"
#include "construction/CompleteHouseEffector.h"
#include "construction/ConstructableHouse.h"
#include "construction/House.h"
#include "core/FloatArithmeticBalancer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector3;
using Game::Scripts::Runtime::BalanceSystem::FloatArithmeticBalancer;
using Game::Scripts::Runtime::Building::CompleteHouseEffector;
using Game::Scripts::Runtime::Building::ConstructableHouse;
using Game::Scripts::Runtime::Building::House;
using Game::Scripts::Runtime::Building::BuildingObjects::ClipBuildingObject;
using Game::Scripts::Runtime::Building::CompleteEffects::CompleteEffectContainer;
using Reveal = ClipBuildingObject::ProgressType;

enum class Shape { Box, Prism };

struct ElementPlan {
    const char* name;
    Shape shape;
    Vector3 size;
    Vector3 position;  // centre, relative to the house
    const char* material;
    Vector3 direction = Vector3::up;
    Reveal reveal = Reveal::Build;
};

struct Paint {
    const char* name;
    Color color;
};

// Plain, bright colours that read well from the game's high camera.
const Paint kPaints[] = {
    {"Concrete", {0.62f, 0.63f, 0.66f}},   {"Sandstone", {0.91f, 0.78f, 0.55f}},
    {"RoofBrown", {0.45f, 0.27f, 0.18f}},  {"SignYellow", {1.0f, 0.82f, 0.1f}},
    {"CanopyRed", {0.85f, 0.2f, 0.18f}},   {"Cream", {0.97f, 0.94f, 0.84f}},
    {"DoorWood", {0.52f, 0.33f, 0.18f}},   {"RoofRed", {0.78f, 0.22f, 0.16f}},
    {"Brick", {0.55f, 0.24f, 0.2f}},       {"ClinicWhite", {0.96f, 0.97f, 0.98f}},
    {"ClinicBlue", {0.55f, 0.78f, 0.95f}}, {"SlateBlue", {0.42f, 0.5f, 0.6f}},
    {"CrossRed", {0.9f, 0.1f, 0.12f}},
};

engine::Material* PaintNamed(const std::string& name) {
    if (auto* existing = engine::Resources::Load<engine::Material>(name)) return existing;
    for (const Paint& paint : kPaints) {
        if (name != paint.name) continue;
        auto* material = engine::Resources::Create<engine::Material>(name);
        material->SetColor(paint.color);
        return material;
    }
    return nullptr;
}

engine::Mesh* MeshFor(const std::string& house, const ElementPlan& plan) {
    const std::string name = house + "/" + plan.name;
    if (auto* existing = engine::Resources::Load<engine::Mesh>(name)) return existing;
    return engine::Resources::Add(
        name, plan.shape == Shape::Box ? engine::Mesh::Box(plan.size) : engine::Mesh::Prism(plan.size));
}

// Bottom to top; an element's reveal runs along its direction: up for walls and floors, outwards for wings
// and canopies, down for hanging signs.
const ElementPlan kHotel[] = {
    {"Foundation", Shape::Box, {7.0f, 0.4f, 6.0f}, {0.0f, 0.2f, 0.0f}, "Concrete"},
    {"Floor 1", Shape::Box, {6.0f, 2.0f, 5.0f}, {0.0f, 1.4f, 0.0f}, "Sandstone"},
    {"Canopy", Shape::Box, {2.6f, 0.2f, 1.2f}, {0.0f, 2.3f, -3.1f}, "CanopyRed", Vector3::back},
    {"Floor 2", Shape::Box, {6.0f, 2.0f, 5.0f}, {0.0f, 3.4f, 0.0f}, "Sandstone"},
    {"Floor 3", Shape::Box, {6.0f, 2.0f, 5.0f}, {0.0f, 5.4f, 0.0f}, "Sandstone"},
    {"Roof", Shape::Box, {6.4f, 0.4f, 5.4f}, {0.0f, 6.6f, 0.0f}, "RoofBrown"},
    {"Sign", Shape::Box, {3.2f, 0.9f, 0.2f}, {0.0f, 7.25f, -1.5f}, "SignYellow", Vector3::right},
};

const ElementPlan kHouse[] = {
    {"Foundation", Shape::Box, {6.0f, 0.3f, 5.0f}, {0.0f, 0.15f, 0.0f}, "Concrete"},
    {"Ground Walls", Shape::Box, {5.0f, 2.2f, 4.0f}, {0.0f, 1.4f, 0.0f}, "Cream"},
    {"Door", Shape::Box, {1.0f, 1.8f, 0.1f}, {0.0f, 1.2f, -2.05f}, "DoorWood"},
    {"Upper Walls", Shape::Box, {5.0f, 1.6f, 4.0f}, {0.0f, 3.3f, 0.0f}, "Cream"},
    {"Roof", Shape::Prism, {5.8f, 2.0f, 4.6f}, {0.0f, 5.1f, 0.0f}, "RoofRed"},
    {"Chimney", Shape::Box, {0.6f, 1.4f, 0.6f}, {1.5f, 5.6f, 0.8f}, "Brick"},
};

const ElementPlan kHospital[] = {
    {"Foundation", Shape::Box, {10.0f, 0.4f, 6.0f}, {0.0f, 0.2f, 0.0f}, "Concrete"},
    {"Main Floor 1", Shape::Box, {6.0f, 2.4f, 5.0f}, {0.0f, 1.6f, 0.0f}, "ClinicWhite"},
    {"Left Wing", Shape::Box, {2.0f, 2.4f, 4.0f}, {-4.0f, 1.6f, 0.0f}, "ClinicBlue", Vector3::left},
    {"Right Wing", Shape::Box, {2.0f, 2.4f, 4.0f}, {4.0f, 1.6f, 0.0f}, "ClinicBlue", Vector3::right},
    {"Main Floor 2", Shape::Box, {6.0f, 2.4f, 5.0f}, {0.0f, 4.0f, 0.0f}, "ClinicWhite"},
    {"Roof", Shape::Box, {6.4f, 0.4f, 5.4f}, {0.0f, 5.4f, 0.0f}, "SlateBlue"},
    {"Cross", Shape::Box, {1.4f, 1.4f, 0.2f}, {0.0f, 6.3f, -2.0f}, "CrossRed", Vector3::up, Reveal::Remove},
};

template <std::size_t N>
House* CreateHouse(const char* name, const ElementPlan (&elements)[N], float celebrationHeight,
                   const HouseLinks& links, engine::Transform* parent) {
    engine::GameObject* root = engine::GameObject::Create(name, parent, false);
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

    auto* effects = root->AddComponent<CompleteHouseEffector>();
    effects->_completeEffectContainer = engine::Resources::Load<CompleteEffectContainer>("CompleteEffects");
    if (!effects->_completeEffectContainer)
        effects->_completeEffectContainer =
            engine::Resources::Create<CompleteEffectContainer>("CompleteEffects");

    for (const ElementPlan& plan : elements) {
        engine::GameObject* object = engine::GameObject::Create(plan.name, root->transform());
        object->transform()->SetLocalPosition(plan.position);
        object->AddComponent<engine::MeshFilter>()->SetSharedMesh(MeshFor(name, plan));
        object->AddComponent<engine::MeshRenderer>()->SetSharedMaterials({PaintNamed(plan.material)});
        auto* element = object->AddComponent<ClipBuildingObject>();
        element->_progressType = plan.reveal;
        element->_buildingDirection = plan.direction;
        element->OnValidate();
        construction->_buildingObjects.push_back(element);
    }

    // A short burst of confetti over the roof; the house plays it once when its last element completes.
    engine::GameObject* celebration = engine::GameObject::Create("Celebration", root->transform());
    celebration->transform()->SetLocalPosition({0.0f, celebrationHeight, 0.0f});
    auto* particles = celebration->AddComponent<engine::ParticleSystem>();
    particles->main.playOnAwake = false;
    particles->main.loop = false;
    particles->main.duration = 1.5f;
    particles->main.startLifetime = 2.0f;
    particles->emission.rateOverTime = 120.0f;
    construction->_fullCompleteParticle = particles;
    return house;
}

}  // namespace

std::vector<House*> CreateHouses(const HouseLinks& links, engine::Transform* parent) {
    return {CreateHouse("Hotel", kHotel, 8.5f, links, parent),
            CreateHouse("House", kHouse, 7.0f, links, parent),
            CreateHouse("Hospital", kHospital, 7.8f, links, parent)};
}

}  // namespace content
