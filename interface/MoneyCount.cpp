// The format goes by the length of the plain decimal text, a minus sign counting as a character, and uses
// its first characters as they stand.
#include "interface/MoneyCount.h"

#include <fmt/format.h>

std::string MoneyCount::GetShortMoneyType(int count) {
    const std::string s = std::to_string(count);
    switch (s.size()) {
        case 1:
            return fmt::format("{0}", s[0]);
        case 2:
            return fmt::format("{0}{1}", s[0], s[1]);
        case 3:
            return fmt::format("{0}{1}{2}", s[0], s[1], s[2]);
        case 4:
            return fmt::format("{0}.{1}k", s[0], s[1]);
        case 5:
            return fmt::format("{0}{1}.{2}k", s[0], s[1], s[2]);
        case 6:
            return fmt::format("{0}{1}{2}.{3}k", s[0], s[1], s[2], s[3]);
        case 7:
            return fmt::format("{0}.{1}m", s[0], s[1]);
        case 8:
            return fmt::format("{0}{1}.{2}m", s[0], s[1], s[2]);
        case 9:
            return fmt::format("{0}{1}{2}.{3}m", s[0], s[1], s[2], s[3]);
        case 10:
            return fmt::format("{0}.{1}g", s[0], s[1]);
        default:
            return "max";
    }
}
