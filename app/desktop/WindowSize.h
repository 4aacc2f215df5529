#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace orv::desktop {

// The window's size as --size gives it: WIDTHxHEIGHT, plain decimal digits, each side from
// kMinSide to kMaxSide pixels.
struct WindowSize {
  int width = 450;
  int height = 900;
};
inline constexpr int kMinSide = 200;
inline constexpr int kMaxSide = 8192;

inline std::string WindowSizeRule() {
  return "a size is WIDTHxHEIGHT, each " + std::to_string(kMinSide) + " to " +
         std::to_string(kMaxSide) + " pixels";
}

// The size, or nothing when the text is not one (a number too large for any int is
// refused, never wrapped round).
inline std::optional<WindowSize> ParseWindowSize(std::string_view text) {
  const auto x = text.find('x');
  if (x == std::string_view::npos) return std::nullopt;
  auto side = [](std::string_view digits) -> std::optional<int> {
    if (digits.empty() || digits.size() > 5) return std::nullopt;
    for (char c : digits) {
      if (c < '0' || c > '9') return std::nullopt;
    }
    int v = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), v);
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    if (v < kMinSide || v > kMaxSide) return std::nullopt;
    return v;
  };
  const auto w = side(text.substr(0, x));
  const auto h = side(text.substr(x + 1));
  if (!w || !h) return std::nullopt;
  return WindowSize{*w, *h};
}

}  // namespace orv::desktop
