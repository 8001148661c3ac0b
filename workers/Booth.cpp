// The door's open-and-close run.
#include "workers/Booth.h"

#include "engine/anim/Animator.h"

void Booth::OpenDoorAnim() { StartCoroutine(AnimateDoor()); }

engine::Routine Booth::AnimateDoor() {
    if (_animator) _animator->SetBool("OpenDoor", true);
    // Runs share one bool: if a second starts at 0.5 s, the first still clears it at 0.7 s.
    co_await engine::WaitForSeconds{kOpenSeconds};
    if (_animator) _animator->SetBool("OpenDoor", false);
}
