// A work zone: a place on the floor for one worker, where it works. Opened by the controller as spots are
// bought, it shows a spinning marker while free, flashes it when a worker comes in and hides it while the
// zone is taken; it frees itself when its worker leaves or is despawned.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "engine/tween/Tween.h"
#include "workers/IContainableCharacter.h"
#include "workers/IInteractable.h"

namespace Game::Scripts::Runtime::WorkZones {

class WorkZonesController;

class WorkZone : public engine::Behaviour,
                 public InteractionSystem::IInteractable,
                 public InteractionSystem::IContainableCharacter {
public:
    using Character = CharacterSystem::Character;
    using IInteractable = InteractionSystem::IInteractable;

    // Set in content: the floor marker (a flat coloured renderer), and the object carrying the zone's
    // navigation-area marker, active only while the zone is open.
    engine::Renderer* _icon = nullptr;
    engine::GameObject* _navMeshModifier = nullptr;

    bool IsOpened() const { return _isOpened; }
    bool HasCharacterInside() const { return static_cast<bool>(_characterInside); }

    void Init(WorkZonesController* controller);
    // Opens the zone, or opens it again after its worker left.
    void Activate();
    // The marker's flash on arrival, then it hides.
    void PunchIcon();
    void Deactivate();
    void ReturnIcon();
    void DeactivateObject();

    // Only an open, free zone is a drop target.
    bool IsCanInteract() const override { return _isOpened && !HasCharacterInside(); }
    void InteractDown() override {}
    bool InteractUp(IInteractable* lastInteractable) override;
    void StopInteract(bool isLastInteracted) override {}

    Character* CharacterInside() const override { return _characterInside.get(); }
    engine::Vector3 CharacterPosition() const override { return transform()->position(); }
    void SetInsideCharacter(Character* character) override;

    // The marker's current colour and its full size.
    engine::Color IconColor() const;
    engine::Vector3 ZoneSize() const { return _zoneSize; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnCharacterDespawned(Character* character);
    void SetIconColor(const engine::Color& color);
    engine::Tween IconColorTween(const engine::Color& color, float duration);

    engine::Ref<WorkZonesController> _workZonesController;
    engine::Vector3 _zoneSize = engine::Vector3::one;
    bool _isOpened = false;
    engine::Ref<Character> _characterInside;
};

}  // namespace Game::Scripts::Runtime::WorkZones
