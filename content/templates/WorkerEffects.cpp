// The drips fall from the worker's head; the standing puddle is a disc whose scale shape shrinks it to a
// spot at rest and whose form shapes spread it into one of three blots at full boost; the trailing puddle's
// stretch shape draws its back half out behind a walking worker.
#include "content/templates/WorkerEffects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "construction/DirectedBuildingObject.h"
#include "content/houses/Houses.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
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

using Game::Scripts::Runtime::Building::BuildingObjects::DirectedBuildingObject;

// What of the active house stands so far, as boxes: an element counts from where its reveal starts up to
// the share of it built. Made once a shown frame, for all the labels of that frame.
struct StandingHouse {
    static constexpr float kEdge = 0.8f;
    std::int64_t frame = -1;
    engine::Bounds all;
    std::vector<engine::Bounds> parts;

    const StandingHouse& Now() {
        if (frame == engine::Time::frameCount()) return *this;
        frame = engine::Time::frameCount();
        parts.clear();
        for (const auto& element : HouseElements()) {
            if (!element || !element->gameObject()->activeInHierarchy()) continue;
            const auto* directed = dynamic_cast<const DirectedBuildingObject*>(element.get());
            if (directed && directed->_progressType != DirectedBuildingObject::ProgressType::Build) continue;
            const float built = element->Progress();
            const auto* renderer = element->GetComponent<engine::Renderer>();
            if (!renderer || !(built > 0.0f)) continue;
            engine::Bounds box = renderer->bounds();
            // Boxes are a little larger than the walls they hold (frames stand proud, corners are open), and
            // a worker at a wall's edge still shows half its body: only the box's core hides.
            box.extents.x = std::max(0.0f, box.extents.x - kEdge);
            box.extents.z = std::max(0.0f, box.extents.z - kEdge);
            if (built < 1.0f) {
                // Only the share built so far stands, counted from where the reveal starts: the floor for
                // most, a side for elements revealed sideways.
                const engine::Vector3 way = directed ? directed->_buildingDirection : engine::Vector3::up;
                engine::Vector3 low = box.min(), high = box.max();
                const auto cut = [built](float& from, float& to, float along) {
                    const float share = (to - from) * built;
                    if (along >= 0.0f)
                        to = from + share;
                    else
                        from = to - share;
                };
                const float ax = std::fabs(way.x), ay = std::fabs(way.y), az = std::fabs(way.z);
                if (ay >= ax && ay >= az)
                    cut(low.y, high.y, way.y);
                else if (ax >= az)
                    cut(low.x, high.x, way.x);
                else
                    cut(low.z, high.z, way.z);
                box.SetMinMax(low, high);
            }
            if (parts.empty())
                all = box;
            else
                all.Encapsulate(box);
            parts.push_back(box);
        }
        return *this;
    }

    // Whether the segment from `from` to `to` passes through the box (slabs, one axis at a time).
    static bool Crosses(const engine::Bounds& box, const engine::Vector3& from, const engine::Vector3& to) {
        float enter = 0.0f, leave = 1.0f;
        const float start[3] = {from.x, from.y, from.z};
        const float delta[3] = {to.x - from.x, to.y - from.y, to.z - from.z};
        const engine::Vector3 lo = box.min(), hi = box.max();
        const float low[3] = {lo.x, lo.y, lo.z};
        const float high[3] = {hi.x, hi.y, hi.z};
        for (int axis = 0; axis < 3; ++axis) {
            if (std::abs(delta[axis]) < 1e-6f) {
                if (start[axis] < low[axis] || start[axis] > high[axis]) return false;
                continue;
            }
            float t0 = (low[axis] - start[axis]) / delta[axis];
            float t1 = (high[axis] - start[axis]) / delta[axis];
            if (t0 > t1) std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave) return false;
        }
        return true;
    }

    bool Hides(const engine::Vector3& eye, const engine::Vector3& point) const {
        if (parts.empty() || !Crosses(all, eye, point)) return false;
        for (const engine::Bounds& part : parts)
            if (Crosses(part, eye, point)) return true;
        return false;
    }
};

StandingHouse g_standing;

// A worker the house hides keeps its number out of sight too: the label, drawn over the scene, would
// otherwise float on the walls naming someone nobody can see. It fades rather than blinks.
class LabelBehindHouse : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> worker;
    engine::ui::Text* text = nullptr;
    engine::ui::Image* backing = nullptr;
    float backingAlpha = 1.0f;

protected:
    void Update() override {
        const engine::Camera* camera = engine::Camera::main();
        if (!camera || !worker || !text) return;
        // The chest and the head: a worker half behind a wall still shows its number.
        const engine::Vector3 eye = camera->transform()->position();
        const engine::Vector3 feet = worker->position();
        const StandingHouse& house = g_standing.Now();
        const bool hidden = house.Hides(eye, feet + engine::Vector3{0.0f, 1.0f, 0.0f}) &&
                            house.Hides(eye, feet + engine::Vector3{0.0f, 1.9f, 0.0f});
        const float target = hidden ? 0.0f : 1.0f;
        if (alpha_ == target) return;
        alpha_ = engine::Mathf::MoveTowards(alpha_, target, kFadePerSecond * engine::Time::deltaTime());
        text->color.a = alpha_;
        if (backing) backing->color.a = backingAlpha * alpha_;
    }

private:
    static constexpr float kFadePerSecond = 6.0f;
    float alpha_ = 1.0f;
};

void AddWorkerEffects(engine::GameObject& root, engine::GameObject& label) {
    auto* canvas = label.AddComponent<WorkerCanvas>();
    canvas->FollowPos = root.transform();
    canvas->SetVisualOnly(true);
    auto* behind = label.AddComponent<LabelBehindHouse>();
    behind->worker = root.transform();
    behind->text = label.GetComponent<engine::ui::Text>();
    behind->backing = label.GetComponent<engine::ui::Image>();
    if (behind->backing) behind->backingAlpha = behind->backing->color.a;
    behind->SetVisualOnly(true);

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
