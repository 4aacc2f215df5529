#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orv {
class Game;
struct Managers;
class Random;
}  // namespace orv

namespace orv::batch {

// What a policy sees of the life it plays.
struct LifeContext {
  Game& game;
  Managers& m;
  // The policy's own chance, apart from the game's, seeded from the life's seed: the
  // policy's choices never shift the draws of the rules.
  Random& rng;
  // Months since the life began (0 at the first call).
  int month = 0;
};

// A way of playing a whole life, as a player would: it acts only through the rules a
// player's clicks reach (rule functions and screen operations), never by writing fields.
class Policy {
 public:
  virtual ~Policy() = default;
  // Called once when the life has begun and then at the start of every month.
  virtual void Act(LifeContext& life) = 0;
};

// The policies by name. A new policy is one file with its class and one line in the table
// of PolicyTable.cpp.
std::unique_ptr<Policy> MakePolicy(std::string_view name);
const std::vector<std::string>& PolicyNames();

}  // namespace orv::batch
