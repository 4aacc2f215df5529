/*
 * Draws numbers from a seeded engine or from a queue of preset values. A preset value is used up
 * by the draw that reads it, even when it is refused and the seeded fallback answers instead.
 */
#include "engine/random/Random.h"

#include <cmath>
#include <cstdint>

namespace orv {

int SeededRandom::Int(int lo, int hi) {
  if (hi <= lo) return lo;
  // Widened to 64 bits because hi - lo can exceed an int. For a span of 10 the limit below is
  // 4294967290, so the top 6 engine values are redrawn and each remainder is equally likely.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo);
  // Rejection sampling keeps the draw exactly uniform.
  const std::uint64_t limit = (std::uint64_t{1} << 32) - ((std::uint64_t{1} << 32) % span);
  std::uint64_t v;
  do {
    v = engine_();
  } while (v >= limit);
  return static_cast<int>(lo + static_cast<std::int64_t>(v % span));
}

float SeededRandom::Float(float lo, float hi) {
  if (hi <= lo) return lo;
  // 24 random bits over [0, 1] inclusive of both ends.
  const float unit = static_cast<float>(engine_() >> 8) / static_cast<float>((1u << 24) - 1);
  const float v = lo + (hi - lo) * unit;
  // Rounding in the sum can land just above hi.
  return v > hi ? hi : v;
}

int ScriptedRandom::Int(int lo, int hi) {
  if (queue_.empty()) return fallback_.Int(lo, hi);
  const double v = queue_.front();
  queue_.pop_front();
  const bool whole = std::floor(v) == v;
  // An empty range accepts only lo, matching what SeededRandom returns for it.
  if (!whole || v < lo || v >= (hi > lo ? hi : lo + 1)) {
    errors_.push_back("rigged value " + std::to_string(v) + " is not an integer in [" +
                      std::to_string(lo) + ", " + std::to_string(hi) + ")");
    return fallback_.Int(lo, hi);
  }
  return static_cast<int>(v);
}

float ScriptedRandom::Float(float lo, float hi) {
  if (queue_.empty()) return fallback_.Float(lo, hi);
  const float v = static_cast<float>(queue_.front());
  queue_.pop_front();
  // The negated form also refuses NaN.
  if (!(v >= lo && v <= hi)) {
    errors_.push_back("rigged value " + std::to_string(v) + " is not in [" + std::to_string(lo) +
                      ", " + std::to_string(hi) + "]");
    return fallback_.Float(lo, hi);
  }
  return v;
}

std::vector<std::string> ScriptedRandom::TakeErrors() {
  std::vector<std::string> out;
  out.swap(errors_);
  return out;
}

}  // namespace orv
