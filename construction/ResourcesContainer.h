// A resource pile (sand, pipes) in the game scene: it announces itself while enabled so the registry knows
// it, and shows its pile when opened. For now only what the registry needs: the kind, the class-wide notices
// and showing the pile; the stored open flag, its analytics report, the tool and the take shake arrive with
// the resource workers.
#pragma once

#include "core/ResourcesContainers.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/events/Callback.h"

namespace Game::Scripts::Runtime::WorkZones {

class ResourcesContainer : public engine::Behaviour {
public:
    using ResourceType = Observers::ResourcesContainers::ResourceType;

    // Set in content.
    ResourceType _type{};
    // The pile, and the floor shown with it (optional); content leaves both inactive until the pile opens.
    engine::Transform* _visual = nullptr;
    engine::Transform* _floor = nullptr;

    ResourceType Type() const { return _type; }

    // Raised with the container when it is enabled and when it is disabled.
    static inline engine::Callback<ResourcesContainer*> onSpawn;
    static inline engine::Callback<ResourcesContainer*> onDespawn;

    // Shows the pile (and its floor).
    void Activate() {
        if (_visual) _visual->gameObject()->SetActive(true);
        if (_floor) _floor->gameObject()->SetActive(true);
    }

    void OnEnable() override { onSpawn(this); }
    void OnDisable() override { onDespawn(this); }
};

}  // namespace Game::Scripts::Runtime::WorkZones
