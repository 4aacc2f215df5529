#pragma once

#include <gtest/gtest.h>

#include "crime/CrimeRules.h"
#include "support/TestGame.h"

namespace orv::testing {

// Heist maps without a floor: which one is active, and what activating one reports.
struct FakeHeistMaps final : HeistMaps {
  FakeHeistMaps(CrimeManager& crime, int count) : crime(crime), count(count) {}
  int Count() const override { return count; }
  int Active() const override { return active; }
  void HideAll() override {
    active = -1;
    ++hides;
  }
  void Activate(int i) override {
    active = i;
    crime.TotalGuards = 2 + i;
    crime.MaxLoot = 10000.0f * static_cast<float>(i + 1);
  }

  CrimeManager& crime;
  int count;
  int active = -1;
  int hides = 0;
};

// A game past its start-up with fake heist maps in place.
struct CrimeGame : TestGame {
  CrimeGame() {
    m().crime.MiniGameMaps = &maps;
    Settle();
  }
  ~CrimeGame() { m().crime.MiniGameMaps = nullptr; }

  CrimeDesk Desk() { return CrimeDeskOf(m()); }
  void Jail(int years) {
    CrimeDesk d = Desk();
    Getjailed(d, years);
  }

  FakeHeistMaps maps{m().crime, 3};
};

}  // namespace orv::testing
