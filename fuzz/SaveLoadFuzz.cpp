// libFuzzer target of the whole load path: the record's decoding, the catalogue fit and the
// range fit, the restore into a headless game, and then two months of play on what was
// restored. Whatever the load accepts must be played without a crash or a sanitizer report,
// and the save written from it must pass the load again. Built by scripts/fuzz.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <span>
#include <string>
#include <variant>

#include "data/DesignData.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"
#include "save/SaveChecks.h"
#include "save/SaveManager.h"

namespace {

const orv::DesignData& Data() {
  static const orv::DesignData data = [] {
    auto loaded = orv::LoadDesignData();
    if (!loaded.data) {
      std::fprintf(stderr, "design data: %s\n", loaded.error.c_str());
      std::abort();
    }
    return *loaded.data;
  }();
  return data;
}

// One data directory for the run, in memory where there is one: every month saves.
const std::filesystem::path& Dir();
const std::filesystem::path& Dir() {
  static const std::filesystem::path dir = [] {
    const std::filesystem::path shm("/dev/shm");
    std::error_code ec;
    std::string tmpl =
        ((std::filesystem::is_directory(shm, ec) ? shm : std::filesystem::temp_directory_path()) /
         "orvanta-fuzz-XXXXXX")
            .string();
    if (!::mkdtemp(tmpl.data())) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Dir(), ignored);
    });
    return std::filesystem::path(tmpl);
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto read = orv::ReadSaveForGame(std::span(data, size), Data().catalogue);
  if (!read) return 0;
  const orv::SaveData* record = &read.value();
  // What the load accepts is inside every range: fitting it again changes nothing.
  orv::SaveData again = *record;
  if (!orv::FitSaveToCatalogue(again, Data().catalogue) || !orv::FitSaveToPlay(again) ||
      !(again == *record)) {
    std::fprintf(stderr, "a record the load accepted does not fit again unchanged\n");
    std::abort();
  }
  orv::ScriptedRandom random{1};
  orv::FakeWallClock wall;
  orv::Game game(Data(), random, wall, Dir());
  orv::RestoreSaveData(*record, game.M());
  game.SkipStartUp();
  // Two months of days, a tenth of a second each at a speed of ten days a second.
  game.M().timeCode.speed = 10.0f;
  for (int i = 0; i < 60 && game.M().player.Health > 0; ++i) game.Frame(0.1);
  game.M().saves.SaveGame();
  orv::SaveData back;
  const auto loaded = orv::SaveSystem::LoadGame(game.M().storage, game.M().data.catalogue, back);
  if (loaded.result != orv::SaveSystem::LoadResult::Loaded) {
    std::fprintf(stderr, "the save written after play is refused: %s\n", loaded.error.c_str());
    std::abort();
  }
  return 0;
}
