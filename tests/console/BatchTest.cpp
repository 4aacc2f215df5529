// The batch commands: a batch split by life index and merged again is the batch run whole.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "batch/LifeJson.h"
#include "batch/TestPolicies.h"
#include "console/Batch.h"
#include "support/ScratchDir.h"

namespace orv::console {
namespace {

namespace fs = std::filesystem;
using orv::testing::TempDir;

// Reads in binary so that two files are compared byte for byte. A file that cannot be opened gives
// an empty string rather than an error.
std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Makes the parent folders first, since an ofstream does not create them. The stream is a
// temporary, so the text is flushed and the file closed before Put returns.
void Put(const fs::path& p, const std::string& text) {
  fs::create_directories(p.parent_path());
  std::ofstream(p, std::ios::binary) << text;
}

// Fixes everything but the range of life indices, so two pieces differ only in the lives they
// cover: Piece(0, 3) and Piece(3, 3) together span the range of Piece(0, 6).
batch::BatchOptions Piece(std::int64_t first, std::int64_t lives) {
  batch::BatchOptions o;
  o.first = first;
  o.lives = lives;
  o.policies = {"worker", "idle"};
  o.seed = 11;
  o.years = 2;
  o.threads = 3;
  o.make = batch::testing::MakeTestPolicy;
  return o;
}

TEST(BatchCommand, TwoHalvesMergedAreTheWholeBatch) {
  TempDir dir;
  const fs::path whole = dir.path / "whole", a = dir.path / "a", b = dir.path / "b",
                 merged = dir.path / "merged";
  // Only the whole batch prints to `table`; the halves print to `out`, so that `table` can be
  // compared with the merged table below.
  std::ostringstream out, err, table;
  const auto& data = batch::testing::Data();
  ASSERT_EQ(BatchCommand(data, Piece(0, 6), whole, table, err, whole / "report.html"), 0)
      << err.str();
  ASSERT_EQ(BatchCommand(data, Piece(0, 3), a, out, err), 0) << err.str();
  ASSERT_EQ(BatchCommand(data, Piece(3, 3), b, out, err), 0) << err.str();
  // The pieces in either order.
  std::ostringstream mergedTable;
  // With b ahead of a, the files can match only if the merge puts the lives in order itself.
  ASSERT_EQ(BatchMergeCommand({b, a}, merged, mergedTable, err, merged / "report.html"), 0)
      << err.str();

  for (const char* file : {"lives.jsonl", "summary.csv", "report.html"}) {
    // Two files that are both missing would read as equal empty strings, so the whole batch's file
    // must hold something first.
    EXPECT_FALSE(Slurp(whole / file).empty()) << file;
    EXPECT_EQ(Slurp(merged / file), Slurp(whole / file)) << file;
  }
  EXPECT_EQ(mergedTable.str(), table.str());
  // rfind from position 0 can match only at the very start, so this asks that the table opens with
  // "worker", the first policy in Piece.
  EXPECT_EQ(table.str().rfind("worker\n", 0), 0u);
}

// A batch is bounded: no more lives than its records can be held for, and a stop (a quit
// signal) plays no more of them, the batch being the lives played so far.
TEST(BatchCommand, ABatchEndsWithinItsBounds) {
  const auto& data = batch::testing::Data();
  // Two policies: half the most lives a batch holds each.
  const std::int64_t most = batch::kMaxBatchLives / 2;
  batch::BatchOptions tooMany = Piece(0, most + 1);
  auto refused = batch::RunBatch(data, tooMany);
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().rfind(std::to_string(most + 1) + " lives of 2 policies are more", 0),
            0u)
      << refused.error();

  batch::BatchOptions stopped = Piece(0, most);
  stopped.threads = 1;
  int asked = 0;
  // The stop comes as the fourth life (of two policies) is about to begin.
  stopped.stop = [&asked] { return ++asked > 3; };
  auto lives = batch::RunBatch(data, stopped);
  ASSERT_TRUE(lives) << lives.error();
  ASSERT_EQ(lives->size(), 3u);
  EXPECT_EQ((*lives)[2].index, 1);
  EXPECT_EQ((*lives)[2].policy, "worker");
}

TEST(BatchCommand, MergeRefusesBadPieces) {
  TempDir dir;
  batch::LifeRecord life;
  life.index = 4;
  life.policy = "idle";
  life.cause = "years";
  const std::string line = batch::LifeJsonLine(life) + "\n";
  Put(dir.path / "good/lives.jsonl", line);
  Put(dir.path / "bad/lives.jsonl", line + "{\"index\": 5}\n");
  fs::create_directories(dir.path / "empty");

  struct Case {
    std::vector<std::string> pieces;
    std::string error;
  };
  const std::string root = dir.path.string() + "/";
  const Case cases[] = {
      {{"bad"}, root + "bad/lives.jsonl:2: \"seed\" is missing"},
      {{"good", "good"}, "life 4 of policy \"idle\" is in more than one piece"},
      {{"empty"}, root + "empty/lives.jsonl: cannot be opened"},
  };
  // The cases share one output folder, so it must still be absent after each refusal.
  for (const Case& c : cases) {
    std::vector<fs::path> dirs;
    for (const auto& p : c.pieces) dirs.push_back(dir.path / p);
    std::ostringstream out, err;
    EXPECT_EQ(BatchMergeCommand(dirs, dir.path / "out", out, err), 1) << c.error;
    EXPECT_EQ(err.str(), c.error + "\n");
    EXPECT_FALSE(fs::exists(dir.path / "out")) << "nothing is written for " << c.error;
  }
}

// An output's place that holds something other than what the output is (a directory, a FIFO
// or a file in the wrong place) is refused before any life is played or merged, and is left
// as it was.
TEST(BatchCommand, AnOutputInTheWrongKindOfPlaceIsRefusedAndLeftAlone) {
  TempDir dir;
  const fs::path folder = dir.path / "folder", fifo = dir.path / "fifo", file = dir.path / "file",
                 outs = dir.path / "outs", fresh = dir.path / "fresh";
  fs::create_directories(folder);
  fs::create_directories(outs / "summary.csv");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  ASSERT_EQ(::mkfifo((outs / "lives.jsonl").c_str(), 0600), 0);
  Put(file, "kept");
  struct Case {
    std::optional<fs::path> out, report;
    std::string error;
  };
  const Case cases[] = {
      {fresh, folder, folder.string() + ": is a directory, not a file for the report"},
      {fresh, fifo, fifo.string() + ": is not a regular file, not replaced by the report"},
      {fifo, std::nullopt, fifo.string() + ": is not a directory, not a place for the outputs"},
      {file, std::nullopt, file.string() + ": is not a directory, not a place for the outputs"},
      {outs, std::nullopt,
       (outs / "lives.jsonl").string() + ": is not a regular file, not replaced by the outputs"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.error);
    std::ostringstream table, err, mergeErr;
    EXPECT_EQ(BatchCommand(batch::testing::Data(), Piece(0, 2), c.out, table, err, c.report), 1);
    EXPECT_EQ(err.str(), c.error + "\n");
    EXPECT_EQ(BatchMergeCommand({dir.path}, c.out, table, mergeErr, c.report), 1);
    EXPECT_EQ(mergeErr.str(), c.error + "\n");
    EXPECT_EQ(table.str(), "") << "nothing was played or merged";
    EXPECT_FALSE(fs::exists(fresh));
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_fifo(outs / "lives.jsonl"));
    EXPECT_TRUE(fs::is_directory(outs / "summary.csv"));
    EXPECT_EQ(Slurp(file), "kept");
  }
  // The summary's place holding a directory is refused the same way.
  fs::remove(outs / "lives.jsonl");
  std::ostringstream table, err;
  EXPECT_EQ(BatchCommand(batch::testing::Data(), Piece(0, 2), outs, table, err), 1);
  EXPECT_EQ(err.str(),
            (outs / "summary.csv").string() + ": is a directory, not a file for the outputs\n");
  EXPECT_FALSE(fs::exists(outs / "lives.jsonl"));
}

// The console binary the build put next to the test folder (ORVANTA_SIM says otherwise).
fs::path ConsoleBinary() {
  if (const char* env = std::getenv("ORVANTA_SIM")) return env;
  // canonical follows the link to the running test, and two steps up leave its folder: /b/tests/t
  // gives /b/orvanta-sim.
  return fs::canonical("/proc/self/exe").parent_path().parent_path() / "orvanta-sim";
}

TEST(BatchCommand, AnUnknownPolicyIsRefusedWithTheNames) {
  TempDir dir;
  const fs::path err = dir.path / "err";
  // The shell runs this line: the single quotes keep paths with spaces whole, and the error output
  // goes to a file that can be read afterwards.
  const std::string cmd = "ASAN_OPTIONS=detect_leaks=0 '" + ConsoleBinary().string() +
                          "' batch --lives 2 --policy idle --policy gambler --out '" +
                          (dir.path / "out").string() + "' 2>'" + err.string() + "'";
  const int status = std::system(cmd.c_str());
  // std::system returns a wait status, which holds an exit code only if the process ended by
  // itself.
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2);
  const std::string text = Slurp(err);
  EXPECT_EQ(text.rfind("orvanta-sim batch: unknown policy \"gambler\" (the policies: idle, ", 0),
            0u)
      << text;
  EXPECT_FALSE(fs::exists(dir.path / "out"));
}

}  // namespace
}  // namespace orv::console
