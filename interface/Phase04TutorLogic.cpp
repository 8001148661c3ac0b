// The merge stage is the last one that code completes: the stored stage moves to 4 through the stage module
// itself, so its entries hear of it, and the tutorial's end is reported here, exactly once, since after it
// the merge stage is never current again.
#include "interface/Phase04TutorLogic.h"

#include "core/TutorialObserver.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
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

void SetActive(const engine::Ref<RectTransform>& rect, bool active) {
    if (rect) rect->gameObject()->SetActive(active);
}

}  // namespace

bool Phase04TutorLogic::HasPictures() {
    if (_finger && _worker01 && _worker02) return true;
    if (!_reportedMissing)
        engine::Log::Error("{}: the merge hint's finger or one of its two worker pictures is missing",
                           engine::Runtime::NameOf(this));
    _reportedMissing = true;
    return false;
}

void Phase04TutorLogic::OnEnable() {
    if (!HasPictures()) return;
    _startPos = PositionOf(_finger.get());
    _endPos = PositionOf(_worker02.get());
    StartCoroutine(HintLoop());
}

// Pictures may be destroyed while a round waits, so each round and each placing looks again.
engine::Routine Phase04TutorLogic::HintLoop() {
    if (!HasPictures()) co_return;
    MoveTo(_finger.get(), _endPos, 1.0f);
    MoveTo(_worker01.get(), _endPos, 1.0f);
    co_await engine::WaitForSeconds{1.0f};
    SetActive(_worker01, false);
    SetActive(_worker02, false);
    SetActive(_workerUpgraded, true);
    co_await engine::WaitForSeconds{1.0f};
    if (!HasPictures()) co_return;
    Place(_worker01.get(), _startPos);
    Place(_finger.get(), _startPos);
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
