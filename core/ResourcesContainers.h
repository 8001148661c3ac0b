// The registry of the resource piles of the game scene, and the resource kinds workers fetch.
// For now only the kinds: the registry's behaviour arrives with the resource containers.
#pragma once

namespace Game::Scripts::Runtime::Observers {

class ResourcesContainers {
public:
    // No member for 0; a value without a member is written as its decimal number where it is named.
    enum class ResourceType : int { SandZone = 1, PipesZone = 2 };
};

}  // namespace Game::Scripts::Runtime::Observers
