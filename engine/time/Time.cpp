// Time starts over with every runtime, so each test begins at frame 0.
#include "engine/time/Time.h"

namespace engine {

void Time::Reset() {
    deltaTime_ = 0;
    unscaledDeltaTime_ = 0;
    time_ = 0;
    unscaledTime_ = 0;
    fixedDeltaTime_ = 0.02f;
    fixedTime_ = 0;
    timeScale_ = 1;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
