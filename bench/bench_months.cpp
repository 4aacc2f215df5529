#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "data/DesignData.h"
#include "engine/device/MemoryStorage.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"
#include "save/SaveManager.h"

namespace {

// Holds an unreadable save that can be neither moved nor copied aside, so the game never
// writes over it: every save stops before its record is built. Months on it cost what they
// cost without saves.
class StuckStorage : public orv::MemoryStorage {
 public:
  StuckStorage() { (void)WriteAtomic(orv::SaveSystem::kFileName, "not a save"); }
  orv::Result<std::string> MoveToFreeName(std::string_view, std::string_view) const override {
    return orv::Fail("cannot move");
  }
  orv::Result<std::string> CopyToFreeName(std::string_view, std::string_view) const override {
    return orv::Fail("cannot copy");
  }
};

// A life that lasts: money, food that keeps the player fit and glad, so months go on until the
// benchmark stops. Its saves go to memory.
struct HeadlessLife {
  orv::SeededRandom random{1};
  orv::FakeWallClock wall;
  std::unique_ptr<orv::Game> game;
  explicit HeadlessLife(bool saves, const std::filesystem::path* dir = nullptr) {
    auto data = orv::LoadDesignData();
    if (!data.data) std::abort();
    std::unique_ptr<orv::Storage> storage;
    if (dir) {
      storage = std::make_unique<orv::Storage>(*dir);
    } else if (saves) {
      storage = std::make_unique<orv::MemoryStorage>();
    } else {
      storage = std::make_unique<StuckStorage>();
    }
    game = std::make_unique<orv::Game>(*data.data, random, wall, std::move(storage));
    game->SkipStartUp();
    orv::Managers& m = game->M();
    m.newLife.OnStartFreshGame("Ada", 1, 2);
    m.finance.BankBalance = 1e9f;
    m.actions.FoodHappy = 80;
    m.actions.FoodFit = 80;
  }
  // Runs until the next month begins, as the console's months does.
  void Month(bool dayFrames) {
    auto& months = game->M().events.OnNewMonth;
    const auto target = months.RaisedCount() + 1;
    while (months.RaisedCount() < target) {
      const double day = dayFrames ? game->DayFrameSeconds() : 0.0;
      game->Frame(day > 0.0 ? day : 1.0 / 60.0);
    }
  }
};

void Months(benchmark::State& state, bool dayFrames, bool saves,
            const std::filesystem::path* dir = nullptr) {
  auto life = std::make_unique<HeadlessLife>(saves, dir);
  long long played = 0;
  for (auto _ : state) {
    // A life that ended (or grew very old) is replaced outside the timing.
    if (life->game->M().player.Health <= 0 || played == 1000) {
      state.PauseTiming();
      life = std::make_unique<HeadlessLife>(saves, dir);
      played = 0;
      state.ResumeTiming();
    }
    life->Month(dayFrames);
    ++played;
  }
  state.SetItemsProcessed(state.iterations());  // items: months
}

// A game month with its saves in memory, one day a frame (the console's days/months).
void BM_HeadlessMonthDayFrames(benchmark::State& state) { Months(state, true, true); }
BENCHMARK(BM_HeadlessMonthDayFrames);

// The same month at 60 frames a second, as the client plays it.
void BM_HeadlessMonth60Frames(benchmark::State& state) { Months(state, false, true); }
BENCHMARK(BM_HeadlessMonth60Frames);

// One day a frame, with every save stopped before its record is built: the months' own cost.
void BM_HeadlessMonthDayFramesNoSaves(benchmark::State& state) { Months(state, true, false); }
BENCHMARK(BM_HeadlessMonthDayFramesNoSaves);

// One day a frame with the saves written as files, in memory where the machine has a tmpfs
// (/dev/shm), as the console runs with --data-dir there: the months plus the system's own cost
// of a file replaced each month.
void BM_HeadlessMonthDayFramesFiles(benchmark::State& state) {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path base =
      fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
  std::string name = (base / "orvanta-bench-XXXXXX").string();
  if (!::mkdtemp(name.data())) {
    state.SkipWithError("cannot make a directory for the saves");
    return;
  }
  const fs::path dir = name;
  Months(state, true, true, &dir);
  fs::remove_all(dir, ec);
}
BENCHMARK(BM_HeadlessMonthDayFramesFiles);

}  // namespace
