// The short money format the coin label and the shop's prices share: 1999 reads 1.9k, 25500000 reads 25.5m,
// 2147483647 reads 2.1g. The digits after the shown ones are cut, never rounded.
#pragma once

#include <string>

class MoneyCount {
public:
    MoneyCount() = delete;

    static std::string GetShortMoneyType(int count);
};
