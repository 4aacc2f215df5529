#pragma once

#include <optional>
#include <string>
#include <vector>

#include "batch/LifeRecord.h"

namespace orv::batch {

// The p-th percentile (0 < p <= 100) by nearest rank: the smallest value with at least p % of
// the values at or below it, the ceil(p/100 * n)-th of the sorted values. Not a number: none
// are counted (they are kept out first). None for no values.
std::optional<double> Percentile(std::vector<double> values, int p);

// The percentiles of one figure over the lives of one policy.
struct SummaryRow {
  std::string policy;
  std::string figure;
  long long lives = 0;  // lives that have the figure
  std::optional<double> p10, p50, p90;
};

// One row per policy (in the order they first appear in `lives`) and figure ("ageAtEnd",
// "at40.balance", ... in the order of the JSON line).
std::vector<SummaryRow> Summarize(const std::vector<LifeRecord>& lives);
// "policy,figure,lives,p10,p50,p90" and a line per row; numbers in the shortest form that
// reads back as the same double, an empty cell for none.
std::string SummaryCsv(const std::vector<SummaryRow>& rows);
// The same rows as an aligned table for the terminal, a block per policy.
std::string SummaryTable(const std::vector<SummaryRow>& rows);

}  // namespace orv::batch
