#pragma once

#include <string>

namespace orv {

struct Managers;

// Resets every manager to an 18-year-old starting out, keeping what carries over between
// lives (life coins, start cash, the answered first-start questions, the bonus streak).
class OnStartNewGame {
 public:
  explicit OnStartNewGame(Managers& m) : m_(m) {}
  void OnStartFreshGame(const std::string& NewName, int avatar, int sXPrefer);

 private:
  Managers& m_;
};

// A random first name for an avatar of that gender.
std::string RandomName(Managers& m, bool female);

}  // namespace orv
