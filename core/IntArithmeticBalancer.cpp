// Integer products that wrap on overflow rather than trap, each turned into a float before the curve and
// the creative multiplier; the sum is rounded half to even and saturated into an int.
#include "core/IntArithmeticBalancer.h"

#include <cstdint>

#include "core/StaticParameters.h"
#include "engine/math/Mathf.h"

namespace Game::Scripts::Runtime::BalanceSystem {

namespace {

// Two's-complement wrap of a 64-bit intermediate, as 32-bit integer arithmetic does on the device.
int32_t Wrap(int64_t value) {
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(value)));
}

int32_t Times(int32_t a, int32_t b) { return Wrap(static_cast<int64_t>(a) * static_cast<int64_t>(b)); }

}  // namespace

bool IntArithmeticBalancer::GetIntValue(int& result, int levelIndex) {
    float growth = static_cast<float>(Times(levelIndex, addValue));
    if (UsesMultiplyCurve()) {
        const int curveEnd = CurveEndIndex();
        if (isClampCurveMultiply && levelIndex >= curveEnd) {
            growth = static_cast<float>(Times(LevelsPastCurveEnd(levelIndex, curveEnd), addValue)) +
                     static_cast<float>(Times(curveEnd, addValue)) *
                         multiplyCurve->Evaluate(static_cast<float>(curveEnd));
        } else {
            growth = static_cast<float>(Times(levelIndex, addValue)) *
                     multiplyCurve->Evaluate(static_cast<float>(levelIndex));
        }
    }
    const float value = growth / StaticParameters::CreoMultiplyer + static_cast<float>(startValue);
    result = engine::Mathf::ToInt(engine::Mathf::RoundHalfEven(static_cast<double>(value)));
    return true;
}

void IntArithmeticBalancer::FromJson(const engine::JsonFields& fields) {
    ReadBalancerFields(fields, {"startValue", "addValue"});
    startValue = fields.Int("startValue");
    addValue = fields.Int("addValue");
}

}  // namespace Game::Scripts::Runtime::BalanceSystem
