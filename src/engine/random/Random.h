#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <string>
#include <vector>

namespace orv {

// The game's only source of chance.
class Random {
 public:
  virtual ~Random() = default;
  // Uniform integer in [lo, hi); returns lo when the range is empty.
  virtual int Int(int lo, int hi) = 0;
  // Uniform float in [lo, hi].
  virtual float Float(float lo, float hi) = 0;
};

// Deterministic for a given seed on every platform (no library distribution is used).
class SeededRandom final : public Random {
 public:
  explicit SeededRandom(std::uint32_t seed = 1) : engine_(seed) {}
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  int Int(int lo, int hi) override;
  float Float(float lo, float hi) override;

 private:
  std::mt19937 engine_;
};

// Returns queued values first (for tests and scenario scripts), then falls back to a seeded
// source. A queued value outside the asked range is an error: it is recorded, and the draw
// answers from the fallback instead so that the game itself stays in range.
class ScriptedRandom final : public Random {
 public:
  explicit ScriptedRandom(std::uint32_t seed = 1) : fallback_(seed) {}
  void Seed(std::uint32_t seed) { fallback_.Seed(seed); }
  void Push(double value) { queue_.push_back(value); }
  std::size_t Queued() const { return queue_.size(); }
  void ClearQueue() { queue_.clear(); }

  int Int(int lo, int hi) override;
  float Float(float lo, float hi) override;

  // Errors since the last call, oldest first.
  std::vector<std::string> TakeErrors();

 private:
  SeededRandom fallback_;
  std::deque<double> queue_;
  std::vector<std::string> errors_;
};

}  // namespace orv
