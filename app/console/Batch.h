#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "batch/BatchRunner.h"
#include "batch/LifeRecord.h"
#include "engine/base/Result.h"

namespace orv {
struct DesignData;
}

namespace orv::console {

// The outputs of a batch in `dir` (made when missing): lives.jsonl, a JSON line per life in
// the order given, and summary.csv, the percentiles of each figure per policy.
Status WriteBatchOutputs(const std::vector<batch::LifeRecord>& lives,
                         const std::filesystem::path& dir);

// The lives of the pieces of a batch, each piece a directory holding its lives.jsonl, put in
// the order one run would have given: by life index, the policies of an index in the order
// they are first met. A bad line is refused with its file and line, and so is a life (an index
// and a policy) that two pieces both hold.
Result<std::vector<batch::LifeRecord>> ReadBatchPieces(
    const std::vector<std::filesystem::path>& dirs);

// The balance report of `lives` written to the file `page` (its directory made when
// missing), the whole page or nothing; `note` is its line under the title.
Status WriteBalanceReport(const std::vector<batch::LifeRecord>& lives,
                          const std::filesystem::path& page, const std::string& note);

// `orvanta-sim batch`: plays the lives, prints the summary table on `out` and writes the
// outputs when `outDir` is set, the balance report when `report` is. 0 when done; 1 with the
// reason on `err`.
int BatchCommand(const DesignData& data, const batch::BatchOptions& options,
                 const std::optional<std::filesystem::path>& outDir, std::ostream& out,
                 std::ostream& err, const std::optional<std::filesystem::path>& report = {});
// `orvanta-sim batch-merge`: the same summary, outputs and report from the pieces' lives.
int BatchMergeCommand(const std::vector<std::filesystem::path>& dirs,
                      const std::optional<std::filesystem::path>& outDir, std::ostream& out,
                      std::ostream& err, const std::optional<std::filesystem::path>& report = {});

}  // namespace orv::console
