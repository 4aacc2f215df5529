/*
 * Plays a batch of lives or gathers one from its pieces, then prints a summary table and writes
 * the outputs that were asked for. Both commands take the same path: the output places are checked
 * first, the lives come from RunBatch or ReadBatchPieces, and Report prints and writes them.
 * Because Report sees nothing but the lives, a merged batch and a whole one go through the same
 * code. The first failure puts its reason on the error stream and ends the command with 1.
 */
#include "console/Batch.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>

#include "batch/LifeJson.h"
#include "batch/Report.h"
#include "batch/Summary.h"
#include "engine/device/Storage.h"

namespace orv::console {

namespace fs = std::filesystem;

namespace {

constexpr const char* kLives = "lives.jsonl";
constexpr const char* kSummary = "summary.csv";

// What is already in an output's place: a file is replaced, a missing one made; anything else
// (a directory, a FIFO, a device) is refused before any life is played, and left as it is.
bool FileReplaceable(const fs::path& file, const char* what, std::ostream& err) {
  std::error_code ec;
  // This overload reports through ec instead of throwing. It follows symbolic links, so a link to
  // a regular file passes as one. A path that does not exist passes too.
  const fs::file_status st = fs::status(file, ec);
  if (!fs::exists(st) || fs::is_regular_file(st)) return true;
  err << file.string()
      << (fs::is_directory(st) ? ": is a directory, not a file for "
                               : ": is not a regular file, not replaced by ")
      << what << "\n";
  return false;
}

// Run by both commands before the costly work, so that a bad output path is known before the lives
// are played or read. It looks and creates nothing; a missing outDir passes, since
// WriteBatchOutputs makes it later.
bool OutputsWritable(const std::optional<fs::path>& outDir, const std::optional<fs::path>& report,
                     std::ostream& err) {
  if (report && !FileReplaceable(*report, "the report", err)) return false;
  if (!outDir) return true;
  std::error_code ec;
  const fs::file_status st = fs::status(*outDir, ec);
  if (fs::exists(st) && !fs::is_directory(st)) {
    err << outDir->string() << ": is not a directory, not a place for the outputs\n";
    return false;
  }
  // Under a missing outDir neither name exists, so both pass here.
  for (const char* name : {kLives, kSummary}) {
    if (!FileReplaceable(*outDir / name, "the outputs", err)) return false;
  }
  return true;
}

// The page's line under the title, from the lives alone: a batch merged from its pieces gives
// the page of the batch run whole.
std::string LivesNote(const std::vector<batch::LifeRecord>& lives) {
  // With no lives minmax_element would return the end iterator, which must not be dereferenced
  // below.
  if (lives.empty()) return "";
  // The lives need not be sorted: indexes 3, 5 and 4 give "Lives 3 to 5 of each policy".
  auto [lo, hi] = std::minmax_element(
      lives.begin(), lives.end(), [](const auto& a, const auto& b) { return a.index < b.index; });
  return "Lives " + std::to_string(lo->index) + " to " + std::to_string(hi->index) +
         " of each policy";
}

// The table goes out before the files are written, so it is still seen when a write fails. The
// outputs come before the report, and a failure there leaves the report unwritten.
int Report(const std::vector<batch::LifeRecord>& lives, const std::optional<fs::path>& outDir,
           const std::optional<fs::path>& report, std::ostream& out, std::ostream& err) {
  out << batch::SummaryTable(batch::Summarize(lives));
  if (outDir) {
    if (auto written = WriteBatchOutputs(lives, *outDir); !written) {
      err << written.error() << "\n";
      return 1;
    }
  }
  if (report) {
    if (auto written = WriteBalanceReport(lives, *report, LivesNote(lives)); !written) {
      err << written.error() << "\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace

Status WriteBatchOutputs(const std::vector<batch::LifeRecord>& lives, const fs::path& dir) {
  std::string lines;
  for (const auto& life : lives) lines += batch::LifeJsonLine(life) + "\n";
  const Storage files(dir);
  // The directory has to exist before the first write. A failing step ends the function, so a
  // failed summary leaves the new lives file beside whatever summary was there.
  if (auto made = files.EnsureDir(); !made) return made;
  if (auto w = files.WriteAtomic(kLives, lines); !w) return w;
  return files.WriteAtomic(kSummary, batch::SummaryCsv(batch::Summarize(lives)));
}

Status WriteBalanceReport(const std::vector<batch::LifeRecord>& lives, const fs::path& page,
                          const std::string& note) {
  // A path such as "out/" ends in a separator and has no file name to write to.
  if (!page.has_filename()) return Fail(page.string() + ": names no file for the report");
  // A bare "page.html" has an empty parent path; made absolute, it gets the current directory as
  // its parent for Storage.
  const fs::path whole = fs::absolute(page);
  const Storage files(whole.parent_path());
  return files.WriteAtomic(whole.filename().string(),
                           batch::ReportHtml(lives, {"Balance report", note}));
}

// Reads the pieces in the order of dirs, sorts the joined lives and then looks for repeats. One
// unreadable piece or bad line refuses the whole merge.
Result<std::vector<batch::LifeRecord>> ReadBatchPieces(const std::vector<fs::path>& dirs) {
  std::vector<batch::LifeRecord> lives;
  for (const auto& dir : dirs) {
    const fs::path file = dir / kLives;
    // Only a regular file is read: a FIFO or a device there would hold the merge for good.
    auto bytes = ReadRegularFile(file);
    if (!bytes) {
      return Fail(SpecialKind(file).empty() ? file.string() + ": cannot be opened" : bytes.error());
    }
    std::istringstream in(std::move(bytes).value());
    auto piece = batch::ReadLives(in, file.string());
    if (!piece) return Fail(piece.error());
    for (auto& life : *piece) lives.push_back(std::move(life));
  }
  // The policies in the order first met, then lives by index and that order.
  std::vector<std::string> policies;
  // The ranks are fixed before the sort, because the order of first meeting is lost once lives
  // move. Pieces holding B1, A1 and then A0 rank B before A and come out as A0, B1, A1.
  for (const auto& life : lives) {
    if (std::find(policies.begin(), policies.end(), life.policy) == policies.end()) {
      policies.push_back(life.policy);
    }
  }
  auto rank = [&](const std::string& p) {
    return std::find(policies.begin(), policies.end(), p) - policies.begin();
  };
  std::stable_sort(lives.begin(), lives.end(), [&](const auto& a, const auto& b) {
    if (a.index != b.index) return a.index < b.index;
    return rank(a.policy) < rank(b.policy);
  });
  // After the sort two lives with the same index and policy are neighbours, so comparing each life
  // with the one before it finds any repeat.
  for (std::size_t i = 1; i < lives.size(); ++i) {
    if (lives[i].index == lives[i - 1].index && lives[i].policy == lives[i - 1].policy) {
      return Fail("life " + std::to_string(lives[i].index) + " of policy \"" + lives[i].policy +
                  "\" is in more than one piece");
    }
  }
  return lives;
}

int BatchCommand(const DesignData& data, const batch::BatchOptions& options,
                 const std::optional<fs::path>& outDir, std::ostream& out, std::ostream& err,
                 const std::optional<fs::path>& report) {
  if (!OutputsWritable(outDir, report, err)) return 1;
  auto lives = batch::RunBatch(data, options);
  if (!lives) {
    err << lives.error() << "\n";
    return 1;
  }
  return Report(*lives, outDir, report, out, err);
}

int BatchMergeCommand(const std::vector<fs::path>& dirs, const std::optional<fs::path>& outDir,
                      std::ostream& out, std::ostream& err, const std::optional<fs::path>& report) {
  if (!OutputsWritable(outDir, report, err)) return 1;
  auto lives = ReadBatchPieces(dirs);
  if (!lives) {
    err << lives.error() << "\n";
    return 1;
  }
  return Report(*lives, outDir, report, out, err);
}

}  // namespace orv::console
