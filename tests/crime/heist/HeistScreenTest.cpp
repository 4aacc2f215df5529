#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "crime/heist/HeistGame.h"
#include "support/TestGame.h"
#include "ui/GameButtonMap.h"

namespace orv {
namespace {

using testing::TestGame;

// The game as a player meets it: the heist set up and started from its set-up panel, the
// heist screen playing the drawn map with the frame's time.
struct HeistInGame : TestGame {
  HeistInGame() {
    m().finance.BankBalance = 60000.0f;
    m().crime.LockPicks = 6;
    m().buttonMap.ActivatePanel(Panel::HeistSetUp);
    Frames(1);
  }
  HeistMiniGame& Screen() {
    return *dynamic_cast<HeistMiniGame*>(ui().Find("HeistMiniGame")->GetBehaviour());
  }
  MiniGameMap& Map() { return *Screen().Game().ActiveMap(); }
};

TEST(HeistScreenTest, StartFromTheSetUpOpensTheHeistOnTheDrawnMap) {
  HeistInGame g;
  ASSERT_GE(g.m().data.heists.maps.size(), 3u);
  ASSERT_TRUE(g.Click("HeistSetupPanel/SetUpNewHeist"));
  ASSERT_EQ(g.m().crime.MiniGameMaps, &g.Screen().Game());
  ASSERT_GE(g.Screen().Game().Active(), 0);
  g.Seconds(1.1);
  EXPECT_GT(g.m().crime.MaxLoot, 0.0f);
  ASSERT_TRUE(g.Click("HeistSetupPanel/StartButton"));
  g.Frames(2);
  EXPECT_EQ(g.m().buttonMap.ActivePanel(), 41);
  EXPECT_TRUE(g.m().crime.MiniHeistIsRunning);
  EXPECT_EQ(g.Label("HeistMiniGame/LockPickTxt"), "Door Unlocker : 6");
  EXPECT_EQ(g.Label("HeistMiniGame/CashLootTxt"), "0$");
  // The plan shows the map from its camera, with the figure on it.
  auto* plan = g.ui().FindAs<ui::Scene>("HeistMiniGame/HeistPlan");
  ASSERT_NE(plan, nullptr);
  EXPECT_EQ(plan->size, g.Map().CameraSize);
  bool figure = false;
  for (const ui::SceneShape& s : plan->shapes) figure |= s.look == ui::SceneLook::Figure;
  EXPECT_TRUE(figure);
  // The joystick on the screen moves the figure, frame by frame.
  auto* stick = g.ui().FindAs<ui::Joystick>("HeistMiniGame/Leftjoystick");
  const Vec3 before = g.Map().FigurePosition();
  stick->SetKnob(0.6f, 0.6f);
  g.Frames(10);
  const Vec3 after = g.Map().FigurePosition();
  EXPECT_GT(std::hypot(after.x - before.x, after.z - before.z), 0.1f);
}

TEST(HeistScreenTest, ReachingTheExitBanksTheLootAndReturnsToTheMainScreen) {
  HeistInGame g;
  ASSERT_TRUE(g.Click("HeistSetupPanel/SetUpNewHeist"));
  g.Seconds(1.1);
  ASSERT_TRUE(g.Click("HeistSetupPanel/StartButton"));
  g.Frames(2);
  const float balance = g.m().finance.BankBalance;
  g.m().crime.MiniGameLoot = 15000.0f;  // as if two items were collected on the way
  g.Screen().FigureOnExit = true;
  g.Frames(3);
  EXPECT_EQ(g.m().buttonMap.ActivePanel(), 2);
  EXPECT_EQ(g.Screen().Game().Active(), -1);
  EXPECT_EQ(g.m().finance.BankBalance, balance + 15000.0f);
  EXPECT_EQ(g.Info(), std::optional<std::string>("Loot Amount : $15.00K"));
}

TEST(HeistScreenTest, TouchingAGuardJailsThePlayerAndLosesTheLoot) {
  HeistInGame g;
  ASSERT_TRUE(g.Click("HeistSetupPanel/SetUpNewHeist"));
  g.Seconds(1.1);
  ASSERT_TRUE(g.Click("HeistSetupPanel/StartButton"));
  g.Frames(2);
  ASSERT_FALSE(g.Map().Enemies.empty());
  const float balance = g.m().finance.BankBalance;
  const int year = g.m().timeCode.year;
  g.m().crime.MiniGameLoot = 5000.0f;
  // The figure steps onto a guard.
  const physics::Vec2 at = g.Map().Crowd()->Position(g.Map().Enemies[0]->navMeshAgent);
  g.Map().PlaceFigure({at.x, 0.0f, at.y});
  g.Frames(3);
  EXPECT_EQ(g.Screen().Game().Active(), -1);
  EXPECT_GE(g.m().crime.JailedTime, 2);
  EXPECT_EQ(g.m().timeCode.year, year + g.m().crime.JailedTime);
  EXPECT_EQ(g.m().finance.BankBalance, balance);
  g.Seconds(2.2);
  EXPECT_EQ(g.m().buttonMap.ActivePanel(), 2);
}

}  // namespace
}  // namespace orv
