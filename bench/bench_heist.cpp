#include <benchmark/benchmark.h>

#include <cstdlib>

#include "crime/CrimeManager.h"
#include "crime/heist/MiniGameMap.h"
#include "data/DesignData.h"
#include "engine/clock/Scheduler.h"
#include "engine/random/Random.h"

namespace {

// One frame of a heist with four guards on the first shipped map: the physics steps, the
// crowd, the guards' rules and sight, and the four cones.
void BM_HeistFrameFourGuards(benchmark::State& state) {
  auto loaded = orv::LoadDesignData();
  if (!loaded.data || loaded.data->heists.maps.empty()) std::abort();
  orv::CrimeManager crime;
  crime.PlayerSpeed = 2.0f;
  crime.PlayerLockPickSpeed = 0.8f;
  crime.LockPicks = 6;
  crime.MiniHeistIsRunning = false;  // guards touching the figure end nothing here
  orv::ScriptedRandom random(11);
  random.Push(4);  // four guards
  orv::Scheduler clock;
  orv::MiniGameMap map(loaded.data->heists.maps[0], {crime, random, clock, {}, {}});
  map.Start();
  orv::ui::Joystick stick("Stick");
  map.MiniPlayer.Leftjoystick = &stick;
  stick.SetKnob(0.6f, 0.5f);
  if (map.Enemies.size() != 4) std::abort();
  const float dt = 1.0f / 60.0f;
  for (int f = 0; f < 120; ++f) map.Frame(dt);  // paths found, guards under way
  for (auto _ : state) {
    map.Frame(dt);
    benchmark::DoNotOptimize(map.Enemies[0]->fieldOfView.viewMesh.vertices.data());
  }
}
BENCHMARK(BM_HeistFrameFourGuards);

}  // namespace
