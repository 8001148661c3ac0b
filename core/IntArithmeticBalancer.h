// The int balance curve: integer start value and growth, answered only to the int request. The game asks
// every curve for a float, so in any of its roles this one gives 0.
#pragma once

#include "core/Balancer.h"

namespace Game::Scripts::Runtime::BalanceSystem {

class IntArithmeticBalancer : public Balancer {
public:
    bool GetIntValue(int& result, int levelIndex) override;

    void FromJson(const engine::JsonFields& fields);

    int startValue = 0;
    int addValue = 0;
};

}  // namespace Game::Scripts::Runtime::BalanceSystem
