#pragma once

namespace orv {

// Whether the device can reach a network. The desktop has no way to tell that matters to
// the game, so it answers yes; tests and scripts can turn it off.
class Reachability {
 public:
  virtual ~Reachability() = default;
  virtual bool Reachable() const = 0;
};

// Reachable until told otherwise.
class SettableReachability final : public Reachability {
 public:
  bool Reachable() const override { return reachable; }
  bool reachable = true;
};

}  // namespace orv
