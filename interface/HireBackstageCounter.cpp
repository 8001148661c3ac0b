// Alpha is written only when the shown state has to change, so a fade content runs on it is not cut short.
#include "interface/HireBackstageCounter.h"

#include <fmt/format.h>

#include "core/WorkersContainer.h"
#include "engine/core/GameObject.h"

namespace Game::Scripts::Runtime::UI::Upgrade_Panel {

void HireBackstageCounter::Awake() {
    // The badge needs its group: one is added when the object has none.
    if (!_canvasGroup) _canvasGroup = GetComponent<engine::ui::CanvasGroup>();
    if (!_canvasGroup) _canvasGroup = gameObject()->AddComponent<engine::ui::CanvasGroup>();
}

void HireBackstageCounter::OnEnable() {
    if (!_workersContainer) return;
    _workersContainer->onUpdateBackstageCount.Add(this, &HireBackstageCounter::UpdateCounter);
    UpdateCounter(_workersContainer->BackstageCount());
}

void HireBackstageCounter::OnDisable() {
    if (_workersContainer)
        _workersContainer->onUpdateBackstageCount.Remove(this, &HireBackstageCounter::UpdateCounter);
}

void HireBackstageCounter::UpdateCounter(int count) {
    if (_counter) _counter->SetText(fmt::format("{0}{1}", _prefix, count));
    if (!_canvasGroup) return;
    const bool visible = _canvasGroup->alpha > 0.5f;
    if (visible != (count > 0)) _canvasGroup->alpha = count > 0 ? 1.0f : 0.0f;
}

}  // namespace Game::Scripts::Runtime::UI::Upgrade_Panel
