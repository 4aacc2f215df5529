#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "data/DesignData.h"
#include "engine/device/MemoryStorage.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"

namespace {

// A life that lasts: money, food that keeps the player fit and glad, so months go on until the
// benchmark stops. Its saves go to memory.
struct HeadlessLife {
  orv::SeededRandom random{1};
  orv::FakeWallClock wall;
  orv::MemoryStorage* storage = nullptr;
  std::unique_ptr<orv::Game> game;
  HeadlessLife() {
    auto data = orv::LoadDesignData();
    if (!data.data) std::abort();
    auto owned = std::make_unique<orv::MemoryStorage>();
    storage = owned.get();
    game = std::make_unique<orv::Game>(*data.data, random, wall, std::move(owned));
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

void Months(benchmark::State& state, bool dayFrames) {
  auto life = std::make_unique<HeadlessLife>();
  long long played = 0;
  for (auto _ : state) {
    // A life that ended (or grew very old) is replaced outside the timing.
    if (life->game->M().player.Health <= 0 || played == 1000) {
      state.PauseTiming();
      life = std::make_unique<HeadlessLife>();
      played = 0;
      state.ResumeTiming();
    }
    life->Month(dayFrames);
    ++played;
  }
  state.SetItemsProcessed(state.iterations());  // items: months
  state.counters["saves"] = benchmark::Counter(static_cast<double>(life->storage->Writes()),
                                               benchmark::Counter::kDefaults);
}

// A game month in memory, one day a frame (the console's days/months).
void BM_HeadlessMonthDayFrames(benchmark::State& state) { Months(state, true); }
BENCHMARK(BM_HeadlessMonthDayFrames);

// The same month at 60 frames a second, as the client plays it.
void BM_HeadlessMonth60Frames(benchmark::State& state) { Months(state, false); }
BENCHMARK(BM_HeadlessMonth60Frames);

}  // namespace
