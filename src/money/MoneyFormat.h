#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace orv {

// The game's one money text: "$" and a number, with a band letter for large magnitudes
// ($005, $-250, $1.23K, $-2.50M, $3.00S). Rounds halves away from zero on the decimal
// digits of the single-precision value.
std::string MoneyForamt(float amount);

// Reads a money text back ("$-2.50M" is -2500000): the amount, to the precision the text was
// written with; nullopt for anything MoneyForamt does not write, and for "$NaN" and the
// infinities.
std::optional<float> MoneyValue(std::string_view text);

// Writes |value|'s shortest decimal digits rounded to `decimals` places, halves away from
// zero, with at least `minIntDigits` digits before the point; the sign is the caller's.
std::string FixedDigits(float value, int decimals, int minIntDigits);

}  // namespace orv
