#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "flow/PlayerCreation.h"
#include "flow/StartUp.h"
#include "support/TestGame.h"

namespace orv::testing {

inline const DesignData& SharedData() {
  static const DesignData data = BuiltInData();
  return data;
}

// A game from its launch, on a data directory that outlives it: it can be quit and launched
// again the way a player does, and it passes through the start-up screens itself.
struct FlowGame {
  explicit FlowGame(std::uint32_t seed = 7, const DesignData* designData = nullptr)
      : data(designData ? designData : &SharedData()), random(seed) {
    Launch();
  }

  // Quits (if running) and launches again on the same data directory.
  void Launch() {
    game.reset();
    game = std::make_unique<Game>(*data, random, wall, dir.path);
  }

  Managers& m() { return game->M(); }
  ui::Root& ui() { return game->Ui(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) game->Frame(1.0 / 60.0);
  }
  // Runs frames until `done` holds; the number of frames it took, or -1 after `limit`.
  int FramesUntil(const std::function<bool()>& done, int limit = 60 * 60) {
    for (int n = 0; n <= limit; ++n) {
      if (done()) return n;
      game->Frame(1.0 / 60.0);
    }
    return -1;
  }
  int FramesUntilShown(const std::string& path, int limit = 60 * 60) {
    return FramesUntil([&] { return Shown(path); }, limit);
  }

  bool Shown(const std::string& path) {
    ui::Widget* w = ui().Find(path);
    return w && w->IsShown();
  }
  template <class W>
  W& Get(const std::string& path) {
    auto* w = dynamic_cast<W*>(ui().Find(path));
    if (!w) {
      ADD_FAILURE() << "no widget " << path;
      std::abort();
    }
    return *w;
  }
  LoadingScreen& Bar() {
    return *dynamic_cast<LoadingScreen*>(m().startLoading->SetupScreens[0]->GetBehaviour());
  }
  ui::Button& Button(const std::string& path) { return Get<ui::Button>(path); }
  // Clicks like a player: false when the button is hidden or disabled.
  bool Press(const std::string& path) { return Button(path).Click(); }
  void Type(const std::string& path, const std::string& text) {
    Get<ui::InputField>(path).SetText(text);
  }

  // A first start: waits for the bar, answers the age question and accepts the notice.
  void AnswerFirstStart(const std::string& age = "25") {
    ASSERT_GE(FramesUntilShown("OnStartLoading/AgeSelector", 600), 0);
    Type("OnStartLoading/AgeInput", age);
    ASSERT_TRUE(Press("OnStartLoading/DoneButton"));
    ASSERT_TRUE(Shown("OnStartLoading/AdvertisementPolicyPanel"));
    ASSERT_TRUE(Press("OnStartLoading/AcceptButton"));
  }
  // From a launch to the creation screen: the questions when they come, then New Life.
  void ToCreation() {
    const int n = FramesUntil([&] {
      if (Shown("OnStartLoading/AgeSelector")) {
        Type("OnStartLoading/AgeInput", "25");
        Press("OnStartLoading/DoneButton");
      }
      if (Shown("OnStartLoading/AdvertisementPolicyPanel")) Press("OnStartLoading/AcceptButton");
      return m().startLoading->StopStartScreen;
    });
    ASSERT_GE(n, 0) << "start-up never ended";
    ASSERT_TRUE(Press("StartPanel/StartNewGame"));
    ASSERT_TRUE(Shown("PlayerCreation"));
  }
  // Fills in the open creation screen and finishes it.
  void Create(const std::string& name, int avatar, int pref, bool guide) {
    ASSERT_TRUE(Shown("PlayerCreation"));
    Type("PlayerCreation/firstNamesInput", name);
    ASSERT_TRUE(Press("PlayerCreation/browseAvatar"));
    ASSERT_TRUE(Press("PlayerCreation/AvtarHolder[" + std::to_string(avatar) + "]/OnSelectAvatar"));
    ASSERT_TRUE(Press("PlayerCreation/SelectSexualPrefrence" + std::to_string(pref)));
    if (m().playerCreation->ShowGuide != guide) {
      ASSERT_TRUE(Press("PlayerCreation/ShowGuidButton"));
    }
    ASSERT_TRUE(Press("PlayerCreation/OnClickFinished"));
  }
  // A first launch all the way into a running first life, the guide off.
  void FirstLife(const std::string& name = "Ada", int avatar = 0) {
    ToCreation();
    Create(name, avatar, 1, false);
  }
  // A later launch: waits for "Continue" and presses it.
  void Continue() {
    ASSERT_GE(FramesUntil([&] { return Button("StartPanel/Resume").enabled; }, 600), 0);
    ASSERT_TRUE(Press("StartPanel/Resume"));
  }
  // Runs until the next monthly step has happened.
  void Month() {
    const auto before = m().events.OnNewMonth.RaisedCount();
    ASSERT_GE(
        FramesUntil([&] { return m().events.OnNewMonth.RaisedCount() > before; }, 60 * 60 * 2), 0);
  }
  // The health rule ends the life at the next monthly stat step.
  void DieAtMonthEnd() {
    m().player.BirthMonth = 6;  // no birthday on the way
    m().player.Health = 1;
    m().player.Fitness = 1;
    ASSERT_NO_FATAL_FAILURE(Month());
    ASSERT_LE(m().player.Health, 0);
    ASSERT_TRUE(Shown("GameOverPanel"));
  }
  // Every registered field, printed: a picture of the whole game state.
  std::map<std::string, std::string> State() {
    std::map<std::string, std::string> out;
    for (const std::string& name : game->Reg().FieldNames()) {
      auto v = game->Reg().Get(name);
      out[name] = v ? v->ToString() : "?";
    }
    return out;
  }

  TempDir dir;
  const DesignData* data;
  ScriptedRandom random;
  FakeWallClock wall{CivilTime{2026, 3, 1, 9, 0, 0}};
  std::unique_ptr<Game> game;
};

}  // namespace orv::testing
