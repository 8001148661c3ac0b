// The house stands at the origin and the camera looks at it from the bench side (negative z). The yard
// reaches past the work zones and the piles; the piles stand at the sides behind the zones, so a worker
// from a front zone walks round the house to fetch its load.
#include "content/site/Yard.h"

#include <string>

#include "construction/ResourcesContainer.h"
#include "content/GameAssets.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Template.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/pool/Pool.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "workers/WorkingItem.h"

namespace content {

namespace {

using engine::Color;
using engine::Vector3;
using Game::Scripts::Runtime::CharacterSystem::Equipment::WorkingItem;
using Game::Scripts::Runtime::WorkZones::ResourcesContainer;
using ResourceType = ResourcesContainer::ResourceType;

// Lays out the navigation areas of the yard and builds two resource piles from plain boxes.
// BuildYard places the areas, then calls BuildPile for sand and for pipes, handing over the
// template of the carried tool and a function that shapes the visible heap. Materials, box meshes
// and templates are looked up by name in engine::Resources before they are made, so a name has to
// stand for one content. A pile is assembled inactive and switched on once its container, take
// point, effect and obstacle are in place.
const Color kSand{0.93f, 0.78f, 0.45f};
const Color kPipe{0.45f, 0.58f, 0.68f};

// The colour counts only when the name is new: a later call with the same name and another colour
// gets the first material back unchanged. PipeShape and PipeStack both ask for "Pipe" and so share
// one material.
engine::Material* PaintNamed(const std::string& name, const Color& color) {
    if (auto* existing = engine::Resources::Load<engine::Material>(name)) return existing;
    auto* material = engine::Resources::Create<engine::Material>(name);
    material->SetColor(color);
    return material;
}

// A box of its own size and paint, as a child placed at `at`.
engine::GameObject* Block(engine::Transform* parent, const std::string& name, const Vector3& at,
                          const Vector3& size, engine::Material* paint) {
    engine::GameObject* object = engine::GameObject::Create(name, parent);
    object->transform()->SetLocalPosition(at);
    const std::string meshName =
        "Box " + std::to_string(size.x) + "x" + std::to_string(size.y) + "x" + std::to_string(size.z);
    auto* mesh = engine::Resources::Load<engine::Mesh>(meshName);
    if (!mesh) mesh = engine::Resources::Add(meshName, engine::Mesh::Box(size));
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(paint);
    return object;
}

// Makes an unparented object that carries a navigation box and nothing to draw. The centre of the
// box is left at its default, so the position alone places it.
void Area(const std::string& name, int area, const Vector3& position, const Vector3& size) {
    engine::GameObject* object = engine::GameObject::Create(name);
    object->transform()->SetPosition(position);
    auto* box = object->AddComponent<engine::NavMeshModifier>();
    box->area = area;
    box->size = size;
}

// Hands a pooled effect back once it has played out.
class ReturnWhenStopped : public engine::Behaviour, public engine::ParticleSystem::IStopListener {
public:
    // Works together with the Callback stop action that DropPuffTemplate sets on the particle
    // system of the same object.
    void OnParticleSystemStopped() override { engine::Pool::Despawn(gameObject()); }
};

engine::ParticleSystem* Burst(engine::GameObject& object, const Color& color, int count, float speed) {
    auto* particles = object.AddComponent<engine::ParticleSystem>();
    particles->main.loop = false;
    particles->main.duration = 0.15f;
    particles->main.startLifetime = 0.45f;
    particles->main.startSpeed = speed;
    particles->main.startSize = 0.22f;
    particles->main.startColor = color;
    // Spreads the count over the 0.15 s duration set above, so one run emits about that many: 10 /
    // 0.15 is roughly 66.7 per second, which gives 10 in 0.15 s. The two 0.15 values must change
    // together.
    particles->emission.rateOverTime = static_cast<float>(count) / 0.15f;
    return particles;
}

const engine::Template* DropPuffTemplate() {
    if (auto* existing = engine::Resources::Load<engine::Template>("DropPuff")) return existing;
    return engine::Resources::Create<engine::Template>("DropPuff", "DropPuff", [](engine::GameObject& root) {
        Burst(root, {0.96f, 0.93f, 0.86f}, 10, 2.5f)->main.stopAction =
            engine::ParticleSystem::StopAction::Callback;
        root.AddComponent<ReturnWhenStopped>();
    });
}

// A carried tool: held in the right hand, in front of the body, puffing where it is set down.
const engine::Template* CarriedTemplate(const std::string& name, void (*shape)(engine::Transform*)) {
    if (auto* existing = engine::Resources::Load<engine::Template>(name)) return existing;
    const engine::Template* puff = DropPuffTemplate();
    // The puff and the shape function are captured by value because the builder can run after this
    // call has returned. The tool's own root serves as the particle point.
    return engine::Resources::Create<engine::Template>(name, name, [puff, shape](engine::GameObject& root) {
        auto* item = root.AddComponent<WorkingItem>();
        item->_hasParentBone = true;
        item->_parentBodyPart = engine::HumanBodyBones::RightHand;
        item->_particlePrefab = puff;
        item->_particlePoint = root.transform();
        shape(root.transform());
    });
}

void SackShape(engine::Transform* root) {
    // Big enough to read on a phone held upright, small enough to leave the worker in view.
    Block(root, "Sack", {-0.3f, 0.05f, 0.32f}, {0.62f, 0.5f, 0.46f},
          PaintNamed("SandSack", {0.86f, 0.58f, 0.26f}));
    Block(root, "Tie", {-0.3f, 0.33f, 0.32f}, {0.2f, 0.08f, 0.2f},
          PaintNamed("SackTie", {0.55f, 0.33f, 0.15f}));
}

void PipeShape(engine::Transform* root) {
    Block(root, "Pipe", {-0.3f, 0.1f, 0.28f}, {0.3f, 0.3f, 1.8f}, PaintNamed("Pipe", kPipe));
    Block(root, "Rim", {-0.3f, 0.1f, 1.15f}, {0.36f, 0.36f, 0.08f},
          PaintNamed("PipeRim", {0.32f, 0.42f, 0.5f}));
}

// A pile: closed until a worker first needs it, an obstacle to walkers either way.
void BuildPile(const std::string& name, ResourceType type, const Vector3& position, const Vector3& takeAt,
               const Vector3& footprint, const engine::Template* tool, void (*shape)(engine::Transform*),
               const Color& dust) {
    engine::GameObject* root = engine::GameObject::Create(name, nullptr, false);
    root->transform()->SetPosition(position);
    auto* container = root->AddComponent<ResourcesContainer>();
    container->_type = type;
    container->_equipObject = tool;
    engine::GameObject* take = engine::GameObject::Create("TakePoint", root->transform());
    take->transform()->SetLocalPosition(takeAt);
    container->_takePoint = take->transform();

    engine::GameObject* floor =
        Block(root->transform(), "Floor", {0.0f, 0.01f, 0.0f},
              {footprint.x + 0.4f, 0.02f, footprint.z + 0.2f}, PaintNamed("PileFloor", {0.72f, 0.64f, 0.5f}));
    floor->SetActive(false);
    container->_floor = floor->transform();
    engine::GameObject* visual = engine::GameObject::Create("Pile", root->transform());
    shape(visual->transform());
    visual->SetActive(false);
    container->_visual = visual->transform();

    engine::GameObject* dustObject = engine::GameObject::Create("TakeDust", root->transform());
    dustObject->transform()->SetLocalPosition({0.0f, 0.9f, 0.0f});
    engine::ParticleSystem* burst = Burst(*dustObject, dust, 14, 3.0f);
    burst->main.playOnAwake = false;
    container->_takeParticle = burst;

    auto* obstacle = root->AddComponent<engine::NavMeshModifier>();
    obstacle->area = engine::NavMeshModifier::kNotWalkable;
    obstacle->center = {0.0f, 0.75f, 0.0f};
    obstacle->size = footprint;
    root->SetActive(true);
}

// Lumps turned every which way, so the heap reads as poured sand rather than as steps; a filled sack
// leans on it.
void SandHeap(engine::Transform* pile) {
    engine::Material* sand = PaintNamed("Sand", kSand);
    const auto lump = [&](const char* name, const Vector3& at, const Vector3& size, float turn) {
        Block(pile, name, at, size, sand)->transform()->SetLocalEulerAngles({0.0f, turn, 0.0f});
    };
    lump("Base", {0.0f, 0.2f, 0.0f}, {2.0f, 0.4f, 1.7f}, 12.0f);
    lump("LumpLeft", {-0.3f, 0.55f, 0.1f}, {1.1f, 0.45f, 1.0f}, 40.0f);
    lump("LumpRight", {0.35f, 0.5f, -0.15f}, {0.95f, 0.4f, 0.9f}, -25.0f);
    lump("Top", {0.0f, 0.88f, 0.0f}, {0.6f, 0.3f, 0.55f}, 60.0f);
    Block(pile, "Sack", {0.85f, 0.3f, -0.7f}, {0.6f, 0.6f, 0.45f},
          PaintNamed("SandSack", {0.86f, 0.58f, 0.26f}))
        ->transform()
        ->SetLocalEulerAngles({0.0f, -30.0f, 8.0f});
}

void PipeStack(engine::Transform* pile) {
    engine::Material* pipe = PaintNamed("Pipe", kPipe);
    engine::Material* rack = PaintNamed("PipeRack", {0.5f, 0.33f, 0.2f});
    Block(pile, "RackLeft", {-0.9f, 0.1f, 0.0f}, {0.25f, 0.2f, 2.2f}, rack);
    Block(pile, "RackRight", {0.9f, 0.1f, 0.0f}, {0.25f, 0.2f, 2.2f}, rack);
    for (int row = 0; row < 3; ++row) {
        for (int i = 0; i < 4 - row; ++i) {
            // Centres each row of 4 - row pipes at a pitch of 0.5. Row 0 gives -0.75, -0.25, 0.25
            // and 0.75, and row 1 gives -0.5, 0 and 0.5, so the pipes of one row lie over the gaps
            // of the row beneath.
            const float x = (static_cast<float>(i) - 0.5f * static_cast<float>(3 - row)) * 0.5f;
            Block(pile, "Pipe" + std::to_string(row) + std::to_string(i),
                  {x, 0.38f + 0.42f * static_cast<float>(row), 0.0f}, {0.4f, 0.4f, 2.4f}, pipe);
        }
    }
}

}  // namespace

const engine::Template* SandSackTemplate() { return CarriedTemplate("SandSack", SackShape); }
const engine::Template* PipeTemplate() { return CarriedTemplate("PipeCarried", PipeShape); }

void BuildYard() {
    // The ground the crew walks on, and what it walks round.
    // From just behind the bench to just behind the piles: a rebuild costs in proportion to the area.
    Area("WalkableYard", engine::NavMeshModifier::kWalkable, {0.0f, 0.0f, 1.5f}, {18.0f, 0.0f, 15.0f});
    Area("HouseLot", engine::NavMeshModifier::kNotWalkable, {0.0f, 1.0f, 0.0f}, {7.0f, 2.0f, 6.0f});
    Area("BenchRow", engine::NavMeshModifier::kNotWalkable, {0.0f, 0.5f, -7.0f}, {12.4f, 1.0f, 2.0f});

    // The sand stands in front of the booth, between it and the left zones, where both a portrait and a
    // landscape camera see it; the pipes at the back right.
    BuildPile("SandPile", ResourceType::SandZone, {-6.3f, 0.0f, 3.7f}, {1.6f, 0.0f, 0.0f}, {2.2f, 1.5f, 2.0f},
              SandSackTemplate(), SandHeap, kSand);
    BuildPile("PipePile", ResourceType::PipesZone, {7.0f, 0.0f, 6.8f}, {-1.7f, 0.0f, -1.6f},
              {2.6f, 1.5f, 2.4f}, PipeTemplate(), PipeStack, {0.8f, 0.8f, 0.8f});
}

}  // namespace content
