// The boot scene "Init": it stays loaded for the whole run and starts everything else. The first-launch wipe
// and the saved values brought into range come first; then the observer host and its saver, so the state
// modules are initialised before the interface scene is enabled; then the SDK, the start-up component and
// the application settings.
#include "content/Content.h"
#include "content/GameAssets.h"
#include "content/WorkArea.h"
#include "core/ApplicationAdjuster.h"
#include "core/BuildingHouseObserver.h"
#include "core/BuildingObserver.h"
#include "core/GameEventListener.h"
#include "core/GameObserver.h"
#include "core/InitializeManager.h"
#include "core/ObserverSaver.h"
#include "core/ResourcesContainers.h"
#include "core/SaveDataManager.h"
#include "core/TutorialObserver.h"
#include "core/WorkersContainer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "interface/AutoPlayer.h"

namespace content {

namespace {

// Read once, in BuildStartUp, to pick the scene type. UseCreativeScene has to run before the boot
// scene is built; a later call leaves the existing InitializeManager as it was.
bool g_creative = false;
bool g_autoplay = false;

using Game::Scripts::ApplicationAdjuster;
using Game::Scripts::Runtime::Observers::GameObserver;
using Game::Scripts::Runtime::SavingSystem::ObserverSaver;

// Puts the listener on a child object of its own, named "On" plus the channel. Both callers pass a
// parent that is still inactive, so gameEvent and the response are in place before the parent is
// switched on.
GameEventListener* Listen(engine::GameObject* parent, const char* channel) {
    auto* listener = engine::GameObject::Create(std::string("On") + channel, parent->transform())
                         ->AddComponent<GameEventListener>();
    listener->gameEvent = Channel(channel);
    return listener;
}

// The host is created inactive, filled, and activated last, so its components never wake with
// empty module lists. The other builders here that fill in components follow the same order.
void BuildObserverHost() {
    engine::GameObject* object = engine::GameObject::Create("GameObserver", nullptr, false);
    auto* host = object->AddComponent<GameObserver>();
    host->_modules = {RosterModule(), BuildingModule(), HouseProgressModule(), ResourcesModule(),
                      TutorialModule()};
    // Only two of the host's five modules go to the saver; adding a module to the host does not
    // add it here.
    object->AddComponent<ObserverSaver>()->_observers = {RosterModule(), HouseProgressModule()};
    // The response holds a Ref and tests it on each call, so an event raised after the host is
    // gone does nothing.
    const engine::Ref<GameObserver> hostRef = host;
    Listen(object, channels::kSceneLoaded)->response.Add([hostRef] {
        if (hostRef) hostRef->OnLevelLoaded();
    });
    engine::Object::DontDestroyOnLoad(object);
    object->SetActive(true);
}

// First of all, so its first-launch wipe runs before anything of this run reads or writes the store.
void BuildLegacySaveLayer() {
    // Reuses the save asset if one is already registered under this name, and adds a new one
    // otherwise.
    auto* save = engine::Resources::Load<HyperCasualSave>("HyperCasualSave");
    if (!save) save = engine::Resources::Add("HyperCasualSave", std::make_unique<HyperCasualSave>());
    engine::GameObject* object = engine::GameObject::Create("SaveDataManager", nullptr, false);
    object->AddComponent<SaveDataManager>()->_hyperCasualSave = save;
    engine::Object::DontDestroyOnLoad(object);
    object->SetActive(true);
}

void BuildStartUp() {
    engine::GameObject* object = engine::GameObject::Create("InitializeManager", nullptr, false);
    auto* manager = object->AddComponent<InitializeManager>();
    manager->UISceneName = kUiSceneName;
    manager->MainSceneName = kPlaySceneName;
    manager->CreoSceneName = kCreoSceneName;
    manager->OnSceneLoaded = Channel(channels::kSceneLoaded);
    manager->SceneType =
        g_creative ? InitializeManager::SceneTypeEnum::CreativeScene : InitializeManager::SceneTypeEnum::Play;
    const engine::Ref<InitializeManager> managerRef = manager;
    // The interface scene's PanelsManager is given this same channel, so a reload asked for there
    // reaches the start-up component without either knowing the other.
    Listen(object, channels::kLevelStartReload)->response.Add([managerRef] {
        if (managerRef) managerRef->StartLoadingMainScene();
    });
    object->SetActive(true);
}

}  // namespace

void UseCreativeScene(bool creative) { g_creative = creative; }

void UseAutoplay(bool autoplay) { g_autoplay = autoplay; }

void BuildBootScene(engine::Scene&) {
    BuildLegacySaveLayer();
    // Right after the wipe, so it never warns about values the wipe takes, and before the roster reads.
    BringSavedValuesIntoRange();
    BuildObserverHost();
    CreateSdk();
    BuildStartUp();
    // The phone build's settings: 60 frames a second, one finger.
    engine::GameObject::Create("ApplicationAdjuster")->AddComponent<ApplicationAdjuster>();
    if (g_autoplay) {
        engine::GameObject* object = engine::GameObject::Create("AutoPlayer", nullptr, false);
        auto* player = object->AddComponent<AutoPlayer>();
        player->_workersContainer = RosterModule();
        player->_onSceneLoaded = Channel(channels::kSceneLoaded);
        player->_onLevelEnded = Channel(channels::kLevelEnded);
        player->_benchSpots = kBenchSpots;
        object->SetActive(true);
    }
}

void RegisterScenes() {
    engine::SceneManager::Register(kBootSceneName, BuildBootScene);
    engine::SceneManager::Register(kUiSceneName, BuildUiScene);
    engine::SceneManager::Register(kPlaySceneName, BuildGameScene);
    // Shares its builder with the play scene, so any change to BuildGameScene affects both; the
    // mode itself is set through SceneType in BuildStartUp.
    engine::SceneManager::Register(kCreoSceneName, BuildGameScene);
}

}  // namespace content
