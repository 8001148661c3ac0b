// The drips fall from the worker's head; the standing puddle is a disc whose scale shape shrinks it to a
// spot at rest and whose form shapes spread it into one of three blots at full boost; the trailing puddle's
// stretch shape draws its back half out behind a walking worker.
#include "content/templates/WorkerEffects.h"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "interface/WorkerCanvas.h"
#include "workers/PuddleDeformTrail.h"
#include "workers/WorkerTapAdjustmentVisualizer.h"

namespace content {

namespace {

using engine::Vector3;
using Game::Scripts::Runtime::PuddleDeformTrail;
using Game::Scripts::Runtime::CharacterSystem::WorkerTapAdjustmentVisualizer;

constexpr int kRim = 24;           // vertices round a puddle's edge
constexpr float kLift = 0.03f;     // above the ground, so the puddle never flickers into it
constexpr int kPuddleForms = 3;    // form shapes after the scale shape
constexpr float kTailBone = 0.5f;  // spacing of the trailing puddle's bones
constexpr int kTailBones = 3;

const engine::Color kWater{0.36f, 0.68f, 1.0f, 0.72f};
const engine::Color kDrop{0.3f, 0.62f, 1.0f, 1.0f};

// A flat disc facing up: the centre, then the rim.
std::unique_ptr<engine::Mesh> Disc(const std::string& name, float radius) {
    auto mesh = std::make_unique<engine::Mesh>(name);
    std::vector<Vector3> vertices{{0, kLift, 0}};
    std::vector<int> triangles;
    for (int i = 0; i < kRim; ++i) {
        const float a = 2.0f * engine::Mathf::PI * float(i) / float(kRim);
        vertices.push_back({radius * std::sin(a), kLift, radius * std::cos(a)});
        // Wound so the face looks up.
        triangles.insert(triangles.end(), {0, 1 + i, 1 + (i + 1) % kRim});
    }
    mesh->SetVertices(std::move(vertices));
    mesh->SetTriangles(std::move(triangles));
    mesh->SetNormals(std::vector<Vector3>(kRim + 1, Vector3::up));
    return mesh;
}

engine::Mesh* StandingPuddleMesh() {
    if (auto* existing = engine::Resources::Load<engine::Mesh>("WorkerPuddle")) return existing;
    auto mesh = Disc("WorkerPuddle", 0.95f);
    const std::vector<Vector3>& rest = mesh->vertices();
    std::vector<Vector3> shrink;
    for (const Vector3& v : rest) shrink.push_back({-0.85f * v.x, 0, -0.85f * v.z});
    mesh->AddBlendShape("Scale", std::move(shrink));
    for (int form = 0; form < kPuddleForms; ++form) {
        // Lobes of different counts and turns, so neighbours' puddles do not look stamped.
        std::vector<Vector3> blot;
        for (std::size_t i = 0; i < rest.size(); ++i) {
            const float a = std::atan2(rest[i].x, rest[i].z);
            const float wave = 0.22f * std::sin(float(form + 3) * a + 1.3f * float(form));
            blot.push_back(i == 0 ? Vector3::zero : Vector3(rest[i].x * wave, 0, rest[i].z * wave));
        }
        mesh->AddBlendShape("Form" + std::to_string(form), std::move(blot));
    }
    return engine::Resources::Add("WorkerPuddle", std::move(mesh));
}

engine::Mesh* TrailingPuddleMesh() {
    if (auto* existing = engine::Resources::Load<engine::Mesh>("WorkerPuddleTrail")) return existing;
    auto mesh = Disc("WorkerPuddleTrail", 0.8f);
    std::vector<Vector3> stretch;
    for (const Vector3& v : mesh->vertices()) stretch.push_back({0, 0, v.z < 0.0f ? 2.2f * v.z : 0.0f});
    mesh->AddBlendShape("Stretch", std::move(stretch));
    return engine::Resources::Add("WorkerPuddleTrail", std::move(mesh));
}

engine::Material* WaterMaterial() {
    if (auto* existing = engine::Resources::Load<engine::Material>("WorkerPuddle")) return existing;
    auto* material = engine::Resources::Create<engine::Material>("WorkerPuddle");
    material->SetColor(kWater);
    return material;
}

}  // namespace

void AddWorkerEffects(engine::GameObject& root, engine::GameObject& label) {
    auto* canvas = label.AddComponent<WorkerCanvas>();
    canvas->FollowPos = root.transform();
    canvas->SetVisualOnly(true);

    auto* visuals = root.AddComponent<WorkerTapAdjustmentVisualizer>();
    visuals->SetVisualOnly(true);
    // From the brow, in front of the body where the camera sees them fall, in a narrow cone.
    engine::GameObject* drips = engine::GameObject::Create("Drips", root.transform());
    drips->transform()->SetLocalPosition({0.3f, 1.3f, -0.5f});
    drips->transform()->SetLocalEulerAngles({180.0f, 0.0f, 0.0f});
    auto* particles = drips->AddComponent<engine::ParticleSystem>();
    particles->main.startLifetime = 0.55f;
    particles->main.startSpeed = 2.4f;
    particles->main.startSize = 0.22f;
    particles->main.startColor = kDrop;
    particles->main.maxParticles = 64;
    particles->SetVisualOnly(true);  // plays for the worker's life; nothing waits for it to stop
    visuals->_dripParticle = particles;

    engine::GameObject* puddle = engine::GameObject::Create("Puddle", root.transform());
    auto* standing = puddle->AddComponent<engine::SkinnedMeshRenderer>();
    standing->SetSharedMesh(StandingPuddleMesh());
    standing->SetSharedMaterial(WaterMaterial());
    visuals->_puddle = standing;
    visuals->_puddleScaleBlendShape = 0;
    for (int form = 1; form <= kPuddleForms; ++form) visuals->_puddleTypesBlendShape.push_back(form);

    engine::GameObject* trailObject = engine::GameObject::Create("PuddleTrail", root.transform());
    auto* trailing = trailObject->AddComponent<engine::SkinnedMeshRenderer>();
    trailing->SetSharedMesh(TrailingPuddleMesh());
    trailing->SetSharedMaterial(WaterMaterial());
    auto* trail = trailObject->AddComponent<PuddleDeformTrail>();
    trail->SetVisualOnly(true);
    trail->_renderer = trailing;
    trail->_bones.push_back(trailObject->transform());
    // The tail hangs off the worker, not the puddle, so the puddle's boost scale leaves its rest length be.
    for (int i = 1; i <= kTailBones; ++i) {
        engine::GameObject* bone =
            engine::GameObject::Create("TailBone" + std::to_string(i), root.transform());
        bone->transform()->SetLocalPosition({0.0f, 0.0f, -kTailBone * float(i)});
        trail->_bones.push_back(bone->transform());
        trailing->bones.push_back(bone->transform());
    }
    visuals->_puddleWithTrail = trail;
}

}  // namespace content
