/*
 * Drives the heist set-up screen through its buttons and compares labels, notices, money and
 * panels with the game state behind them. SetupGame builds a game, sets the player's abilities and
 * shows the screen, and the tests then change the manager's fields directly before clicking. Some
 * labels are refreshed when a frame runs, so a frame often comes between a change and its check.
 * Draws pushed into the random source decide which map is set up. Buying unlockers, ability
 * warnings, the help pages and the state after being caught are covered as well.
 */
#include <gtest/gtest.h>

#include "crime/CrimeGame.h"

namespace orv {
namespace {

using testing::CrimeGame;

// The set-up screen shown, its first frame drawn, any warning closed.
struct SetupGame : CrimeGame {
  // The defaults of 80 lie above the recommended 60 for fitness and 40 for IQ, so no warning is
  // open when a test begins. Lower values leave the warning open for the test to read.
  explicit SetupGame(int fitness = 80, int smart = 80) {
    m().player.Fitness = fitness;
    m().player.Smart = smart;
    Show();
  }
  // Going by way of the main screen makes the set-up panel open anew even when it is already the
  // active one. The frame afterwards fills the labels.
  void Show() {
    m().buttonMap.ActivatePanel(Panel::MainScreen);
    m().buttonMap.ActivatePanel(Panel::HeistSetUp);
    Frames(1);
  }
  bool StartEnabled() { return ui().FindAs<ui::Button>("HeistSetupPanel/StartButton")->enabled; }
  // The cover is visible while no heist is set up, so it tells the tests whether one is waiting to
  // be started.
  bool Covered() { return ui().Find("HeistSetupPanel/HesitPanel")->Visible(); }
};

TEST(HeistSetUp, ExactlyTheCostSetsUpAndLeavesNothing) {
  SetupGame g;
  auto& m = g.m();
  EXPECT_TRUE(g.Covered());
  EXPECT_FALSE(g.StartEnabled());
  EXPECT_EQ(g.Label("HeistSetupPanel/GuardCountTxt"), "0");

  // One dollar under the price of 2500 must be refused without choosing a map or touching the
  // balance.
  m.finance.BankBalance = 2499.0f;
  ASSERT_TRUE(g.Click("HeistSetupPanel/SetUpNewHeist"));
  EXPECT_EQ(g.Info(), "Insufficient Funds");
  EXPECT_EQ(g.maps.active, -1);
  EXPECT_EQ(m.finance.BankBalance, 2499.0f);
  g.CloseInfo();

  m.finance.BankBalance = 2500.0f;
  // The queued draw becomes the index of the active map. Here 2 gives 4 guards and $30.00K of
  // loot, while the last test draws 1 and gets 3 guards and $20.00K.
  g.random.Push(2);
  ASSERT_TRUE(g.Click("HeistSetupPanel/SetUpNewHeist"));
  EXPECT_EQ(g.Info(), std::nullopt);
  EXPECT_EQ(m.finance.BankBalance, 0.0f);
  EXPECT_EQ(g.maps.active, 2);
  EXPECT_FALSE(g.Covered());
  EXPECT_TRUE(g.StartEnabled());
  g.Frames(1);
  EXPECT_EQ(g.Label("HeistSetupPanel/GuardCountTxt"), "4");
  EXPECT_EQ(g.Label("HeistSetupPanel/MaxLootTxt"), "$30.00K");

  // Shown again with the heist set up: the figures stay, the batch is not reset.
  ASSERT_TRUE(g.Click("HeistSetupPanel/LockPickUp"));
  // The batch was raised from 1 to 2 just before, so a reset would show up as the $500 label.
  g.Show();
  EXPECT_FALSE(g.Covered());
  EXPECT_EQ(g.Label("HeistSetupPanel/GuardCountTxt"), "4");
  EXPECT_EQ(g.Label("HeistSetupPanel/BuyLockPickText"), "2\n($1.00K)");
  EXPECT_EQ(g.Info(), std::nullopt);
}

TEST(HeistSetUp, FiveUnlockersRefuseToStartAndASixthAllowsIt) {
  SetupGame g;
  auto& m = g.m();
  m.finance.BankBalance = 10000.0f;
  g.random.Push(0);
  ASSERT_TRUE(g.Click("HeistSetupPanel/SetUpNewHeist"));
  // The abilities change after the set-up, so the values checked below can only have been taken
  // when Start was pressed. Fitness 50 gives speed 2.0 and IQ 100 gives unlocking speed 2.0,
  // although the start itself is refused.
  m.crime.LockPicks = 5;
  m.player.Fitness = 50;
  m.player.Smart = 100;
  ASSERT_TRUE(g.Click("HeistSetupPanel/StartButton"));
  EXPECT_EQ(g.Info(), "Digital Door Unlocker's \nAre Too Low!\nMinimum Requirement : 6");
  EXPECT_EQ(m.buttonMap.ActivePanel(), static_cast<int>(Panel::HeistSetUp));
  // The abilities are taken on every press.
  EXPECT_EQ(m.crime.PlayerSpeed, 2.0f);
  EXPECT_FLOAT_EQ(m.crime.PlayerLockPickSpeed, 2.0f);
  g.CloseInfo();

  ASSERT_TRUE(g.Click("HeistSetupPanel/BuyLockPicks"));
  EXPECT_EQ(m.crime.LockPicks, 6);
  // From 10000 the set-up takes 2500 and the single unlocker 500, which leaves 7000. The refused
  // start cost nothing.
  EXPECT_EQ(m.finance.BankBalance, 7000.0f);
  g.Frames(1);
  EXPECT_EQ(g.Label("HeistSetupPanel/LockPickTxt"), "Digital Door Unlocker : 6");
  ASSERT_TRUE(g.Click("HeistSetupPanel/StartButton"));
  EXPECT_EQ(g.Info(), std::nullopt);
  EXPECT_TRUE(g.Covered());
  // The panel switch is checked only when the mini game has a screen in this game.
  if (m.buttonMap.PanelScreen(Panel::HeistMiniGame)) {
    EXPECT_EQ(m.buttonMap.ActivePanel(), static_cast<int>(Panel::HeistMiniGame));
  }
}

TEST(HeistSetUp, WithoutAMapNothingIsPaidAndNothingStarts) {
  SetupGame g;
  auto& m = g.m();
  // Money and unlockers are both plentiful, so the lack of maps is the one reason left for the
  // refusal.
  m.crime.MiniGameMaps = nullptr;
  m.finance.BankBalance = 9000.0f;
  m.crime.LockPicks = 8;
  ASSERT_TRUE(g.Click("HeistSetupPanel/SetUpNewHeist"));
  EXPECT_EQ(m.finance.BankBalance, 9000.0f);
  EXPECT_TRUE(g.Covered());
  CrimeDesk d = g.Desk();
  // PlayHeist is called directly because the rule must hold in the logic itself, not just through
  // a disabled button.
  EXPECT_FALSE(PlayHeist(d).ok);
}

TEST(LockPicks, BatchesWrapAndCostFiveHundredEach) {
  // The batch runs from 1 to 10 and wraps at both ends, so the steps include 10 up to 1 and 1 down
  // to 10.
  struct Case {
    int batch;
    bool up;
    int next;
  } steps[] = {{1, true, 2}, {9, true, 10}, {10, true, 1}, {1, false, 10}, {10, false, 9}};
  for (const Case& c : steps) EXPECT_EQ(NextLockPickBatch(c.batch, c.up), c.next) << c.batch;
  EXPECT_EQ(LockPickBatchText(1), "1\n($500)");
  EXPECT_EQ(LockPickBatchText(10), "10\n($5.00K)");

  SetupGame g;
  auto& m = g.m();
  EXPECT_EQ(g.Label("HeistSetupPanel/BuyLockPickText"), "1\n($500)");
  // One step down from 1 wraps to 10, which costs 10 x 500 = 5000. A balance of 4999 buys nothing,
  // not even a smaller batch, and opens no notice.
  ASSERT_TRUE(g.Click("HeistSetupPanel/LockPickDown"));
  EXPECT_EQ(g.Label("HeistSetupPanel/BuyLockPickText"), "10\n($5.00K)");
  m.finance.BankBalance = 4999.0f;
  ASSERT_TRUE(g.Click("HeistSetupPanel/BuyLockPicks"));
  EXPECT_EQ(m.crime.LockPicks, 0);
  EXPECT_EQ(m.finance.BankBalance, 4999.0f);
  EXPECT_EQ(g.Info(), std::nullopt);
  m.finance.BankBalance = 5000.0f;
  ASSERT_TRUE(g.Click("HeistSetupPanel/BuyLockPicks"));
  EXPECT_EQ(m.crime.LockPicks, 10);
  EXPECT_EQ(m.finance.BankBalance, 0.0f);
  // Shown afresh without a heist, the batch starts at 1 again.
  g.Show();
  EXPECT_EQ(g.Label("HeistSetupPanel/BuyLockPickText"), "1\n($500)");
}

TEST(HeistSetUp, WarningsAndBands) {
  const std::string fitness59 =
      "Low Fitness\nFitness : 59%\nMoving speed will be slower\nMinimum Recommended Fitness: 60%";
  const std::string iq39 =
      "Low IQ\nIQ : 39%\nDoor unlocking speed will be slower\nMinimum Recommended IQ: 40%";
  // The limits are strict: 59 and 39 warn, 60 and 40 do not. When both are low, the two texts are
  // joined by the underscore line with fitness first.
  struct WarningCase {
    int fitness, smart;
    std::optional<std::string> warning;
  } warnings[] = {
      {59, 39, fitness59 + "\n___________________\n" + iq39},
      {59, 40, fitness59},
      {60, 39, iq39},
      {60, 40, std::nullopt},
  };
  for (const WarningCase& c : warnings) {
    EXPECT_EQ(HeistAbilityWarning(c.fitness, c.smart), c.warning) << c.fitness << " " << c.smart;
  }
  // The bands are separate from the warning limits: Low ends at 33, Mid covers 34 to 66 and High
  // starts at 67, for both abilities.
  struct BandCase {
    int fitness, smart;
    const char* bands;
  } bands[] = {
      {33, 34, "Fitness : Low\nIQ : Mid"},
      {34, 33, "Fitness : Mid\nIQ : Low"},
      {66, 67, "Fitness : Mid\nIQ : High"},
      {67, 66, "Fitness : High\nIQ : Mid"},
  };
  for (const BandCase& c : bands) EXPECT_EQ(HeistBandText(c.fitness, c.smart), c.bands);

  // On the screen: the warning when shown without a heist, the bands every frame.
  SetupGame g(59, 39);
  EXPECT_EQ(g.Info(), warnings[0].warning);
  EXPECT_EQ(g.Label("HeistSetupPanel/playerStatTxt"), "Fitness : Mid\nIQ : Mid");
  g.CloseInfo();
  // Only the field changes, with no call to the screen, so the new band must come from the next
  // frame.
  g.m().player.Fitness = 67;
  g.Frames(1);
  EXPECT_EQ(g.Label("HeistSetupPanel/playerStatTxt"), "Fitness : High\nIQ : Mid");
  // With a heist set up it is not repeated.
  g.m().finance.BankBalance = 2500.0f;
  ASSERT_TRUE(g.Click("HeistSetupPanel/SetUpNewHeist"));
  // IQ is still 39 here, so the warning would open again if the waiting heist did not hold it
  // back.
  g.Show();
  EXPECT_EQ(g.Info(), std::nullopt);
}

TEST(HeistHelp, OpensAtTheFirstPageHoldsTheCalendarAndWraps) {
  SetupGame g;
  auto& m = g.m();
  // Running time is set first so that the pause checked below must come from opening the help.
  m.timeCode.isPaused = false;
  ASSERT_TRUE(g.Click("HeistSetupPanel/HelpButton"));
  ui::Screen* help = m.dialogs.miniheistHelpPanel;
  ASSERT_TRUE(help->Visible());
  EXPECT_TRUE(m.timeCode.isPaused);
  // Cutting off "1/" leaves the number of pages, which keeps the test independent of how many
  // there are.
  const std::string count = g.Label("HeistHelpPanel/PageShow").substr(2);
  EXPECT_EQ(g.Label("HeistHelpPanel/PageShow"), "1/" + count);
  ASSERT_TRUE(g.Click("HeistHelpPanel/PreviousePage"));
  EXPECT_EQ(g.Label("HeistHelpPanel/PageShow"), count + "/" + count);
  ASSERT_TRUE(g.Click("HeistHelpPanel/NextPage"));
  EXPECT_EQ(g.Label("HeistHelpPanel/PageShow"), "1/" + count);
  ASSERT_TRUE(g.Click("HeistHelpPanel/NextPage"));
  int visible = 0;
  for (ui::Widget* p : help->Find("Pages")->Children()) visible += p->Visible() ? 1 : 0;
  EXPECT_EQ(visible, 1);
  // The page widgets are counted from 0, so page1 is the second page, reached by the last press of
  // Next.
  EXPECT_TRUE(help->Find("page1")->Visible());
  ASSERT_TRUE(g.Click("HeistHelpPanel/Close"));
  EXPECT_FALSE(help->Visible());
  EXPECT_FALSE(m.timeCode.isPaused);
  // Opened again, it starts over.
  ASSERT_TRUE(g.Click("HeistSetupPanel/HelpButton"));
  // The panel was closed on the second page, so "1/" shows that opening it resets the position.
  EXPECT_EQ(g.Label("HeistHelpPanel/PageShow"), "1/" + count);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(HeistSetUp, AfterBeingCaughtTheLabelsKeepTheLastHeistsFigures) {
  SetupGame g;
  auto& m = g.m();
  m.finance.BankBalance = 2500.0f;
  g.random.Push(1);
  ASSERT_TRUE(g.Click("HeistSetupPanel/SetUpNewHeist"));
  g.Frames(1);
  EXPECT_EQ(g.Label("HeistSetupPanel/GuardCountTxt"), "3");
  m.buttonMap.ActivatePanel(Panel::MainScreen);
  CrimeDesk d = g.Desk();
  // The capture is triggered directly instead of being played out. The set-up screen is left
  // first, and three seconds pass before the notice is closed.
  CaughtInMiniGame(d);
  g.Seconds(3.0);
  g.CloseInfo();
  g.Show();
  EXPECT_TRUE(g.Covered());
  EXPECT_FALSE(g.StartEnabled());
  // The cover returns and Start is disabled, but the figures of map 1 are not cleared. They
  // describe the last heist and not a waiting one.
  EXPECT_EQ(g.Label("HeistSetupPanel/GuardCountTxt"), "3");
  EXPECT_EQ(g.Label("HeistSetupPanel/MaxLootTxt"), "$20.00K");
}

}  // namespace
}  // namespace orv
