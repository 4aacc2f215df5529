/*
 * Times the player's stats step, the ledger's recomputation and the formatting of money amounts.
 * The first two each build a RulesGame before their timed loop, so loading the design data and
 * starting the game stay out of the result. The formatter needs no game.
 */
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "data/DesignData.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"
#include "money/MoneyFormat.h"

namespace {

struct RulesGame {
  orv::SeededRandom random{7};
  orv::FakeWallClock wall;
  std::unique_ptr<orv::Game> game;
  RulesGame() {
    auto data = orv::LoadDesignData();
    if (!data.data) std::abort();
    game = std::make_unique<orv::Game>(*data.data, random, wall,
                                       std::filesystem::temp_directory_path() / "orvanta-bench");
    auto& p = game->M().player;
    p.Health = 80;
    p.Fitness = 40;
    p.Happy = 50;
    p.Smart = 60;
    p.Looks = 50;
  }
};

void BM_StatsController(benchmark::State& state) {
  RulesGame g;
  auto& p = g.game->M().player;
  // Short messages pile up as bars; keep the dialog manager out of the measurement.
  for (auto _ : state) {
    // Health and the three illness flags go back to fixed values before each call, so what one
    // call does to them is not carried into the next.
    p.Health = 80;
    p.Fever = p.Viral = p.Bacterial = false;
    p.StatsController();
    state.PauseTiming();
    g.game->M().dialogs.MiniDialogHolder->Clear();
    g.game->Ui().Collect();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StatsController);

void BM_LedgerRecomputation(benchmark::State& state) {
  RulesGame g;
  auto& f = g.game->M().finance;
  f.listOfJobIncome = {3000.0f, 1200.0f, 850.0f};
  f.listVehicleExpeses = {120.0f, 300.0f};
  for (auto _ : state) {
    f.IncomeAndExpensCalculator();
    benchmark::DoNotOptimize(f.TotalProfit);
  }
}
BENCHMARK(BM_LedgerRecomputation);

void BM_MoneyForamt(benchmark::State& state) {
  const float amounts[] = {5.0f, 999.5f, 1234.0f, -1500.0f, 2.5e9f, 7.3e22f};
  std::size_t i = 0;
  for (auto _ : state) {
    // Cycles through the amounts; the modulus must match the array's length: i = 7 picks index 1,
    // 999.5.
    benchmark::DoNotOptimize(orv::MoneyForamt(amounts[i++ % 6]));
  }
}
BENCHMARK(BM_MoneyForamt);

}  // namespace
