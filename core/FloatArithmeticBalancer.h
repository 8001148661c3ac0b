// The float balance curve: start value plus the growth per level index, optionally shaped by the multiplier
// curve, with the growth divided by the creative multiplier and the result optionally rounded.
#pragma once

#include "core/Balancer.h"

namespace Game::Scripts::Runtime::BalanceSystem {

class FloatArithmeticBalancer : public Balancer {
public:
    bool GetFloatValue(float& result, int levelIndex) override;

    void FromJson(const engine::JsonFields& fields);

    bool isRoundToInt = false;
    float startValue = 0.0f;
    float addValue = 0.0f;
};

}  // namespace Game::Scripts::Runtime::BalanceSystem
