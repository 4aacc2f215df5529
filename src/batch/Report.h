#pragma once

#include <string>
#include <vector>

#include "batch/LifeRecord.h"

namespace orv::batch {

struct ReportOptions {
  std::string title = "Balance report";
  std::string note;  // one line under the title (the batch's lives, seed and years)
};

// The balance report of a batch: one self-contained HTML page (inline CSS and SVG, no
// script, nothing fetched) with the median balance by age as a line per policy, then a
// histogram per figure and policy and the most common ends and best jobs. Policies appear in
// the order their first life comes in `lives`. Never fails: no lives give a page that says so.
std::string ReportHtml(const std::vector<LifeRecord>& lives, const ReportOptions& options = {});

// A number as the report's axes write it: three digits at most and the band letter of the
// game's money text ("950", "1.5K", "-20K", "3M", "1.2B").
std::string ShortNumber(double v);

}  // namespace orv::batch
