#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/LifeRecord.h"
#include "engine/base/Result.h"

namespace orv::batch {

// One balance target of data/balance.json: a bound on a figure of the lives of one policy
// (or of each policy, "*"). Either the share of lives whose figure is above (or below) a
// threshold, or a percentile of the figure, is held between `atLeast` and `atMost`.
struct BalanceTarget {
  std::string policy;  // a policy's name, or "*" for each policy in turn
  std::string figure;  // a figure's name, as the summary gives it ("bestSalary")
  // A share target: lives whose figure is strictly above `above` (or below `below`); a life
  // without the figure does not count as either.
  std::optional<double> above, below;
  // A percentile target instead (1..100, nearest rank).
  std::optional<int> percentile;
  std::optional<double> atLeast, atMost;  // fractions 0..1 for a share
  std::string why;                        // the designer's reason, shown when it fails
};

// The targets and the batch they are judged on.
struct BalanceTargets {
  long long lives = 200;
  int years = 22;  // from 18: the lives are judged at 40
  unsigned seed = 1;
  std::vector<BalanceTarget> targets;
};

// Reads the JSON text of data/balance.json. A bad file gets a message naming the target and
// the field; nothing is half-read.
Result<BalanceTargets> ParseBalanceTargets(std::string_view json,
                                           const std::vector<std::string>& policies);

// The targets the lives miss, one sentence each ("diligent: bestSalary above 10000 in 31% of
// 200 lives, wanted at least 50%"); empty when all hold. A target of a policy that played no
// life is missed as well.
std::vector<std::string> MissedTargets(const BalanceTargets& t,
                                       const std::vector<LifeRecord>& lives);

}  // namespace orv::batch
