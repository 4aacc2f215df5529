#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace orv {

// A whole-number result worked out in 64 bits and held at the ends of int: a value written
// from outside play (a script's set, a save edited by hand) may sit at the int limit, and
// the step after it must neither wrap nor stop the game.
inline int Saturated(std::int64_t value) {
  return static_cast<int>(std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(),
                                                   std::numeric_limits<int>::max()));
}

// a + b, held at the ends of int.
inline int SaturatingAdd(int a, std::int64_t b) {
  // b is an int, or the difference of two, in the callers: the sum fits 64 bits.
  return Saturated(static_cast<std::int64_t>(a) + b);
}

}  // namespace orv
