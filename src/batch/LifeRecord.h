#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orv::batch {

// The figures of one life at an age (25, 40, 60) or at its end.
struct Snapshot {
  double balance = 0;
  double netWorth = 0;  // the balance plus what homes, vehicles and businesses are worth,
                        // less what is owed
};

// One life of a batch, as it is written on its JSON line.
struct LifeRecord {
  std::int64_t index = 0;  // the life's index in the batch (--first K counts from K)
  std::uint32_t seed = 0;  // the life's own seed, derived from the batch seed and the index
  std::string policy;
  int ageAtEnd = 0;
  std::string cause;  // "health" (the life ended) or "years" (the run stopped it alive)
  std::optional<Snapshot> at25, at40, at60;  // absent when the life ended younger
  Snapshot atEnd;
  double bestSalary = 0;
  std::string bestJob;
  int monthsUnemployed = 0;
  int monthsHomeless = 0;
  int degrees = 0;
  int homesOwned = 0;
  int vehiclesOwned = 0;
  int businesses = 0;
  int loansTaken = 0;
  int loansDefaulted = 0;
  int friends = 0;
  int marriages = 0;
  int divorces = 0;
  int children = 0;
  int yearsInJail = 0;
  int lifeCoins = 0;
  // The balance at each birthday, from 18 on (index 0 is the balance at 18).
  std::vector<double> balanceByAge;
};

}  // namespace orv::batch
