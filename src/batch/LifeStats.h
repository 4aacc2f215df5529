#pragma once

#include <string>
#include <vector>

#include "batch/LifeRecord.h"

namespace orv {
struct Managers;
}

namespace orv::batch {

// What the life owns at its catalogue prices, less what it owes: the balance, plus the price
// of the home it owns (not a rented one), of each vehicle it owns and of each business it
// owns (the purchase price, without upgrades or branches), less the loan's debt left.
double NetWorth(const Managers& m);

// Fills a LifeRecord as a life is played, by reading its state: once when the life begins,
// then once a month (after the policy has acted), and once at the end. What happens between
// two readings is seen as the change between them (a home bought and sold within a month is
// not seen).
class LifeStats {
 public:
  explicit LifeStats(LifeRecord& record) : r_(record) {}

  // The life has just begun: the balance at the starting age.
  void Begin(const Managers& m);
  // A month has begun and the policy has acted: counts the month and what changed.
  void Month(const Managers& m);
  // The life is over (cause: "health", "years" or "stalled"): the age and the end's figures.
  void End(const Managers& m, std::string cause);

 private:
  void See(const Managers& m);
  void Ages(const Managers& m);

  LifeRecord& r_;
  int lastAge_ = 0;
  float lastDebt_ = 0.0f;
  int lastMonthsLeft_ = 0;
  bool loanMissed_ = false;
  int ownedHome_ = -1;
  std::vector<int> vehicles_;
  std::vector<bool> businesses_;
  bool married_ = false;
  int childCount_ = 0;
  int lifeCoins_ = 0;
};

}  // namespace orv::batch
