#include <unistd.h>
#include <CLI/CLI.hpp>
#include <iostream>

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
  run->add_option("FILE", files, "scenario script")->required()->check(CLI::ExistingFile);
  bool verbose = false;
  run->add_flag("-v,--verbose", verbose,
                "print each short message and info box as it appears, and each click's info box");
  auto* dump =
      app.add_subcommand("dump", "print the whole registered state of a fresh game as JSON");
  app.require_subcommand(0, 1);

  CLI11_PARSE(app, argc, argv);

  auto loaded = orv::LoadDesignData(
      dataOverride.empty() ? std::nullopt : std::optional<std::filesystem::path>(dataOverride));
  if (!loaded.data) {
    std::cerr << "orvanta-sim: cannot start: " << loaded.error << "\n";
    return 2;
  }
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
      if (orv::console::QuitRequested()) return quitStatus();
      if (!ok) return 1;
      std::cout << (files.size() > 1 ? f + ": " : std::string())
                << orv::console::Summary(stats.checks, stats.months) << "\n";
    }
    return 0;
  }
  // Played by hand, the console keeps the player's own save, as the game does.
  if (!dir && !*dump) dir = orv::Storage::DefaultDataDir();
  orv::console::Session session(*loaded.data, dir);
  if (*dump) {
    std::cout << orv::console::DumpState(session.G()) << "\n";
    return 0;
  }
  orv::console::TerminalInput terminal;
  std::istream input(&terminal);
  orv::console::RunInteractive(session, input, std::cout, ::isatty(0) != 0);
  return orv::console::QuitRequested() ? quitStatus() : 0;
}
