// A zone's marker: colour tweens belong to the marker's renderer, so killing them spares the scale tweens
// of its transform; killing them without completing them also drops a pending hide.
#include "construction/WorkZone.h"

#include "construction/WorkZonesController.h"
#include "engine/render/Material.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "workers/Character.h"
#include "workers/InteractableCharacter.h"
#include "workers/NavMeshBuilder.h"

namespace Game::Scripts::Runtime::WorkZones {

using CustomNavMesh::NavMeshBuilder;

namespace {
constexpr float kIconDuration = 0.5f;
const engine::Vector3 kBack{0.0f, 0.0f, -1.0f};
}  // namespace

// Run once, before the first Activate: the marker's scale in content is taken as its full size and
// then zeroed. A second call on a hidden marker would record zero, and Activate would then have
// nothing to grow it to.
void WorkZone::Init(WorkZonesController* controller) {
    _workZonesController = controller;
    if (_icon) {
        _zoneSize = _icon->transform()->localScale();
        _icon->transform()->SetLocalScale(engine::Vector3::zero);
    }
    if (_navMeshModifier) _navMeshModifier->SetActive(false);
}

engine::Color WorkZone::IconColor() const {
    const engine::Material* material = _icon ? _icon->sharedMaterial() : nullptr;
    return material ? material->color() : engine::Color::white;
}

void WorkZone::SetIconColor(const engine::Color& color) {
    if (_icon && _icon->material()) _icon->material()->SetColor(color);
}

// The callbacks hold a bare pointer to this zone, so the zone has to outlive the tween.
engine::Tween WorkZone::IconColorTween(const engine::Color& color, float duration) {
    return engine::Tweens::To([this] { return IconColor(); },
                              [this](const engine::Color& c) { SetIconColor(c); }, color, duration)
        .SetTarget(_icon);
}

void WorkZone::Activate() {
    if (_icon) {
        // A pending flash would otherwise end by hiding the marker again. If a worker enters and
        // leaves 0.2 s later, PunchIcon's hide is still due at 0.5 s; dropping it here lets the
        // marker stay up.
        engine::Tweens::Kill(_icon);
        IconColorTween(engine::Color::white, kIconDuration);
        engine::Tweens::Scale(_icon->transform(), _zoneSize, kIconDuration);
    }
    // Nothing in this class sets this back to false: hiding the marker or taking the zone leaves
    // it open, and only the worker inside tells whether it is free.
    _isOpened = true;
    if (_navMeshModifier) _navMeshModifier->SetActive(true);
    // Without a builder in the scene there is no mesh to rebuild.
    if (NavMeshBuilder* builder = NavMeshBuilder::Instance()) builder->SendRequestForBake();
}

void WorkZone::PunchIcon() {
    if (!_icon) return;
    engine::Tweens::Kill(_icon);
    engine::Tweens::PunchScale(_icon->transform(), {0.2f, 0.2f, 0.2f}, kIconDuration, 0, 1.0f);
    const engine::Color punch =
        _workZonesController ? _workZonesController->PunchColor() : engine::Color::green;
    // The hide hangs on the colour tween, not on the punch, so a kill by renderer cancels it.
    IconColorTween(punch, kIconDuration).OnComplete([this] { Deactivate(); });
}

// Hides the marker only; the zone stays open, keeps its worker and keeps its navigation area.
void WorkZone::Deactivate() {
    if (!_icon) return;
    engine::Tweens::Kill(_icon);
    engine::Tweens::Scale(_icon->transform(), engine::Vector3::zero, kIconDuration);
}

void WorkZone::ReturnIcon() {
    if (_icon) IconColorTween(engine::Color::white, kIconDuration);
}

void WorkZone::DeactivateObject() {
    SetIconColor(engine::Color::white);
    gameObject()->SetActive(false);
}

void WorkZone::Update() {
    if (!_icon || !_workZonesController) return;
    const float degrees = _workZonesController->IconRotationSpeed * engine::Time::deltaTime();
    // Every zone turns by the same angle in a frame, and frames are mostly alike: one sine for them all.
    static float lastDegrees = 0.0f;
    static engine::Quaternion lastTurn = engine::Quaternion::identity;
    // The starting pair, 0 degrees and identity, already agrees, so a speed of zero needs no sine.
    // At 90 degrees per second a frame of 1/60 s turns the marker by 1.5 degrees.
    if (degrees != lastDegrees) {
        lastDegrees = degrees;
        lastTurn = engine::Quaternion::AngleAxis(degrees, kBack);
    }
    engine::Transform* icon = _icon->transform();
    icon->SetLocalRotation(icon->localRotation() * lastTurn);
}

// Null means the worker left. That path runs Activate, which also asks for a new navigation bake.
void WorkZone::SetInsideCharacter(Character* character) {
    _characterInside = character;
    if (HasCharacterInside())
        PunchIcon();
    else
        Activate();
}

void WorkZone::OnEnable() { Character::onDespawn.Add(this, &WorkZone::OnCharacterDespawned); }

void WorkZone::OnDisable() { Character::onDespawn.Remove(this, &WorkZone::OnCharacterDespawned); }

// The event is shared by all characters, so each enabled zone hears of every despawn and must
// react only to its own worker.
void WorkZone::OnCharacterDespawned(Character* character) {
    if (HasCharacterInside() && _characterInside == character) SetInsideCharacter(nullptr);
}

bool WorkZone::InteractUp(IInteractable* lastInteractable) {
    auto* character = dynamic_cast<CharacterSystem::InteractableCharacter*>(lastInteractable);
    // A null or any other kind of interactable ends here, and the drop is refused.
    if (!character) return false;
    character->SetToContainableCharacter(this);
    return true;
}

}  // namespace Game::Scripts::Runtime::WorkZones
