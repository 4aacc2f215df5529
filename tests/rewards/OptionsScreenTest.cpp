// The options screen's upgrades and the two life-coin dialogs, through the screens.
#include <gtest/gtest.h>

#include <string>

#include "engine/device/DesktopNotifications.h"
#include "game/Managers.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

// A test game with the options panel already open. The one frame lets the screen fill its labels
// and buttons before a test reads them.
struct Options : TestGame {
  Options() {
    m().buttonMap.ActivatePanel(Panel::Options);
    Frames(1);
  }
  // The path must name an existing button, since the result is used without a check; the same
  // holds for Text.
  bool Enabled(const std::string& path) { return ui().FindAs<ui::Button>(path)->enabled; }
  std::string Text(const std::string& path) { return ui().FindAs<ui::Button>(path)->text; }
  // Whether the game was saved since the last look (and forgets that save).
  bool SavedSince() {
    // Looking deletes the save, so a second call straight after gives false. Tests also call this
    // just to clear an earlier save before the step they want to judge.
    const bool saved = m().saves.SaveExists();
    m().saves.DestroyOldSave();
    return saved;
  }
};

TEST(OptionsMenu, TheScaleRowStepsTheHostsScaleAndFollowsItsKeys) {
  Options t;
  KeptDisplayScale& scale = t.game->KeptScale();
  EXPECT_EQ(t.Label("OptionsMenu/ScaleValue"), "100%");
  ASSERT_TRUE(t.Click("OptionsMenu/ScaleUp"));
  // One step is a tenth, from 1.0 to 1.1. Tenths have no exact binary form, hence the tolerant
  // comparison here and below.
  EXPECT_FLOAT_EQ(scale.Get(), 1.1f);
  EXPECT_EQ(t.Label("OptionsMenu/ScaleValue"), "110%");
  EXPECT_FALSE(t.SavedSince()) << "the scale is the host's setting, not the life's";

  // Changed by the keys, away from the row: the row follows, each end stops its step.
  scale.Set(2.0f);
  // The row takes up a scale set elsewhere when a frame runs, so the frame must come before the
  // label and the buttons are read.
  t.Frames(1);
  EXPECT_EQ(t.Label("OptionsMenu/ScaleValue"), "200%");
  EXPECT_FALSE(t.Enabled("OptionsMenu/ScaleUp"));
  EXPECT_TRUE(t.Enabled("OptionsMenu/ScaleDown"));
  // One step above the lower end: the first press reaches 50%, and the second is not taken and
  // leaves the scale at 0.5.
  scale.Set(0.6f);
  t.Frames(1);
  ASSERT_TRUE(t.Click("OptionsMenu/ScaleDown"));
  EXPECT_EQ(t.Label("OptionsMenu/ScaleValue"), "50%");
  EXPECT_FALSE(t.Click("OptionsMenu/ScaleDown"));
  EXPECT_FLOAT_EQ(scale.Get(), 0.5f);
}

TEST(OptionsMenu, ShowsTheUpgradesWithTheirPricesAndBuysAtExactlyThePrice) {
  Options t;
  // Nothing is saved by merely opening the screen. The look also clears the way for the save check
  // after the purchase.
  ASSERT_FALSE(t.SavedSince());
  EXPECT_EQ(t.Label("OptionsMenu/LifeCoinShow"), "LIFE-COINS : 0");
  EXPECT_EQ(t.Label("OptionsMenu/StarterCashViewTxt"), "$20.00K");
  // The button names the next value and its price, while the label beside it shows the current
  // value.
  EXPECT_EQ(t.Text("OptionsMenu/StartCashButton"), "Start Cash($40.00K)\n40 Life Coins");
  EXPECT_EQ(t.Label("OptionsMenu/IdleTimeViewTxt"), "60 Min");
  EXPECT_EQ(t.Text("OptionsMenu/IdleTimeButton"), "Idle Time(120 Min)\n80 Life Coins");

  // The coin label follows the count without the screen being opened again.
  t.m().player.LifeCoins = 40;
  t.Frames(1);
  EXPECT_EQ(t.Label("OptionsMenu/LifeCoinShow"), "LIFE-COINS : 40");

  // 40 coins are exactly the price, so the purchase passes and leaves 0. The button then moves on
  // to the next step, $80.00K for 80 coins.
  ASSERT_TRUE(t.Click("OptionsMenu/StartCashButton"));
  EXPECT_FALSE(t.Info());
  EXPECT_EQ(t.m().player.LifeCoins, 0);
  EXPECT_EQ(t.m().player.StartCash, 40000.0f);
  EXPECT_EQ(t.Label("OptionsMenu/LifeCoinShow"), "LIFE-COINS : 0");
  EXPECT_EQ(t.Label("OptionsMenu/StarterCashViewTxt"), "$40.00K");
  EXPECT_EQ(t.Text("OptionsMenu/StartCashButton"), "Start Cash($80.00K)\n80 Life Coins");
  EXPECT_TRUE(t.SavedSince());

  // Too few for the idle cap: refused, nothing spent, and saved all the same.
  t.m().player.LifeCoins = 79;
  // 79 is one coin short of the 80 that the idle time step costs.
  t.Frames(1);
  // Clears the save flag, so the save found at the end can only come from the refused press.
  ASSERT_FALSE(t.SavedSince());
  ASSERT_TRUE(t.Click("OptionsMenu/IdleTimeButton"));
  EXPECT_EQ(t.Info(), "Insufficient Life-Coins");
  EXPECT_EQ(t.m().player.LifeCoins, 79);
  EXPECT_EQ(t.m().idle.MaxRealMinutes, 60);
  EXPECT_TRUE(t.SavedSince());
}

TEST(OptionsMenu, FullUpgradesAreSaidAndCannotBePressed) {
  struct Case {
    float startCash;
    int minutes;
    bool cashFull;
    bool idleFull;
  };
  // 1280000 and 960 are the ends of the two upgrades, and 640000 and 480 are the last values with
  // a step left. The mixed case shows that one full upgrade does not close the other.
  for (const Case c : {Case{1280000.0f, 960, true, true}, Case{640000.0f, 480, false, false},
                       Case{1280000.0f, 480, true, false}}) {
    SCOPED_TRACE(c.minutes);
    Options t;
    t.m().player.StartCash = c.startCash;
    t.m().idle.MaxRealMinutes = c.minutes;
    t.m().player.LifeCoins = 100000;
    // The constructor already opened the options, so the test leaves and comes back to have the
    // screen opened with the values set above.
    t.m().buttonMap.ActivatePanel(Panel::MainScreen);
    t.m().buttonMap.ActivatePanel(Panel::Options);
    t.Frames(1);
    EXPECT_EQ(t.Enabled("OptionsMenu/StartCashButton"), !c.cashFull);
    EXPECT_EQ(t.Text("OptionsMenu/StartCashButton") == "Full Upgraded", c.cashFull);
    EXPECT_EQ(t.Enabled("OptionsMenu/IdleTimeButton"), !c.idleFull);
    EXPECT_EQ(t.Text("OptionsMenu/IdleTimeButton") == "Full Upgraded", c.idleFull);
    EXPECT_EQ(t.Label("OptionsMenu/IdleTimeViewTxt"), std::to_string(c.minutes) + " Min");
  }
}

TEST(BuyCashMenu, PacksPayIntoTheBankAndRefuseWhatTheCoinsCannotCover) {
  Options t;
  t.m().player.LifeCoins = 300;
  t.m().finance.BankBalance = 1000.0f;
  ASSERT_TRUE(t.Click("OptionsMenu/BuyInGameMoney"));
  t.Frames(1);
  EXPECT_EQ(t.Label("BuyCashMenu/LCShow"), "LIFE-COINS : 300");
  // This button sells the 250 coin pack: 300 - 250 leaves 50 coins, and 1000 + 275000 makes 276000
  // in the bank.
  ASSERT_TRUE(t.Click("BuyCashMenu/FiveLifeCoins"));
  EXPECT_FALSE(t.Info());
  EXPECT_EQ(t.m().player.LifeCoins, 50);
  // Exact comparison works because whole numbers of this size fit a float without rounding.
  EXPECT_EQ(t.m().finance.BankBalance, 276000.0f);
  t.Frames(1);
  EXPECT_EQ(t.Label("BuyCashMenu/LCShow"), "LIFE-COINS : 50");
  // This pack costs 500 coins and only 50 are left, so neither the coins nor the bank may move.
  ASSERT_TRUE(t.Click("BuyCashMenu/TenLifeCOins"));
  EXPECT_EQ(t.Info(), "Insufficient Life-Coins");
  EXPECT_EQ(t.m().finance.BankBalance, 276000.0f);
  t.CloseInfo();
  // The 50 coin pack takes exactly what is left and adds 50000.
  ASSERT_TRUE(t.Click("BuyCashMenu/OneLifeCoin"));
  EXPECT_EQ(t.m().player.LifeCoins, 0);
  EXPECT_EQ(t.m().finance.BankBalance, 326000.0f);
  ASSERT_TRUE(t.ui().PressCancel());
  EXPECT_FALSE(t.ui().Find("BuyCashMenu")->Visible());
}

TEST(BuyEducationMenu, RowsPerCourseInProgressWithCostsFixedByTheMonthsLeft) {
  Options t;
  auto& edu = t.m().education;
  // The numbers in ActiveCourse are also the indexes into TimeLeft, and the rows follow the order
  // of ActiveCourse.
  const int degree = 0, driving = t.m().data.catalogue.DrivingCourse;
  edu.ActiveCourse = {degree, driving};
  // 13 months is the first count that costs 40 coins; 12 would still cost 20.
  edu.TimeLeft[degree] = 13;
  edu.TimeLeft[driving] = 1;
  t.m().player.LifeCoins = 45;
  // The result is dropped on purpose: the call only removes an earlier save, so the later check
  // speaks of this purchase alone.
  t.SavedSince();
  ASSERT_TRUE(t.Click("OptionsMenu/CompleteEducation"));
  t.Frames(1);
  ASSERT_EQ(t.ui().FindAs<ui::List>("BuyEducationMenu/SpawnLocation")->RowCount(), 2u);
  EXPECT_FALSE(t.ui().Find("BuyEducationMenu/NoCourse")->Visible());
  EXPECT_EQ(t.Label("BuyEducationMenu/SpawnLocation[0]/TitleTxt"), "Bachelor of Business");
  EXPECT_EQ(t.Label("BuyEducationMenu/SpawnLocation[0]/CostTxt"), "COST : 40 LIFE-COINS");
  EXPECT_EQ(t.Label("BuyEducationMenu/SpawnLocation[1]/TitleTxt"), "Driving School");
  EXPECT_EQ(t.Label("BuyEducationMenu/SpawnLocation[1]/CostTxt"), "COST : 20 LIFE-COINS");
  // One month left: it graduates at the next month anyway.
  EXPECT_FALSE(t.Click("BuyEducationMenu/SpawnLocation[1]/CompleteNowButton"));

  ASSERT_TRUE(t.Click("BuyEducationMenu/SpawnLocation[0]/CompleteNowButton"));
  EXPECT_FALSE(t.Info());
  EXPECT_EQ(t.m().player.LifeCoins, 5);
  // Buying completion leaves one month, not zero, so the course still ends through the usual month
  // change.
  EXPECT_EQ(edu.TimeLeft[degree], 1);
  // Unlike the upgrades on the options screen, this purchase does not save the game.
  EXPECT_FALSE(t.SavedSince());
  t.Frames(1);
  // With one month left the course can no longer be completed for coins, so its button goes off at
  // the next frame.
  EXPECT_FALSE(
      t.ui().FindAs<ui::Button>("BuyEducationMenu/SpawnLocation[0]/CompleteNowButton")->enabled);
  EXPECT_EQ(t.Label("BuyEducationMenu/LCShow"), "LIFE-COINS : 5");

  // A course ends: the rows are made again for what is left.
  edu.ActiveCourse = {driving};
  // Row 0 now stands for another course, so a row kept from before would show the wrong title and
  // price.
  t.Frames(1);
  ASSERT_EQ(t.ui().FindAs<ui::List>("BuyEducationMenu/SpawnLocation")->RowCount(), 1u);
  EXPECT_EQ(t.Label("BuyEducationMenu/SpawnLocation[0]/TitleTxt"), "Driving School");
  edu.ActiveCourse.clear();
  t.Frames(1);
  EXPECT_TRUE(t.ui().Find("BuyEducationMenu/NoCourse")->Visible());
}

TEST(BuyEducationMenu, TooFewCoinsLeaveTheCourseAsItWas) {
  Options t;
  auto& edu = t.m().education;
  edu.ActiveCourse = {0};
  // 36 months cost 80 coins, and 79 is one short.
  edu.TimeLeft[0] = 36;
  t.m().player.LifeCoins = 79;
  ASSERT_TRUE(t.Click("OptionsMenu/CompleteEducation"));
  t.Frames(1);
  EXPECT_EQ(t.Label("BuyEducationMenu/SpawnLocation[0]/CostTxt"), "COST : 80 LIFE-COINS");
  ASSERT_TRUE(t.Click("BuyEducationMenu/SpawnLocation[0]/CompleteNowButton"));
  EXPECT_EQ(t.Info(), "Insufficient Life-Coins");
  EXPECT_EQ(edu.TimeLeft[0], 36);
  EXPECT_EQ(t.m().player.LifeCoins, 79);
}

TEST(OptionsMenu, SaysOnceWhenRemindersCannotBeShown) {
  // Fails any command it is given. The service below is also told that it is unavailable.
  struct NoProcesses final : ProcessRunner {
    int Run(const std::vector<std::string>&) override { return -1; }
  } processes;
  DesktopNotifications absent(processes, false, 0);
  FakeWallClock wall;
  ScriptedRandom random{1};
  testing::TempDir dir;
  // The game is built directly so that it gets the unavailable service. The objects passed in are
  // declared before it and so outlive it.
  Game g(testing::BuiltInData(), random, wall, dir.path, nullptr, &absent);
  auto* note = g.Ui().FindAs<ui::Label>("OptionsMenu/RemindersNote");
  ASSERT_TRUE(note);
  EXPECT_TRUE(note->Visible());
  EXPECT_EQ(note->text, "Reminders are not available on this desktop");

  TestGame fake;  // the recorded service can always remind
  EXPECT_FALSE(fake.ui().Find("OptionsMenu/RemindersNote")->Visible());
}

}  // namespace
}  // namespace orv
