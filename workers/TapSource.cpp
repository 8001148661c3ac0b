// A press counts on its way down; moves and releases are the drag's business.
#include "workers/TapSource.h"

#include "engine/core/Runtime.h"

void TapSource::OnEnable() { engine::Input::onPointer().Add(this, &TapSource::OnPointer); }

void TapSource::OnDisable() { engine::Input::onPointer().Remove(this, &TapSource::OnPointer); }

void TapSource::OnPointer(const engine::PointerEvent& event) {
    if (event.phase != engine::PointerPhase::Down) return;
    if (isBlocked && isBlocked(event.position)) return;
    // A failing tap handler is this source's error, not the whole pointer event's.
    engine::Runtime::Guard(this, "onTap", [this] { onTap(); });
}
