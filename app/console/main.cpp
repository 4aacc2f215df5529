#include <unistd.h>
#include <CLI/CLI.hpp>
#include <iostream>

#include "console/Script.h"
#include "console/Session.h"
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

  if (*run) {
    for (const auto& f : files) {
      if (!orv::console::RunScriptFile(f, *loaded.data, dir, std::cout, std::cerr)) return 1;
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
  orv::console::RunInteractive(session, std::cin, std::cout, ::isatty(0) != 0);
  return 0;
}
