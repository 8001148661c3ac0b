// The game scenes "Play" and "Creo" as the editor laid them out: the main camera over the building site, the
// ground, the three houses of the cycle with the level system that shows the current one, the tap boost fed
// by taps on the game view, the work area (bench, zones, interactor), and the listeners of the level's
// channels. Both scenes are the same; the creative mode is the start-up component's.
#include <string>
#include <vector>

#include "construction/House.h"
#include "content/Content.h"
#include "content/GameAssets.h"
#include "content/SiteProps.h"
#include "content/TapBoost.h"
#include "content/Tutorial.h"
#include "content/WorkArea.h"
#include "content/houses/Houses.h"
#include "content/site/Yard.h"
#include "core/BuildingObserver.h"
#include "core/GameEventListener.h"
#include "core/LevelSystem.h"
#include "core/TutorialObserver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/EventSystem.h"
#include "sdk/AnalyticsManager.h"
#include "workers/TapAdjustment.h"
#include "workers/TapSource.h"

namespace content {

namespace {

using engine::Vector3;
using Game::Scripts::Runtime::Integrations::AnalyticsManager;
using Game::Scripts::Runtime::Integrations::IntegrationInstance;

GameEventListener* Listen(engine::Transform* parent, const char* channel) {
    auto* listener =
        engine::GameObject::Create(std::string("On") + channel, parent)->AddComponent<GameEventListener>();
    listener->gameEvent = Channel(channel);
    return listener;
}

void BuildCamera() {
    engine::GameObject* object = engine::GameObject::Create("Main Camera");
    object->tag = "MainCamera";
    // High behind the bench, looking down over it at the house, so bench, zones and house all fit a
    // portrait screen.
    const Vector3 position{0.0f, 17.0f, -22.0f};
    const Vector3 lookAt{0.0f, 2.0f, -1.0f};
    object->transform()->SetPosition(position);
    object->transform()->SetRotation(engine::Quaternion::LookRotation(lookAt - position));
    object->AddComponent<engine::Camera>()->fieldOfView = 50.0f;
}

void BuildGround() {
    engine::GameObject* object = engine::GameObject::Create("Ground");
    object->transform()->SetPosition({0.0f, -0.15f, -1.0f});
    engine::Mesh* mesh = engine::Resources::Load<engine::Mesh>("Ground");
    if (!mesh) mesh = engine::Resources::Add("Ground", engine::Mesh::Box({30.0f, 0.2f, 30.0f}));
    engine::Material* paint = engine::Resources::Load<engine::Material>("Ground");
    if (!paint) {
        paint = engine::Resources::Create<engine::Material>("Ground");
        paint->SetColor({0.55f, 0.7f, 0.45f});
    }
    object->AddComponent<engine::MeshFilter>()->SetSharedMesh(mesh);
    object->AddComponent<engine::MeshRenderer>()->SetSharedMaterial(paint);
}

LevelSystem* BuildLevel() {
    HouseLinks links;
    links.houseObserver = HouseProgressModule();
    links.houseElementCompleted = Channel(channels::kHouseElementCompleted);
    links.levelEnded = Channel(channels::kLevelEnded);
    links.loadNextLevel = Channel(channels::kLoadNextLevel);
    engine::GameObject* houses = engine::GameObject::Create("Houses");
    engine::GameObject* object = engine::GameObject::Create("LevelSystem", nullptr, false);
    auto* levels = object->AddComponent<LevelSystem>();
    levels->Houses = CreateHouses(links, houses->transform());
    object->SetActive(true);
    return levels;
}

void BuildTapBoost() {
    engine::GameObject* object = engine::GameObject::Create("TapAdjustment", nullptr, false);
    auto* boost = object->AddComponent<TapAdjustment>();
    boost->_buildingObserver = BuildingModule();
    boost->_tutorialObserver = TutorialModule();
    boost->_linkedTutorialObject = TapTutorialObject();
    ConfigureTapBoost(*boost);
    auto* source = object->AddComponent<TapSource>();
    // A press on the interface is the interface's, not a tap on the site.
    source->isBlocked = [](const Vector3& screen) {
        return engine::ui::EventSystem::IsPointerOverGameObject({screen.x, screen.y});
    };
    const engine::Ref<TapAdjustment> boostRef = boost;
    source->onTap.Add([boostRef] {
        if (!boostRef) return;
        boostRef->AdjustSpeed();
        boostRef->PlayAdjustHaptic();
    });
    object->SetActive(true);
}

}  // namespace

void BuildGameScene(engine::Scene& scene) {
    BuildCamera();
    BuildGround();
    LevelSystem* levels = BuildLevel();
    BuildTapBoost();
    BuildWorkArea(scene);
    BuildYard();
    BuildSiteProps();

    engine::GameObject* listeners = engine::GameObject::Create("LevelListeners");
    const engine::Ref<LevelSystem> levelsRef = levels;
    // The level number moves on only when the next level is asked for, so the win panel and the level's
    // completion event still read the finished level.
    Listen(listeners->transform(), channels::kLoadNextLevel)->response.Add([levelsRef] {
        if (levelsRef) levelsRef->RestartLevel();
    });
    Listen(listeners->transform(), channels::kLevelEnded)->response.Add([] {
        if (auto* analytics = IntegrationInstance<AnalyticsManager>::instance())
            analytics->SendLevelCompleteEvent();
    });
    Listen(listeners->transform(), channels::kSceneLoaded)->response.Add([] {
        if (auto* analytics = IntegrationInstance<AnalyticsManager>::instance())
            analytics->SendLevelStartEvent();
    });
}

}  // namespace content
