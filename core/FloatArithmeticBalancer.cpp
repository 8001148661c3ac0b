// Prices and speed adjustments by level. Float products throughout; only the growth feels the creative
// multiplier, so creative prices start where play prices do.
#include "core/FloatArithmeticBalancer.h"

#include "core/StaticParameters.h"
#include "engine/math/Mathf.h"

namespace Game::Scripts::Runtime::BalanceSystem {

bool FloatArithmeticBalancer::GetFloatValue(float& result, int levelIndex) {
    float growth = addValue * static_cast<float>(levelIndex);
    if (UsesMultiplyCurve()) {
        const int curveEnd = CurveEndIndex();
        if (isClampCurveMultiply && levelIndex >= curveEnd) {
            // From the curve's end on, the multiplier stays at its end value and scales only the
            // growth up to that level; the levels past it add plain addValue. With addValue 10,
            // curveEnd 5, a curve value of 2 there and 3 levels past, growth is 30 + 50 * 2 = 130.
            growth = addValue * static_cast<float>(LevelsPastCurveEnd(levelIndex, curveEnd)) +
                     (addValue * static_cast<float>(curveEnd)) *
                         multiplyCurve->Evaluate(static_cast<float>(curveEnd));
        } else {
            growth = (addValue * static_cast<float>(levelIndex)) *
                     multiplyCurve->Evaluate(static_cast<float>(levelIndex));
        }
    }
    // A startValue of 100 and a growth of 50 give 150 at a multiplier of 1 and 110 at 5.
    result = startValue + growth / StaticParameters::CreoMultiplyer;
    // Ties go to the even neighbour: 2.5 becomes 2, 3.5 becomes 4.
    if (isRoundToInt) result = static_cast<float>(engine::Mathf::RoundHalfEven(static_cast<double>(result)));
    return true;
}

void FloatArithmeticBalancer::FromJson(const engine::JsonFields& fields) {
    ReadBalancerFields(fields, {"isRoundToInt", "startValue", "addValue"});
    isRoundToInt = fields.Bool("isRoundToInt", false);
    startValue = fields.Float("startValue");
    addValue = fields.Float("addValue");
}

}  // namespace Game::Scripts::Runtime::BalanceSystem
