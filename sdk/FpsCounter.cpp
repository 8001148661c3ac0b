/*
 * Shows the rate of the latest frame, not an average, and then waits until _refreshRate seconds of
 * unscaled time have passed.
 */
#include "sdk/FpsCounter.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"

namespace QuillarySDK {

std::string FpsCounter::Text(float unscaledDeltaTime) {
    // Written as a negation so that NaN also gives "0".
    if (!(unscaledDeltaTime > 0)) return "0";
    const float rate = 1.0f / unscaledDeltaTime;
    // 2147483648 is 2^31, the first value too large for a 32-bit int. Below it the cast drops the
    // fraction: 0.016 s gives "62".
    if (!std::isfinite(rate) || rate >= 2147483648.0f) return "0";
    return std::to_string(static_cast<int>(rate));
}

void FpsCounter::OnEnable() { _text = GetComponent<engine::ui::Text>(); }

void FpsCounter::Update() {
    if (engine::Time::unscaledTime() <= _timer) return;
    if (_text) _text->SetText(Text(engine::Time::unscaledDeltaTime()));
    _timer = engine::Time::unscaledTime() + _refreshRate;
}

}  // namespace QuillarySDK
