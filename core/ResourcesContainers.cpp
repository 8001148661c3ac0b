// Registration follows the containers' class-wide enable and disable notices for the whole run.
#include "core/ResourcesContainers.h"

#include <algorithm>

#include "construction/ResourcesContainer.h"
#include "core/Saving.h"

namespace Game::Scripts::Runtime::Observers {

using SavingSystem::Saving;

ResourcesContainers::~ResourcesContainers() {
    // The notices are class-wide and outlive any one module asset.
    ResourcesContainer::onSpawn.Remove(this, &ResourcesContainers::RegisterResources);
    ResourcesContainer::onDespawn.Remove(this, &ResourcesContainers::UnregisterResources);
}

void ResourcesContainers::Init() {
    // A second host of the run initialises the module again; it must still follow each notice once.
    ResourcesContainer::onSpawn.Remove(this, &ResourcesContainers::RegisterResources);
    ResourcesContainer::onDespawn.Remove(this, &ResourcesContainers::UnregisterResources);
    ResourcesContainer::onSpawn.Add(this, &ResourcesContainers::RegisterResources);
    ResourcesContainer::onDespawn.Add(this, &ResourcesContainers::UnregisterResources);
}

std::string ResourcesContainers::ResourceTypeName(ResourceType type) {
    switch (type) {
        case ResourceType::SandZone:
            return "SandZone";
        case ResourceType::PipesZone:
            return "PipesZone";
    }
    return std::to_string(static_cast<int>(type));
}

bool ResourcesContainers::TryGetResourcesContainer(ResourceType type, ResourcesContainer*& container) const {
    for (ResourcesContainer* candidate : _resourcesContainers) {
        if (candidate->Type() == type) {
            container = candidate;
            return true;
        }
    }
    container = nullptr;
    return false;
}

void ResourcesContainers::RegisterResources(ResourcesContainer* container) {
    if (std::find(_resourcesContainers.begin(), _resourcesContainers.end(), container) ==
        _resourcesContainers.end())
        _resourcesContainers.push_back(container);
    if (Saving::IsResourcesContainerOpened(container->Type())) container->Activate();
}

void ResourcesContainers::UnregisterResources(ResourcesContainer* container) {
    std::erase(_resourcesContainers, container);
}

}  // namespace Game::Scripts::Runtime::Observers
