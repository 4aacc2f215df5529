#pragma once

#include <istream>
#include <string>
#include <string_view>
#include <vector>

#include "batch/LifeRecord.h"
#include "engine/base/Result.h"

namespace orv::batch {

// One life as one JSON line (no newline), its keys always in the same order. Numbers are
// written in the shortest form that reads back as the same double, so a record read back
// and written again gives the same bytes.
std::string LifeJsonLine(const LifeRecord& life);
// The record of one line; an error names what is wrong with it.
Result<LifeRecord> ParseLifeJsonLine(std::string_view line);
// Every line of a lives file; an error names the file (as `name`) and the line.
Result<std::vector<LifeRecord>> ReadLives(std::istream& in, const std::string& name);

}  // namespace orv::batch
