#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>

#include "data/DesignData.h"
#include "engine/device/WallClock.h"
#include "engine/random/Random.h"
#include "family/ContactScreens.h"
#include "game/Game.h"
#include "game/Managers.h"

namespace {

constexpr int kSlots = 10000;

// A running game with 10,000 people in the roster and the contact list on screen.
struct ContactsGame {
  orv::SeededRandom random{1};
  orv::FakeWallClock wall;
  std::unique_ptr<orv::Game> game;
  ContactsGame() {
    auto data = orv::LoadDesignData();
    if (!data.data) std::abort();
    game = std::make_unique<orv::Game>(*data.data, random, wall,
                                       std::filesystem::temp_directory_path() / "orvanta-bench");
    game->SkipStartUp();
    orv::Managers& m = game->M();
    for (int i = 0; i < kSlots; ++i) {
      const int relation = i % 3 == 0 ? static_cast<int>(orv::RelationType::Ex)
                                      : static_cast<int>(orv::RelationType::Friend);
      m.characters.AddNewCharacter(i % 16, "Friend" + std::to_string(i), 1, 20 + i % 40,
                                   20 + i % 80, i % 60, relation, 1);
    }
    auto& tc = m.timeCode;
    tc.speed = 1e-6f;  // the day-wait never ends while measuring
    tc.CallNow = true;
    m.buttonMap.ActivatePanel(orv::Panel::ContactList);
    game->Frame(1.0 / 60.0);
    game->Frame(1.0 / 60.0);
  }
  orv::ContactList& list() { return *game->M().contactList; }
};

// The contact list shown from nothing: the list of who is in contact and the rows in view.
void BM_ContactListShow10k(benchmark::State& state) {
  ContactsGame g;
  orv::Managers& m = g.game->M();
  for (auto _ : state) {
    m.buttonMap.ActivatePanel(orv::Panel::MainScreen);
    g.game->Frame(1.0 / 60.0);
    m.buttonMap.ActivatePanel(orv::Panel::ContactList);
    g.game->Frame(1.0 / 60.0);
  }
}
BENCHMARK(BM_ContactListShow10k)->Unit(benchmark::kMicrosecond);

// Scrolling the list a row at a time, one frame per step, wrapping at the end.
void BM_ContactListScroll10k(benchmark::State& state) {
  ContactsGame g;
  orv::ui::List& rows = *g.list().contacts;
  std::size_t first = 0;
  for (auto _ : state) {
    first = (first + 1) % (rows.RowCount() - orv::ui::List::kDefaultView);
    rows.SetView(first, orv::ui::List::kDefaultView);
    g.game->Frame(1.0 / 60.0);
  }
}
BENCHMARK(BM_ContactListScroll10k)->Unit(benchmark::kMicrosecond);

// An idle frame with the list visible: no day ends, nothing changes.
void BM_ContactListIdleFrame10k(benchmark::State& state) {
  ContactsGame g;
  for (auto _ : state) g.game->Frame(1.0 / 60.0);
}
BENCHMARK(BM_ContactListIdleFrame10k)->Unit(benchmark::kMicrosecond);

}  // namespace
