// The endless play waits in game time, so a paused game holds it; deactivating or destroying the object
// ends it with the object's other routines.
#include "interface/UiTweenBehaviour.h"

void UiTweenBehaviour::OnEnable() {
    if (!_onStart) return;
    if (Repeats())
        StartCoroutine(RepeatForever());
    else
        PlayOnce();
}

engine::Routine UiTweenBehaviour::RepeatForever() {
    for (;;) {
        PlayOnce();
        co_await engine::WaitForSeconds{Period()};
    }
}
