// A resource pile (sand, pipes) in the game scene. It announces itself while enabled so the registry knows
// it; the first worker that needs its kind opens it for good (the pile shows, the kind is stored as opened
// and reported once); workers take their load at its take point with its tool, and the pile shakes.
#pragma once

#include "core/ResourcesContainers.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Template.h"
#include "engine/core/Transform.h"
#include "engine/events/Callback.h"
#include "engine/math/Vector3.h"
#include "engine/render/ParticleSystem.h"

namespace Game::Scripts::Runtime::WorkZones {

class ResourcesContainer : public engine::Behaviour {
public:
    using ResourceType = Observers::ResourcesContainers::ResourceType;

    // Set in content.
    ResourceType _type{};
    // The tool a worker carries while it works with this pile: a template whose root is a WorkingItem.
    const engine::Template* _equipObject = nullptr;
    engine::Transform* _takePoint = nullptr;
    // The pile, and the floor shown with it (optional); content leaves both inactive until the pile opens.
    engine::Transform* _visual = nullptr;
    float _shakeDuration = 0.5f;
    engine::Vector3 _shakeRotation = engine::Vector3::forward * 5.0f;
    int _shakeVibrato = 7;
    float _shakeRandomness = 10;
    engine::ParticleSystem* _takeParticle = nullptr;
    engine::Transform* _floor = nullptr;

    ResourceType Type() const { return _type; }
    engine::Vector3 TakePosition() const { return _takePoint->position(); }
    const engine::Template* EquipObject() const { return _equipObject; }

    // Raised with the container when it is enabled and when it is disabled.
    static inline engine::Callback<ResourcesContainer*> onSpawn;
    static inline engine::Callback<ResourcesContainer*> onDespawn;

    // Shows the pile; the first opening of its kind ever also stores it and reports it.
    void Activate();
    // The take reaction: the take effect and a shake of the pile, which then turns back upright.
    void Take();

    void OnEnable() override { onSpawn(this); }
    void OnDisable() override { onDespawn(this); }
    void Start() override;

private:
    // The pile's world orientation when the container started, which every shake returns to.
    engine::Vector3 _startVisualRotation;
};

}  // namespace Game::Scripts::Runtime::WorkZones
