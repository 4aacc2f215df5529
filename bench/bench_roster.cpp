#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "data/DesignData.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"

namespace {

constexpr int kSlots = 10000;

struct RosterGame {
  orv::SeededRandom random{1};
  orv::FakeWallClock wall;
  std::unique_ptr<orv::Game> game;
  explicit RosterGame(int children) {
    auto data = orv::LoadDesignData();
    if (!data.data) std::abort();
    game = std::make_unique<orv::Game>(*data.data, random, wall,
                                       std::filesystem::temp_directory_path() / "orvanta-bench");
    game->SkipStartUp();
    orv::CharacterHolder& c = game->M().characters;
    // Friends at a strength that decays quietly; the last slots are children.
    for (int i = 0; i < kSlots; ++i) {
      if (i >= kSlots - children) {
        c.AddNewChild(i % 16, "Tom", 1, i % 18, 50, 1, 1);
      } else {
        c.AddNewCharacter(i % 16, "Emma", 1, 30, 50, 3, 1, 1);
      }
    }
    // A handful with weekly hours, as a player could keep up.
    for (int i = 0; i < 8; ++i) c.CharacterHour[static_cast<std::size_t>(i)] = 2;
    c.TotalcharacterHourCalc();
  }
};

// The roster's monthly steps, in the fan-out's order, over 10,000 slots.
void BM_RosterMonth(benchmark::State& state) {
  RosterGame b(500);
  orv::CharacterHolder& c = b.game->M().characters;
  const std::vector<int> strengths = c.Strength;
  for (auto _ : state) {
    state.PauseTiming();
    c.Strength = strengths;  // the same month every time
    state.ResumeTiming();
    c.AutoDecreaseStrength();
    c.RelationTimer();
    c.UpdateAge();
    c.RecheckChildCare();
    c.CheckRoomForChildrens();
    c.TryingForChildPerMonth();
    c.PregnancyCountDown();
  }
}
BENCHMARK(BM_RosterMonth)->Unit(benchmark::kMicrosecond);

// An idle frame with the child list shown: 2,000 of the 10,000 slots are children.
void BM_ChildrenListIdleFrame(benchmark::State& state) {
  RosterGame b(2000);
  orv::Managers& m = b.game->M();
  m.buttonMap.ActivatePanel(orv::Panel::ChildrenList);
  b.game->Frame(1.0 / 60.0);
  m.timeCode.speed = 1e-6f;  // no day ends while measuring
  b.game->Frame(1.0 / 60.0);
  for (auto _ : state) b.game->Frame(1.0 / 60.0);
}
BENCHMARK(BM_ChildrenListIdleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
