// How the interface writes amounts: a float as a whole number (halves to even, "max" when it has no 32-bit
// integer) and a float's own general text (250, 12.5).
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace AmountText {

// The float rounded half to even as a 32-bit integer; none when the rounded value lies outside the range.
// NaN converts as the game's float conversion does, to 0.
std::optional<std::int32_t> ToInt(float amount);
// The float's shortest text that reads back the same value, with no grouping: 250, 12.5.
std::string General(float amount);
// An income per second: one decimal, cut, below 1000 (12.37 -> 12.3); a whole number from 1000 on; then
// "$/sec.".
std::string Income(float perSecond);

}  // namespace AmountText
