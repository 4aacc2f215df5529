#pragma once

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "data/DesignData.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "game/Game.h"
#include "support/ScratchDir.h"

namespace orv::testing {

inline DesignData BuiltInData() {
  auto loaded = LoadDesignData();
  if (!loaded.data) std::abort();
  return *loaded.data;
}

// A headless game on a fake wall clock and a scripted random source.
struct TestGame {
  // A game past its start-up screens, the clock running; see Game::SkipStartUp.
  explicit TestGame(DesignData data = BuiltInData())
      : game(std::make_unique<Game>(std::move(data), random, wall, dir.path)) {
    game->SkipStartUp();
  }

  Managers& m() { return game->M(); }
  ui::Root& ui() { return game->Ui(); }

  void Frames(int n, double dt = 1.0 / 60.0) {
    for (int i = 0; i < n; ++i) game->Frame(dt);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }
  // Runs 60 Hz frames until `days` days have passed (at most a generous number of frames).
  void Days(int days) {
    const auto target = m().timeCode.DaysPassed() + static_cast<std::uint64_t>(days);
    for (int guard = 0; m().timeCode.DaysPassed() < target && guard < 60 * 60 * 24 * 400; ++guard) {
      game->Frame(1.0 / 60.0);
    }
  }
  // The info box's text while it is open.
  std::optional<std::string> Info() {
    auto& d = m().dialogs;
    if (!d.InfoDialogBoxObj->IsShown()) return std::nullopt;
    return d.infodialogbox->MainInfo->text;
  }
  void CloseInfo() {
    if (Info()) m().dialogs.infodialogbox->DisableThisDialog();
  }
  std::string Label(const std::string& path) {
    auto* l = ui().FindAs<ui::Label>(path);
    return l ? l->text : "<no label " + path + ">";
  }
  // Presses a button of the visible screens; false when it is missing, hidden or disabled.
  bool Click(const std::string& path) {
    auto* b = ui().FindAs<ui::Button>(path);
    return b && b->Click();
  }
  // As if the calendar had been running: the event check has seen today already.
  void Settle() {
    auto& tc = m().timeCode;
    tc.lastDate = tc.date;
    tc.lastMonth = tc.month;
    tc.lastYear = tc.year;
  }

  TempDir dir;
  ScriptedRandom random{1};
  FakeWallClock wall{CivilTime{2026, 1, 1, 12, 0, 0}};
  std::unique_ptr<Game> game;
};

}  // namespace orv::testing
