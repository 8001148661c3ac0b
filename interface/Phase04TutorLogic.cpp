// The merge stage is the last one that code completes: the stored stage moves to 4 through the stage module
// itself, so its entries hear of it, and the tutorial's end is reported here, exactly once, since after it
// the merge stage is never current again.
#include "interface/Phase04TutorLogic.h"

#include "core/TutorialObserver.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/RectTransform.h"
#include "sdk/AnalyticsManager.h"
#include "sdk/IntegrationInstance.h"

namespace {

constexpr int kMergeStage = 3;

using engine::ui::RectTransform;

engine::Vector3 PositionOf(const RectTransform* rect) {
    const engine::Vector2 at = rect->ScreenPosition();
    return {at.x, at.y, 0.0f};
}

void Place(RectTransform* rect, const engine::Vector3& at) { rect->SetScreenPosition({at.x, at.y}); }

engine::Tween MoveTo(RectTransform* rect, const engine::Vector3& end, float duration) {
    return engine::Tweens::To([rect] { return PositionOf(rect); },
                              [rect](const engine::Vector3& at) { Place(rect, at); }, end, duration)
        .SetTarget(rect);
}

void SetActive(RectTransform* rect, bool active) {
    if (rect) rect->gameObject()->SetActive(active);
}

}  // namespace

void Phase04TutorLogic::OnEnable() {
    if (!_finger || !_worker01 || !_worker02) return;
    _startPos = PositionOf(_finger);
    _endPos = PositionOf(_worker02);
    StartCoroutine(HintLoop());
}

engine::Routine Phase04TutorLogic::HintLoop() {
    MoveTo(_finger, _endPos, 1.0f);
    MoveTo(_worker01, _endPos, 1.0f);
    co_await engine::WaitForSeconds{1.0f};
    SetActive(_worker01, false);
    SetActive(_worker02, false);
    SetActive(_workerUpgraded, true);
    co_await engine::WaitForSeconds{1.0f};
    Place(_worker01, _startPos);
    Place(_finger, _startPos);
    SetActive(_worker01, true);
    SetActive(_worker02, true);
    SetActive(_workerUpgraded, false);
    co_await engine::WaitForSeconds{0.25f};
    StartCoroutine(HintLoop());
}

void Phase04TutorLogic::DeactTutor() {
    if (!_observer || !_observer->IsSelected(kMergeStage)) return;
    _observer->TryCompleteState(kMergeStage);
    gameObject()->SetActive(false);
    // A stage module whose last stage is the merge stage has reported the end itself.
    if (_observer->_lastTutorialState == kMergeStage) return;
    using Game::Scripts::Runtime::Integrations::AnalyticsManager;
    using Game::Scripts::Runtime::Integrations::IntegrationInstance;
    if (auto* analytics = IntegrationInstance<AnalyticsManager>::instance()) analytics->SendTutorEndEvent();
}
