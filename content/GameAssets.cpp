// Assets live in Resources for the whole run; asking again finds the same one.
#include "content/GameAssets.h"

#include "core/BuildingHouseObserver.h"
#include "core/BuildingObserver.h"
#include "core/GameEvent.h"
#include "core/ResourcesContainers.h"
#include "core/TutorialObserver.h"
#include "core/WorkersContainer.h"
#include "engine/core/Resources.h"

namespace content {

namespace {
template <class T>
T* Made(const char* name) {
    if (T* existing = engine::Resources::Load<T>(name)) return existing;
    return engine::Resources::Create<T>(name);
}
}  // namespace

GameEvent* Channel(const std::string& name) {
    if (auto* existing = engine::Resources::Load<GameEvent>(name)) return existing;
    return engine::Resources::Create<GameEvent>(name, name);
}

Game::Scripts::Runtime::Observers::WorkersContainer* RosterModule() {
    using Game::Scripts::Runtime::Observers::WorkersContainer;
    if (auto* existing = engine::Resources::Load<WorkersContainer>("WorkersContainer")) return existing;
    auto* roster = engine::Resources::Create<WorkersContainer>("WorkersContainer");
    roster->_tryUpdateBackstageEvent = Channel(channels::kTryUpdateBackstage);
    return roster;
}

Game::Scripts::Runtime::Observers::BuildingObserver* BuildingModule() {
    return Made<Game::Scripts::Runtime::Observers::BuildingObserver>("BuildingObserver");
}

Game::Scripts::Runtime::Observers::BuildingHouseObserver* HouseProgressModule() {
    return Made<Game::Scripts::Runtime::Observers::BuildingHouseObserver>("BuildingHouseObserver");
}

Game::Scripts::Runtime::Observers::ResourcesContainers* ResourcesModule() {
    return Made<Game::Scripts::Runtime::Observers::ResourcesContainers>("ResourcesContainers");
}

Game::Scripts::Runtime::Observers::TutorialObserver* TutorialModule() {
    return Made<Game::Scripts::Runtime::Observers::TutorialObserver>("TutorialObserver");
}

}  // namespace content
