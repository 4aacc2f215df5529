#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "batch/Policy.h"
#include "data/DesignData.h"
#include "engine/device/MemoryStorage.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"

namespace orv::testing {

// One headless life played by a policy, a month at a time, one day a frame, its saves in
// memory.
struct PolicyLife {
  // avatar: even ids are women, odd ones men; preference: 1 heterosexual, 2 homosexual.
  PolicyLife(const std::string& policyName, std::uint32_t seed, int avatar = 1, int preference = 1,
             const DesignData* data = nullptr)
      : random(seed), choices(seed ^ 0x9e3779b9u), policy(batch::MakePolicy(policyName)) {
    if (!policy) std::abort();
    DesignData design;
    if (data) {
      design = *data;
    } else {
      auto loaded = LoadDesignData();
      if (!loaded.data) std::abort();
      design = *loaded.data;
    }
    game =
        std::make_unique<Game>(std::move(design), random, wall, std::make_unique<MemoryStorage>());
    game->SkipStartUp();
    m().newLife.OnStartFreshGame("Ada", avatar, preference);
    Act();
  }

  Managers& m() { return game->M(); }
  bool Ended() { return m().player.Health <= 0; }
  int Age() { return m().player.age; }

  // The days until the next month begins, then the policy's turn.
  void Month() {
    Days();
    Act();
  }
  // The days until the next month begins.
  void Days() {
    if (Ended()) return;
    auto& months = m().events.OnNewMonth;
    const auto target = months.RaisedCount() + 1;
    for (int frame = 0; months.RaisedCount() < target && frame < 4000 && !Ended(); ++frame) {
      const double day = game->DayFrameSeconds();
      game->Frame(day > 0.0 ? day : 1.0 / 60.0);
    }
    ++month;
  }
  // Until the player is `age` (or the life ends).
  void UntilAge(int age) {
    while (!Ended() && Age() < age) Month();
  }

  void Act() {
    if (Ended()) return;
    batch::LifeContext life{*game, m(), choices, month};
    policy->Act(life);
  }

  SeededRandom random;
  SeededRandom choices;
  FakeWallClock wall{CivilTime{2026, 1, 1, 12, 0, 0}};
  std::unique_ptr<batch::Policy> policy;
  std::unique_ptr<Game> game;
  int month = 0;
};

}  // namespace orv::testing
