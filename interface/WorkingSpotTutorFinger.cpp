// Both ends are read anew at the start of every glide, so a worker dragged elsewhere is followed from its
// new place. A worker back in the pool is still an object, so "gone" also means no longer active.
#include "interface/WorkingSpotTutorFinger.h"

#include "construction/WorkZone.h"
#include "construction/WorkZonesController.h"
#include "core/WorkersContainer.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "workers/Worker.h"

namespace Game::Scripts::Runtime::Tutorial {

namespace {

constexpr float kGlideSeconds = 2.0f;

engine::Vector3 PositionOf(const engine::ui::RectTransform* rect) {
    const engine::Vector2 at = rect->ScreenPosition();
    return {at.x, at.y, 0.0f};
}

}  // namespace

void WorkingSpotTutorFinger::OnEnable() {
    if (_canvasGroup) _canvasGroup->alpha = 0.0f;
    StartCoroutine(WaitForTargets());
}

void WorkingSpotTutorFinger::OnDisable() {
    if (auto* rect = Rect()) engine::Tweens::Kill(rect);
    _move = {};
    _moving = false;
}

void WorkingSpotTutorFinger::Update() {
    if (!_moving || TargetsPresent()) return;
    // Back to waiting, unseen, for a worker and a zone that are there.
    _move.Kill();
    _moving = false;
    _worker = nullptr;
    _zone = nullptr;
    if (_canvasGroup) _canvasGroup->alpha = 0.0f;
    StartCoroutine(WaitForTargets());
}

engine::Routine WorkingSpotTutorFinger::WaitForTargets() {
    for (;;) {
        CharacterSystem::Worker* worker = nullptr;
        if (_workersContainer && _workersContainer->TryGetFreeWorker(worker)) {
            _worker = worker;
            break;
        }
        co_await engine::NextFrame{};
    }
    for (;;) {
        WorkZones::WorkZone* zone = nullptr;
        auto* zones = WorkZones::WorkZonesController::Instance();
        // A zone put away with its level is no target, even while it still counts as open.
        if (zones && zones->TryGetFreeZone(zone) && zone->gameObject()->activeInHierarchy()) {
            _zone = zone;
            break;
        }
        co_await engine::NextFrame{};
    }
    if (_canvasGroup) _canvasGroup->alpha = 1.0f;
    _moving = true;
    StartMovement();
}

void WorkingSpotTutorFinger::StartMovement() {
    engine::ui::RectTransform* rect = Rect();
    if (!rect || !TargetsPresent()) return;  // the next frame's check sends the finger back to waiting
    const engine::Vector3 from = CanvasPosition(_worker->transform()->position());
    const engine::Vector3 to = CanvasPosition(_zone->transform()->position());
    rect->SetScreenPosition({from.x, from.y});
    _move = engine::Tweens::To([rect] { return PositionOf(rect); },
                               [rect](const engine::Vector3& at) {
                                   rect->SetScreenPosition({at.x, at.y});
                               },
                               to, kGlideSeconds)
                .SetEase(engine::Ease::OutSine)
                .SetTarget(rect)
                .OnComplete([this] { StartMovement(); });
}

bool WorkingSpotTutorFinger::TargetsPresent() const {
    return _worker && _worker->gameObject()->activeInHierarchy() && _zone &&
           _zone->gameObject()->activeInHierarchy();
}

engine::Vector3 WorkingSpotTutorFinger::CanvasPosition(const engine::Vector3& world) const {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return world;
    const engine::Vector3 screen = camera->WorldToScreenPoint(world);
    if (!_canvas) return {screen.x, screen.y, 0.0f};
    return _canvas->ScreenToWorldPoint({screen.x, screen.y});
}

engine::ui::RectTransform* WorkingSpotTutorFinger::Rect() const {
    return gameObject()->GetComponent<engine::ui::RectTransform>();
}

}  // namespace Game::Scripts::Runtime::Tutorial
