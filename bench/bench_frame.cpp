#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "data/DesignData.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"

namespace {

struct BenchGame {
  orv::SeededRandom random{1};
  orv::FakeWallClock wall;
  std::unique_ptr<orv::Game> game;
  BenchGame() {
    auto data = orv::LoadDesignData();
    if (!data.data) std::abort();
    game = std::make_unique<orv::Game>(*data.data, random, wall,
                                       std::filesystem::temp_directory_path() / "orvanta-bench");
  }
};

// One frame of a running game in which no day ends.
void BM_IdleFrame(benchmark::State& state) {
  BenchGame b;
  b.game->Frame(1.0 / 60.0);
  auto& tc = b.game->M().timeCode;
  tc.speed = 1e-6f;  // the day-wait never ends while measuring
  tc.CallNow = true;
  b.game->Frame(1.0 / 60.0);
  for (auto _ : state) b.game->Frame(1.0 / 60.0);
}
BENCHMARK(BM_IdleFrame);

// One frame that ends the last day of a month: the new-month fan-out runs inside it.
void BM_MonthRollFrame(benchmark::State& state) {
  BenchGame b;
  auto& tc = b.game->M().timeCode;
  tc.speed = 1000.0f;  // a day every 1 ms: every frame of 1 ms passes one day
  for (auto _ : state) {
    state.PauseTiming();
    tc.date = tc.NumberOfDays(tc.month);
    state.ResumeTiming();
    b.game->Frame(0.001);
  }
}
BENCHMARK(BM_MonthRollFrame);

}  // namespace
