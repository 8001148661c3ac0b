// The work area of the game scene. The house stands at the origin and the camera looks at it from the
// bench side (negative z): six bench spots in a row in front, six work zones in a ring around the house,
// zone 0 at the front left, where a newcomer finds it first.
#include "content/WorkArea.h"

#include <cstdint>
#include <string>
#include <vector>

#include "construction/WorkZone.h"
#include "construction/WorkZonesController.h"
#include "content/Content.h"
#include "content/GameAssets.h"
#include "core/GameEventListener.h"
#include "core/MeshGizmoDrawer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/nav/NavMeshModifier.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "workers/Interactor.h"
#include "workers/NavMeshBuilder.h"
#include "workers/SpawningArea.h"
#include "workers/SpawningSpot.h"

namespace content {

namespace {

using engine::Vector3;
using Game::Scripts::Runtime::CustomNavMesh::NavMeshBuilder;
using Game::Scripts::Runtime::InteractionSystem::Interactor;
using Game::Scripts::Runtime::Spawning::SpawningSpot;
using Game::Scripts::Runtime::WorkZones::WorkZone;
using Game::Scripts::Runtime::WorkZones::WorkZonesController;
using Game::Scripts::Utils::MeshGizmoDrawer;

// The pointer's press and release, as the editor's input binding hands them to the interactor.
class InteractorPointerBinding : public engine::Behaviour {
public:
    engine::Ref<Interactor> interactor;

    void OnEnable() override {
        token_ = engine::Input::onPointer().Add([this](const engine::PointerEvent& event) {
            if (!interactor) return;
            if (event.phase == engine::PointerPhase::Down) interactor->OnDown();
            if (event.phase == engine::PointerPhase::Up) interactor->OnUp();
        });
    }
    void OnDisable() override { engine::Input::onPointer().Remove(token_); }

private:
    std::uint64_t token_ = 0;
};

// Bench spots 2 units apart, 7 units in front of the house.
constexpr float kBenchZ = -7.0f;
constexpr float kSpotSpacing = 2.0f;
// Zone 0 first, then round the house.
const Vector3 kZonePositions[kWorkZones] = {{-4.5f, 0.0f, -3.0f}, {4.5f, 0.0f, -3.0f}, {-5.0f, 0.0f, 1.5f},
                                            {5.0f, 0.0f, 1.5f},   {-3.0f, 0.0f, 5.0f}, {3.0f, 0.0f, 5.0f}};
// A marker spinning once every 12 s reads as alive without drawing the eye away from the house.
constexpr float kIconRotationSpeed = 30.0f;

engine::Mesh* MeshNamed(const std::string& name, const Vector3& size) {
    if (auto* existing = engine::Resources::Load<engine::Mesh>(name)) return existing;
    return engine::Resources::Add(name, engine::Mesh::Box(size));
}

engine::Material* PaintNamed(const std::string& name, const engine::Color& color) {
    if (auto* existing = engine::Resources::Load<engine::Material>(name)) return existing;
    auto* material = engine::Resources::Create<engine::Material>(name);
    material->SetColor(color);
    return material;
}

engine::MeshRenderer* Flat(engine::GameObject& object, const char* mesh, const Vector3& size,
                           engine::Material* material) {
    object.AddComponent<engine::MeshFilter>()->SetSharedMesh(MeshNamed(mesh, size));
    auto* renderer = object.AddComponent<engine::MeshRenderer>();
    renderer->SetSharedMaterial(material);
    return renderer;
}

GameEventListener* Listen(engine::Transform* parent, const char* channel) {
    auto* listener =
        engine::GameObject::Create(std::string("On") + channel, parent)->AddComponent<GameEventListener>();
    listener->gameEvent = Channel(channel);
    return listener;
}

NavMeshBuilder* BuildNavMeshBuilder() {
    engine::GameObject* object = engine::GameObject::Create("NavMeshBuilder");
    auto* builder = object->AddComponent<NavMeshBuilder>();
    builder->_surfaces = {object->AddComponent<engine::NavMeshSurface>()};
    return builder;
}

WorkZonesController* BuildWorkZones() {
    engine::GameObject* root = engine::GameObject::Create("WorkZones");
    auto* controller = root->AddComponent<WorkZonesController>();
    controller->IconRotationSpeed = kIconRotationSpeed;
    engine::Material* markerPaint = PaintNamed("ZoneMarker", engine::Color::white);
    for (int i = 0; i < kWorkZones; ++i) {
        engine::GameObject* object =
            engine::GameObject::Create("WorkZone" + std::to_string(i), root->transform());
        object->transform()->SetPosition(kZonePositions[i]);
        auto* zone = object->AddComponent<WorkZone>();
        zone->SetVisualOnly(true);  // its frames only spin the marker
        // A low slab to drop on; a dragged worker hangs at the ground, so the slab must reach just above it.
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->size = {2.2f, 0.2f, 2.2f};
        box->center = {0.0f, -0.05f, 0.0f};
        // The marker lies flat, so its own back axis points down and its spin turns it on the floor.
        engine::GameObject* marker = engine::GameObject::Create("Marker", object->transform());
        marker->transform()->SetLocalPosition({0.0f, 0.02f, 0.0f});
        marker->transform()->SetLocalRotation(engine::Quaternion::Euler(90.0f, 0.0f, 0.0f));
        zone->_icon = Flat(*marker, "ZoneMarker", {1.8f, 1.8f, 0.02f}, markerPaint);
        if (DeveloperMode()) marker->AddComponent<MeshGizmoDrawer>()->_color = {1.0f, 0.85f, 0.1f, 1.0f};
        engine::GameObject* modifier = engine::GameObject::Create("NavModifier", object->transform());
        // An open zone's pad is walkable, so a worker standing on it walks off and back onto it.
        modifier->AddComponent<engine::NavMeshModifier>()->size = {2.2f, 0.0f, 2.2f};
        zone->_navMeshModifier = modifier;
        controller->_workZones.push_back(zone);
    }
    return controller;
}

SpawningArea* BuildHiringArea() {
    engine::GameObject* root = engine::GameObject::Create("SpawningArea");
    root->transform()->SetPosition({0.0f, 0.0f, kBenchZ});
    auto* area = root->AddComponent<SpawningArea>();
    area->_workersContainer = RosterModule();
    area->_workerPrefab = WorkerTemplate();
    area->_allAreasEmpty = Channel(channels::kAllAreasEmpty);
    area->_allAreasNotEmpty = Channel(channels::kAllAreasNotEmpty);
    engine::Material* benchPaint = PaintNamed("BenchSpot", {0.36f, 0.4f, 0.46f});
    for (int i = 0; i < kBenchSpots; ++i) {
        engine::GameObject* object =
            engine::GameObject::Create("SpawningSpot" + std::to_string(i), root->transform());
        object->transform()->SetLocalPosition({kSpotSpacing * (static_cast<float>(i) - 2.5f), 0.0f, 0.0f});
        area->_spawningSpots.push_back(object->AddComponent<SpawningSpot>());
        auto* box = object->AddComponent<engine::BoxCollider>();
        box->size = {1.6f, 0.2f, 1.6f};
        box->center = {0.0f, -0.05f, 0.0f};
        engine::GameObject* pad = engine::GameObject::Create("Pad", object->transform());
        pad->transform()->SetLocalPosition({0.0f, -0.05f, 0.0f});
        Flat(*pad, "BenchPad", {1.6f, 0.1f, 1.6f}, benchPaint);
    }
    return area;
}

}  // namespace

void BuildWorkArea(engine::Scene&) {
    // The builder first: the zones' first opening asks it for a rebuild.
    BuildNavMeshBuilder();
    WorkZonesController* zones = BuildWorkZones();
    SpawningArea* area = BuildHiringArea();
    const engine::Ref<WorkZonesController> zonesRef = zones;
    const engine::Ref<SpawningArea> areaRef = area;

    engine::GameObject* interactorObject = engine::GameObject::Create("Interactor");
    auto* interactor = interactorObject->AddComponent<Interactor>();
    interactor->_raycastRadius = 0.1f;
    interactorObject->AddComponent<InteractorPointerBinding>()->interactor = interactor;

    engine::GameObject* listeners = engine::GameObject::Create("WorkAreaListeners");
    Listen(listeners->transform(), channels::kHireButtonTap)->response.Add([areaRef] {
        if (areaRef) areaRef->HireWorker();
    });
    Listen(listeners->transform(), channels::kTryUpdateBackstage)->response.Add([areaRef] {
        if (!areaRef) return;
        areaRef->UpdateBackstage();
        areaRef->CheckForEmptySlots();
    });
    Listen(listeners->transform(), channels::kSpotButtonTap)->response.Add([zonesRef] {
        if (zonesRef) zonesRef->ShowZones();
    });
    Listen(listeners->transform(), channels::kLevelEnded)->response.Add([zonesRef] {
        if (zonesRef) zonesRef->DeactAfterEnd();
    });
}

}  // namespace content
