// The endless play waits in game time, so a paused game holds it. The runtime keeps a routine going while
// only its component is disabled, so the component ends its own: an enable after that starts one loop,
// not a second beside the first.
#include "interface/UiTweenBehaviour.h"

void UiTweenBehaviour::OnEnable() {
    if (!_onStart) return;
    if (Repeats())
        _repeat = StartCoroutine(RepeatForever());
    else
        PlayOnce();
}

void UiTweenBehaviour::OnDisable() {
    if (_repeat) StopCoroutine(_repeat);
    _repeat = {};
}

engine::Routine UiTweenBehaviour::RepeatForever() {
    for (;;) {
        PlayOnce();
        co_await engine::WaitForSeconds{Period()};
    }
}
