// The daily bonus screens: the main screen's button, the day tiles and what a claim leaves.
#include <gtest/gtest.h>

#include <string>

#include "game/Managers.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

// A game whose last claim was at 10:00 on 1 March, `streak` days into the streak.
struct Bonus : TestGame {
  explicit Bonus(int streak) {
    m().timeCode.isPaused = true;
    // The clock has to be set before the claim is stamped, because the stamp takes the clock's
    // current time.
    wall.SetLocal(CivilTime{2026, 3, 1, 10, 0, 0});
    m().idle.UpdateLastClaimedTime();
    m().idle.NumberOfDaysBonused = streak;
  }
  void Later(int hours, int minutes = 0) { wall.Advance(hours * 3600 + minutes * 60); }
  // Brings the main screen into view again.
  bool ButtonShown() {
    // The button is decided only when the main screen comes into view, so the screen must first be
    // left. Without the detour the answer would be the one from the last showing.
    m().buttonMap.ActivatePanel(Panel::Options);
    m().buttonMap.ActivatePanel(Panel::MainScreen);
    return ui().Find("MainScreen/ClaimBonusButtonObj")->IsShown();
  }
  void OpenBonus() {
    // Goes to the panel directly instead of through the button, so that the screen can also be
    // opened before a claim is due. The frame lets the tiles be drawn.
    m().buttonMap.ActivatePanel(Panel::DailyBonus);
    Frames(1);
  }
  // Days count from 0 here while the labels count from 1: Tile(3) is the one that reads "Day 4".
  std::string Tile(int day) {
    return "DailyBonusScreen/ClaimButtons[" + std::to_string(day) + "]/";
  }
};

TEST(ClaimBonusButtonPlayer, ShownWhenTheMainScreenComesIntoViewWithAClaimDue) {
  struct Case {
    int streak;
    int hours, minutes;
    bool shown;
  };
  // The claim falls due at exactly 24 hours; one minute less is not enough. Nine days still leave
  // one to claim, while ten end the streak, and no length of waiting brings the button back.
  for (const Case c : {Case{0, 0, 0, false}, Case{1, 23, 59, false}, Case{1, 24, 0, true},
                       Case{9, 30, 0, true}, Case{10, 24, 0, false}, Case{10, 100, 0, false}}) {
    SCOPED_TRACE(std::to_string(c.streak) + " after " + std::to_string(c.hours) + "h" +
                 std::to_string(c.minutes));
    Bonus t(c.streak);
    t.Later(c.hours, c.minutes);
    EXPECT_EQ(t.ButtonShown(), c.shown);
  }
  // A first launch has never claimed: the bonus is there at once.
  TestGame first;
  EXPECT_TRUE(first.ui().Find("MainScreen/ClaimBonusButtonObj")->IsShown());
}

TEST(ClaimBonusButtonPlayer, StaysAsItWasUntilTheMainScreenIsShownAgain) {
  Bonus t(2);
  EXPECT_FALSE(t.ButtonShown());
  // The claim is now an hour overdue, yet running frames does not bring the button out. Only
  // coming back to the screen does.
  t.Later(25);
  t.Frames(2);
  EXPECT_FALSE(t.ui().Find("MainScreen/ClaimBonusButtonObj")->IsShown());
  EXPECT_TRUE(t.ButtonShown());
  ASSERT_TRUE(t.Click("MainScreen/ClaimBonusButtonObj"));
  EXPECT_EQ(t.m().buttonMap.ActivePanel(), PanelNumber(Panel::DailyBonus));
}

TEST(DailyBonusScreen, ClaimedDaysHideTodayCanBePressedOnceDueAndLaterDaysWaitGrey) {
  // The first day, one in the middle and the last day. With 4 days claimed, tiles 0 to 3 are
  // hidden, 4 is white and can be pressed, and 5 to 9 are shown grey and disabled.
  for (const int streak : {0, 4, 9}) {
    SCOPED_TRACE(streak);
    Bonus t(streak);
    t.Later(24);
    t.OpenBonus();
    EXPECT_EQ(t.Label("DailyBonusScreen/DaysCount"), "DAY : " + std::to_string(streak + 1));
    for (int day = 0; day < 10; ++day) {
      SCOPED_TRACE(day);
      const auto* tile = t.ui().Find(t.Tile(day) + "Btn");
      const auto* btn = t.ui().FindAs<ui::Button>(t.Tile(day) + "Btn");
      const auto* name = t.ui().FindAs<ui::Label>(t.Tile(day) + "ClaimNameTxt");
      ASSERT_TRUE(btn && name);
      EXPECT_EQ(name->text, "Day " + std::to_string(day + 1));
      EXPECT_EQ(tile->IsShown(), day >= streak);
      if (day < streak) continue;
      EXPECT_EQ(btn->enabled, day == streak);
      EXPECT_EQ(name->color == ui::kWhite, day == streak);
    }
  }
}

TEST(DailyBonusScreen, TodaysTileWaitsForTheFullDayWhateverOpenedTheScreen) {
  Bonus t(3);
  t.Later(23, 59);
  t.OpenBonus();
  // At 23:59 the tile is visible but refuses the press, and the coins show that nothing was paid.
  EXPECT_FALSE(t.Click(t.Tile(3) + "Btn"));
  EXPECT_EQ(t.m().player.LifeCoins, 0);
  // The day comes while the screen is open: the tile is drawn again, in white.
  t.Later(0, 1);
  // The time has come, but the tile is enabled only when a frame draws it again; a press before
  // that would still meet the old state.
  t.Frames(1);
  EXPECT_EQ(t.ui().FindAs<ui::Label>(t.Tile(3) + "ClaimNameTxt")->color, ui::kWhite);
  ASSERT_TRUE(t.Click(t.Tile(3) + "Btn"));
  EXPECT_EQ(t.m().player.LifeCoins, 40);
  EXPECT_EQ(t.m().idle.NumberOfDaysBonused, 4);
  EXPECT_EQ(t.m().buttonMap.ActivePanel(), PanelNumber(Panel::MainScreen));
  // The claim itself leads back to the main screen, and its new time stamp is already in force
  // when the button is decided there.
  EXPECT_FALSE(t.ui().Find("MainScreen/ClaimBonusButtonObj")->IsShown());
}

TEST(DailyBonusScreen, ALapseFoundOnOpeningStartsTheStreakAgainWithEveryTileBack) {
  struct Case {
    int hours, minutes;
    int streakAfter;
  };
  // The limit is 48 hours inclusive: at 48:00 the streak of 6 goes on, one minute later it starts
  // from 0.
  for (const Case c : {Case{48, 0, 6}, Case{48, 1, 0}}) {
    SCOPED_TRACE(c.minutes);
    Bonus t(6);
    t.OpenBonus();  // the days claimed hide
    ASSERT_FALSE(t.ui().Find(t.Tile(0) + "Btn")->IsShown());
    // The screen has to be left, because the lapse is looked for on opening and a screen that
    // stays open would not be opened anew.
    t.m().buttonMap.ActivatePanel(Panel::MainScreen);
    t.Later(c.hours, c.minutes);
    t.OpenBonus();
    EXPECT_EQ(t.m().idle.NumberOfDaysBonused, c.streakAfter);
    EXPECT_EQ(t.Label("DailyBonusScreen/DaysCount"), "DAY : " + std::to_string(c.streakAfter + 1));
    EXPECT_EQ(t.ui().Find(t.Tile(0) + "Btn")->IsShown(), c.streakAfter == 0);
    EXPECT_TRUE(t.ui().FindAs<ui::Button>(t.Tile(c.streakAfter) + "Btn")->enabled);
  }
}

TEST(DailyBonusScreen, EachClaimLeavesOneReminderAndTheLastLeavesNone) {
  Bonus t(0);
  // A reference, so each pass of the loop sees the list as the latest claim left it.
  auto& recorded = t.game->RecordedNotifications();
  for (int day = 0; day < 10; ++day) {
    SCOPED_TRACE(day);
    // 25 hours lies between the 24 that make a claim due and the 48 after which the streak lapses,
    // so the ten claims form one unbroken run.
    t.Later(25);
    ASSERT_TRUE(t.ButtonShown());
    ASSERT_TRUE(t.Click("MainScreen/ClaimBonusButtonObj"));
    t.Frames(1);
    const CivilTime claimed = t.wall.LocalNow();
    ASSERT_TRUE(t.Click(t.Tile(day) + "Btn"));
    t.Seconds(1);  // the claim's save
    if (day < 9) {
      // Exactly one pending reminder: each claim replaces the one before instead of adding to it.
      // It fires 46 hours after the claim, two hours before the streak would lapse. A claim at
      // 11:00 on 2 March is followed up at 09:00 on 4 March.
      ASSERT_EQ(recorded.pending.size(), 1u);
      EXPECT_EQ(recorded.pending[0].notification.fireTime,
                CivilTime::FromSeconds(claimed.ToSeconds() + 46 * 3600));
    } else {
      EXPECT_TRUE(recorded.pending.empty());
    }
  }
  // The sum fits a reward of 5 that doubles each day: 5 * (1024 - 1) = 5115. The 40 paid for the
  // fourth day in the test above fits the same row.
  EXPECT_EQ(t.m().player.LifeCoins, 5115);
  EXPECT_EQ(t.m().idle.NumberOfDaysBonused, 10);
  // A full streak: no button however long it waits, and every tile hidden.
  t.Later(30);
  EXPECT_FALSE(t.ButtonShown());
  t.OpenBonus();
  for (int day = 0; day < 10; ++day) EXPECT_FALSE(t.ui().Find(t.Tile(day) + "Btn")->IsShown());
  t.m().buttonMap.ActivatePanel(Panel::MainScreen);
  t.Later(72);
  EXPECT_FALSE(t.ButtonShown());
}

TEST(NotificationManager, DeliveredRemindersLeaveTheTrayAtEveryStart) {
  TestGame t;
  const auto& calls = t.game->RecordedNotifications().calls;
  // Must be fatal, since front() on an empty vector is undefined. Being first in the list shows
  // that the tray is cleared before any other notification call.
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.front(), "clear-delivered");
}

}  // namespace
}  // namespace orv
