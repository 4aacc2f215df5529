#include "money/MoneyFormat.h"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace orv {

std::string FixedDigits(float value, int decimals, int minIntDigits) {
  value = std::fabs(value);
  // The shortest digits that read back as this float: "d.ddde±x".
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<std::size_t>(res.ptr - buf));
  const auto e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e)) {
    if (c != '.') digits += c;
  }
  const int exponent = std::atoi(std::string(sci.substr(e + 1)).c_str());
  // digits[0] has weight 10^exponent. Keep every digit down to 10^-decimals.
  const int intDigits = exponent + 1;  // may be <= 0 for values below 1
  const int keep = intDigits + decimals;
  std::string kept;  // digits of round(value * 10^decimals)
  if (keep > 0) {
    for (int i = 0; i < keep; ++i) {
      kept += i < static_cast<int>(digits.size()) ? digits[static_cast<std::size_t>(i)] : '0';
    }
  }
  const char next = keep >= 0 && keep < static_cast<int>(digits.size())
                        ? digits[static_cast<std::size_t>(keep)]
                        : '0';
  if (kept.empty()) kept = "0";
  if (next >= '5') {
    int i = static_cast<int>(kept.size()) - 1;
    while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9')
      kept[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      kept.insert(kept.begin(), '1');
    } else {
      ++kept[static_cast<std::size_t>(i)];
    }
  }
  // Split into whole and fraction, padding as the patterns ask.
  while (static_cast<int>(kept.size()) < decimals + minIntDigits) kept.insert(kept.begin(), '0');
  std::string whole = kept.substr(0, kept.size() - static_cast<std::size_t>(decimals));
  while (whole.size() > static_cast<std::size_t>(std::max(minIntDigits, 1)) && whole[0] == '0') {
    whole.erase(whole.begin());
  }
  if (decimals == 0) return whole;
  return whole + "." + kept.substr(kept.size() - static_cast<std::size_t>(decimals));
}

namespace {

struct Band {
  float limit;  // lower bound of the magnitude, inclusive
  float divisor;
  const char* suffix;
};
// The limits are the floats nearest to the powers of ten.
constexpr Band kBands[] = {
    {1e21f, 1e21f, "S"}, {1e18f, 1e18f, "Q"}, {1e15f, 1e15f, "q"}, {1e12f, 1e12f, "T"},
    {1e9f, 1e9f, "B"},   {1e6f, 1e6f, "M"},   {1e3f, 1e3f, "K"},
};

// True when the whole-number pattern of `amount` reads as zero.
bool RoundsToZero(const std::string& digits) {
  return digits.find_first_not_of("0.") == std::string::npos;
}

}  // namespace

std::string MoneyForamt(float amount) {
  if (std::isnan(amount)) return "$NaN";
  if (std::isinf(amount)) return amount > 0 ? "$Infinity" : "$-Infinity";
  const float magnitude = std::fabs(amount);
  const bool negative = amount < 0.0f;
  if (magnitude < 1000.0f) {
    std::string whole = FixedDigits(magnitude, 0, 3);
    // A value that rounds to nothing shows no sign.
    return std::string("$") + (negative && !RoundsToZero(whole) ? "-" : "") + whole;
  }
  for (const Band& b : kBands) {
    if (magnitude >= b.limit) {
      const float scaled = amount / b.divisor;
      return std::string("$") + (negative ? "-" : "") + FixedDigits(scaled, 2, 1) + b.suffix;
    }
  }
  return "$";  // not reached: magnitudes of 1000 and more fall in a band
}

std::optional<float> MoneyValue(std::string_view text) {
  if (text.size() < 2 || text.front() != '$') return std::nullopt;
  text.remove_prefix(1);
  double scale = 1.0;
  for (const Band& b : kBands) {
    if (text.back() == b.suffix[0]) {
      scale = static_cast<double>(b.divisor);
      text.remove_suffix(1);
      break;
    }
  }
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  // Digits with at most one point among them, and no sign or exponent of their own.
  if (text.empty() || text.find_first_not_of("0123456789.") != std::string_view::npos ||
      text.front() == '.' || text.back() == '.') {
    return std::nullopt;
  }
  double value = 0.0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  const double amount = (negative ? -value : value) * scale;
  // The largest floats are written rounded up past the largest float.
  constexpr double kLargest = 3.4028237e38;
  if (!std::isfinite(amount) || std::fabs(amount) > kLargest) return std::nullopt;
  return static_cast<float>(std::clamp(amount, -static_cast<double>(FLT_MAX),
                                       static_cast<double>(FLT_MAX)));
}

}  // namespace orv
