/*
 * Turns the command line into one job: merging batch pieces, playing a batch of lives, running
 * scenario scripts, dumping a fresh game, or, with no subcommand, the interactive console. Parsing
 * fills local variables, and the branches below then test the subcommands in turn, each returning
 * its own exit status. Merging comes before the design data is loaded; the other jobs all work
 * from that one loaded copy. Quit signals are hooked before a batch, script or console session
 * starts, so an interrupted job winds down and reports the signal in its status.
 */
#include <unistd.h>
#include <CLI/CLI.hpp>
#include <algorithm>
#include <iostream>

#include "batch/Policy.h"
#include "console/Batch.h"
#include "console/QuitSignal.h"
#include "console/Script.h"
#include "console/Session.h"
#include "console/TerminalInput.h"
#include "data/DesignData.h"
#include "engine/device/Storage.h"

int main(int argc, char** argv) {
  CLI::App app{"orvanta-sim: the headless game console and scenario runner"};
  app.set_help_all_flag("--help-all");
  std::string dataOverride;
  std::string dataDir;
  app.add_option("--data", dataOverride,
                 "load design data from this directory instead of the built-in copy")
      ->check(CLI::ExistingDirectory);
  app.add_option("--data-dir", dataDir,
                 "use this directory for the game's files and leave it in place");

  std::vector<std::string> files;
  auto* run = app.add_subcommand("run", "run scenario scripts; stops at the first failing line");
  // ExistingFile is checked while parsing, so a mistyped name among several stops the program
  // before the first script runs.
  run->add_option("FILE", files, "scenario script")->required()->check(CLI::ExistingFile);
  bool verbose = false;
  run->add_flag("-v,--verbose", verbose,
                "print each short message and info box as it appears, and each click's info box");
  auto* dump =
      app.add_subcommand("dump", "print the whole registered state of a fresh game as JSON");

  // Many lives at once, each its own seeded game without files.
  auto* batchCmd = app.add_subcommand("batch", "play many headless lives and summarise them");
  // Lets the main program's options follow the subcommand name, as in "batch --data DIR --lives
  // 10"; otherwise --data there would be rejected as unknown.
  batchCmd->fallthrough();
  orv::batch::BatchOptions batchOptions;
  std::vector<std::string> policies;
  // 0 stands for "not given": the range check on --years starts at 1, so it cannot be typed, and
  // batchOptions.years then keeps its default.
  int years = 0;
  std::string batchOut;
  std::string keepSaves;
  batchCmd->add_option("--lives", batchOptions.lives, "lives played by each policy")
      ->required()
      ->check(CLI::Range(std::int64_t{1}, std::int64_t{orv::batch::kMaxBatchLives}));
  batchCmd
      ->add_option("--first", batchOptions.first,
                   "index of the first life (a piece of a larger batch)")
      ->check(CLI::Range(std::int64_t{0}, std::int64_t{1} << 40));
  batchCmd->add_option("--policy", policies,
                       "a policy to play every life with (repeatable; default: every policy)");
  batchCmd->add_option("--seed", batchOptions.seed, "the batch's seed; each life's follows");
  batchCmd->add_option("--years", years, "years played of each life (default: to its end)")
      ->check(CLI::Range(1, orv::batch::kMaxYears));
  batchCmd->add_option("--threads", batchOptions.threads, "lives played at once (default: cores)")
      ->check(CLI::Range(1, 1024));
  batchCmd->add_option("--out", batchOut, "write lives.jsonl and summary.csv to this directory");
  batchCmd->add_option("--keep-saves", keepSaves, "write each life's last save to this directory");
  std::string batchReport;
  batchCmd->add_option("--report", batchReport, "write the balance report (one HTML page) here");

  auto* mergeCmd =
      app.add_subcommand("batch-merge", "merge the outputs of pieces of a batch into one summary");
  mergeCmd->fallthrough();
  std::vector<std::string> pieces;
  std::string mergeOut;
  mergeCmd->add_option("DIR", pieces, "a piece's --out directory")
      ->required()
      ->check(CLI::ExistingDirectory);
  mergeCmd->add_option("--out", mergeOut, "write the merged lives.jsonl and summary.csv here");
  std::string mergeReport;
  mergeCmd->add_option("--report", mergeReport, "write the balance report (one HTML page) here");
  // None or one: naming no subcommand is valid and leads to the interactive console at the end.
  app.require_subcommand(0, 1);

  // Returns from main on a parse error or a help request, so the code below sees only values that
  // passed their checks.
  CLI11_PARSE(app, argc, argv);

  // An option left out leaves its string empty, which becomes nullopt here.
  auto optionalPath = [](const std::string& p) {
    return p.empty() ? std::nullopt : std::optional<std::filesystem::path>(p);
  };
  // A subcommand tests true when it was named on the command line. Merging reads only the pieces'
  // directories, so --data has no effect on it.
  if (*mergeCmd) {
    std::vector<std::filesystem::path> dirs(pieces.begin(), pieces.end());
    return orv::console::BatchMergeCommand(dirs, optionalPath(mergeOut), std::cout, std::cerr,
                                           optionalPath(mergeReport));
  }
  if (*batchCmd) {
    const auto& known = orv::batch::PolicyNames();
    batchOptions.policies = policies.empty() ? known : policies;
    for (auto it = batchOptions.policies.begin(); it != batchOptions.policies.end(); ++it) {
      const std::string& p = *it;
      // Searches only the names before this one: for "a b a" the third finds the first and the
      // batch is refused, while a first mention finds nothing and gets it back.
      if (std::find(batchOptions.policies.begin(), it, p) != it) {
        std::cerr << "orvanta-sim batch: policy \"" << p << "\" is named more than once\n";
        return 2;
      }
      if (std::find(known.begin(), known.end(), p) != known.end()) continue;
      std::string names;
      for (const auto& k : known) names += (names.empty() ? "" : ", ") + k;
      std::cerr << "orvanta-sim batch: unknown policy \"" << p << "\" (the policies: " << names
                << ")\n";
      return 2;
    }
    if (years > 0) batchOptions.years = years;
    batchOptions.make = orv::batch::MakePolicy;
    batchOptions.keepSaves = optionalPath(keepSaves);
    if (batchOptions.keepSaves) {
      // Made before any life is played, so a directory that cannot be created ends the run at once
      // instead of after long play.
      if (auto made = orv::Storage(*batchOptions.keepSaves).EnsureDir(); !made) {
        std::cerr << "orvanta-sim batch: " << made.error() << "\n";
        return 1;
      }
    }
  }

  auto loaded = orv::LoadDesignData(
      dataOverride.empty() ? std::nullopt : std::optional<std::filesystem::path>(dataOverride));
  if (!loaded.data) {
    std::cerr << "orvanta-sim: cannot start: " << loaded.error << "\n";
    return 2;
  }
  if (*batchCmd) {
    // A quit signal plays no more lives: the lives played so far are summed up and written.
    orv::console::InstallQuitSignals();
    batchOptions.stop = [] { return orv::console::QuitRequested(); };
    const int status = orv::console::BatchCommand(*loaded.data, batchOptions,
                                                  optionalPath(batchOut), std::cout, std::cerr,
                                                  optionalPath(batchReport));
    // The signal outranks the batch's own status: SIGINT (2) gives 130, SIGTERM (15) gives 143.
    return orv::console::QuitRequested() ? 128 + orv::console::QuitSignal() : status;
  }
  // Left empty, each script's session gets its own temporary directory; with --data-dir all the
  // scripts share one, so a later script starts with the files an earlier one left.
  std::optional<std::filesystem::path> dir;
  if (!dataDir.empty()) dir = dataDir;

  // SIGTERM and SIGINT end the program through the ordinary path, which saves the life.
  orv::console::InstallQuitSignals();
  // A shell reports a program that ended on a signal as 128 plus its number.
  auto quitStatus = [] { return 128 + orv::console::QuitSignal(); };

  if (*run) {
    for (const auto& f : files) {
      orv::console::ScriptStats stats;
      const bool ok =
          orv::console::RunScriptFile(f, *loaded.data, dir, std::cout, std::cerr, verbose, &stats);
      // Asked before ok, so an interrupted script reports the signal whether or not its lines
      // passed.
      if (orv::console::QuitRequested()) return quitStatus();
      if (!ok) return 1;
      std::cout << (files.size() > 1 ? f + ": " : std::string())
                << orv::console::Summary(stats.checks, stats.months) << "\n";
    }
    return 0;
  }
  // Played by hand, the console keeps the player's own save, as the game does.
  if (!dir && !*dump) dir = orv::Storage::DefaultDataDir();
  // A dump without --data-dir still has no directory here, so it runs in a temporary one and the
  // player's save is not touched.
  orv::console::Session session(*loaded.data, dir);
  if (*dump) {
    std::cout << orv::console::DumpState(session.G()) << "\n";
    return 0;
  }
  // Declared before the stream that reads through it, since the stream keeps only a pointer and
  // must be destroyed first.
  orv::console::TerminalInput terminal;
  std::istream input(&terminal);
  // The prompt is shown only when standard input is a terminal; piped commands run without it.
  orv::console::RunInteractive(session, input, std::cout, ::isatty(0) != 0);
  return orv::console::QuitRequested() ? quitStatus() : 0;
}
