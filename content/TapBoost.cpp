// The counter's other values (0.25 s hold, 8-frame smoothing, 0.1 per tap, decay strength 0.4) keep their
// defaults: ten quick taps reach full boost.
#include "content/TapBoost.h"

#include "content/TapDecayCurve.h"
#include "engine/core/Resources.h"
#include "workers/TapAdjustment.h"

namespace content {

bool ConfigureTapBoost(TapAdjustment& tapAdjustment) {
    tapAdjustment._minIncomeResp = kTapBoostRestIncomeFactor;
    tapAdjustment._maxIncomeResp = kTapBoostFullIncomeFactor;
    const auto* decay = engine::Resources::Load<TapDecayCurve>(kTapDecayAsset);
    if (!decay) return false;
    tapAdjustment._tapCounter.decrementCurve = decay->curve;
    return true;
}

}  // namespace content
