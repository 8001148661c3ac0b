// Amount conversions shared by the coin, price and income labels.
#include "interface/AmountText.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/math/Mathf.h"

namespace AmountText {

std::optional<std::int32_t> ToInt(float amount) {
    const double rounded = engine::Mathf::RoundHalfEven(static_cast<double>(amount));
    // NaN must be caught first: it fails both range comparisons and would reach the cast, which is
    // undefined for it.
    if (std::isnan(rounded)) return 0;
    // The upper bound is excluded because 2147483648 is one past the largest 32-bit integer.
    if (rounded < -2147483648.0 || rounded >= 2147483648.0) return std::nullopt;
    return static_cast<std::int32_t>(rounded);
}

std::string General(float amount) { return fmt::format("{}", amount); }

std::string Income(float perSecond) {
    std::string amount;
    if (perSecond < 1000.0f) {
        // Flooring keeps 999.96 at 999.9 instead of showing 1000.0.
        amount = fmt::format("{:.1f}", std::floor(perSecond * 10.0f) / 10.0f);
    } else {
        const auto whole = ToInt(perSecond);
        amount = whole ? std::to_string(*whole) : "max";
    }
    return amount + "$/sec.";
}

}  // namespace AmountText
