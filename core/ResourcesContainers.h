// The registry of the resource piles of the game scene, and the resource kinds workers fetch. Piles join it
// when they are enabled and leave when disabled; a pile whose kind was opened in an earlier level or run is
// shown opened again as soon as it joins.
#pragma once

#include <string>
#include <vector>

#include "core/StateObserverModule.h"

namespace Game::Scripts::Runtime::WorkZones {
class ResourcesContainer;
}

namespace Game::Scripts::Runtime::Observers {

class ResourcesContainers : public StateObserverModule {
public:
    // No member for 0; a value without a member is written as its decimal number where it is named.
    enum class ResourceType : int { SandZone = 1, PipesZone = 2 };

    using ResourcesContainer = WorkZones::ResourcesContainer;

    // The member's name ("SandZone", "PipesZone"), or the decimal number of a value without a member.
    static std::string ResourceTypeName(ResourceType type);

    ~ResourcesContainers() override;

    // The first registered container of the type, in registration order; false and null when there is none.
    bool TryGetResourcesContainer(ResourceType type, ResourcesContainer*& container) const;

    void Setup() override {}

protected:
    void Init() override;

private:
    void RegisterResources(ResourcesContainer* container);
    void UnregisterResources(ResourcesContainer* container);

    // The containers enabled right now, each once, in the order they joined.
    std::vector<ResourcesContainer*> _resourcesContainers;
};

}  // namespace Game::Scripts::Runtime::Observers
