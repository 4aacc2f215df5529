/*
 * Runs a whole TestGame frame by frame and compares the texts on the top panel, the main screen
 * and the money hub with the state that feeds them. A test changes a value on a manager, lets a
 * frame pass so that the HUD can react, then reads the widgets by path. To tell a redraw from a
 * text that merely stayed right, tests write a "(stale)" marker over the labels: a marker that
 * survives the next frames proves that nothing was drawn there.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

// The text a label or button on `path` shows.
std::string Text(TestGame& t, const std::string& path) {
  ui::Widget* w = t.ui().Find(path);
  if (auto* l = dynamic_cast<ui::Label*>(w)) return l->text;
  if (auto* b = dynamic_cast<ui::Button*>(w)) return b->text;
  ADD_FAILURE() << "no label or button " << path;
  return {};
}

// Each path must name a ui::Label, because the lookup result is used unchecked. The pause button
// is a ui::Button and cannot be passed here.
void Overwrite(TestGame& t, const std::vector<std::string>& paths, const std::string& text) {
  for (const auto& p : paths) t.ui().FindAs<ui::Label>(p)->text = text;
}

// The paths in one group show the same figure on different screens, so they are checked and
// overwritten together. Profit has a single label.
const std::vector<std::string> kIncome = {"TopPanelUI/MonthlyIncome", "MoneyHub/DIncomeText"};
const std::vector<std::string> kExpense = {"TopPanelUI/MonthlyExpenses", "MoneyHub/DExpenseText"};
const std::vector<std::string> kProfit = {"TopPanelUI/MonthlyProfit"};
const std::vector<std::string> kBalance = {"TopPanelUI/BankBalance", "MoneyHub/DBankBalanceText"};

// The path is added to the message so that a failure tells which of the mirrored labels went
// wrong.
void ExpectAll(TestGame& t, const std::vector<std::string>& paths, const std::string& text) {
  for (const auto& p : paths) EXPECT_EQ(Text(t, p), text) << p;
}

// Zero is the hard case for a display that draws on change: if the remembered value also began at
// zero, the first frame would see no difference and leave the label undrawn.
TEST(Hud, TheFirstFrameDrawsEveryTextEvenWhenItsSourceIsZero) {
  TestGame t;
  t.Frames(1);
  EXPECT_EQ(Text(t, "TopPanelUI/WeekTime"), "80 H");
  EXPECT_EQ(Text(t, "MainScreen/MainPanelWeekTime"), "80H");
  for (const auto* group : {&kIncome, &kExpense, &kProfit, &kBalance}) ExpectAll(t, *group, "$000");
  EXPECT_EQ(Text(t, "TopPanelUI/Age"), "18");
  EXPECT_EQ(Text(t, "MainScreen/MainScreenAgeText"), "Age : 18");
  EXPECT_EQ(Text(t, "MainScreen/DobTxt"), "BirthDate : 0-January");
  EXPECT_EQ(Text(t, "MainScreen/MainScreenProperty"), "Living In-Status : Home-Less");
  EXPECT_EQ(Text(t, "MainScreen/RelationshipStatusTxt"), "Relationship-Status : Single");
  EXPECT_EQ(t.m().hud.RelationNumber, 1);
  EXPECT_EQ(Text(t, "TopPanelUI/PausedResume"), "Pause Time");
  EXPECT_EQ(t.m().topPanel.PausePlay->tint, t.m().hud.PlayColor);
}

// Profit is followed through both signs: 2500 - 1234 = 1266 shows as $1.27K, and 2500 - 6234 =
// -3734 as $-3.73K, with the minus after the dollar sign.
TEST(Hud, FinanceTextsFollowTheLedgerInTheMoneyFormat) {
  TestGame t;
  t.Frames(1);
  t.m().finance.listOfJobIncome.push_back(2500.0f);
  t.Frames(1);
  ExpectAll(t, kIncome, "$2.50K");
  ExpectAll(t, kProfit, "$2.50K");
  t.m().actions.gymCost = 1234.0f;
  t.Frames(1);
  ExpectAll(t, kExpense, "$1.23K");
  ExpectAll(t, kProfit, "$1.27K");
  t.m().actions.FoodCost = 5000.0f;
  t.Frames(1);
  ExpectAll(t, kExpense, "$6.23K");
  ExpectAll(t, kProfit, "$-3.73K");
  t.m().finance.BankBalance = -250.4f;
  t.Frames(1);
  ExpectAll(t, kBalance, "$-250");
  ExpectAll(t, kIncome, "$2.50K");
}

// Each figure has its own change check, so one moving value must not cause the others to be
// redrawn.
TEST(Hud, FinanceTextsAreRedrawnOnlyWhenTheirOwnValueChanges) {
  TestGame t;
  t.Frames(1);
  const std::string stale = "(stale)";
  auto overwriteAll = [&] {
    for (const auto* group : {&kIncome, &kExpense, &kProfit, &kBalance}) {
      Overwrite(t, *group, stale);
    }
  };
  overwriteAll();
  t.Frames(3);
  for (const auto* group : {&kIncome, &kExpense, &kProfit, &kBalance}) ExpectAll(t, *group, stale);

  t.m().finance.BankBalance = 1e6f;
  t.Frames(1);
  ExpectAll(t, kBalance, "$1.00M");
  for (const auto* group : {&kIncome, &kExpense, &kProfit}) ExpectAll(t, *group, stale);

  // The markers are renewed because the balance was just redrawn. A salon cost of 200 moves two
  // figures, expense to 200 and profit to 0 - 200, while income and balance keep the marker.
  overwriteAll();
  t.m().actions.SalonCost = 200.0f;
  t.Frames(1);
  ExpectAll(t, kExpense, "$200");
  ExpectAll(t, kProfit, "$-200");
  ExpectAll(t, kIncome, stale);
  ExpectAll(t, kBalance, stale);
}

TEST(Hud, WeekTimeShowsTheFreeHoursWithTwoDigits) {
  struct Case {
    int hours;
    const char* top;
    const char* main;
  };
  // The padding counts digits and not the sign, so -3 becomes -03, and three digits are not cut.
  const std::vector<Case> cases = {
      {7, "07 H", "07H"},     {0, "00 H", "00H"},    {80, "80 H", "80H"},
      {123, "123 H", "123H"}, {-3, "-03 H", "-03H"},  // not reachable in play, but legible
  };
  TestGame t;
  for (const Case& c : cases) {
    t.m().player.WeekTime = c.hours;
    t.Frames(1);
    EXPECT_EQ(Text(t, "TopPanelUI/WeekTime"), c.top);
    EXPECT_EQ(Text(t, "MainScreen/MainPanelWeekTime"), c.main);
  }
  Overwrite(t, {"TopPanelUI/WeekTime", "MainScreen/MainPanelWeekTime"}, "(stale)");
  t.Frames(2);
  EXPECT_EQ(Text(t, "TopPanelUI/WeekTime"), "(stale)");
  // Booking the gym moves the hours, and the texts with them.
  t.m().actions.gymHour = 4;
  // The loop left WeekTime at -3, yet the result is 76: a changed plan recomputes the hours from
  // the full 80 instead of subtracting 4 from the current value.
  t.Frames(1);
  EXPECT_EQ(Text(t, "TopPanelUI/WeekTime"), "76 H");
  EXPECT_EQ(Text(t, "MainScreen/MainPanelWeekTime"), "76H");
}

// Months count from 1, so 3 is March and 12 is December. The age is padded to two digits, but the
// day of birth is not.
TEST(Hud, AgeNameAndBirthDate) {
  TestGame t;
  t.m().player.age = 7;
  t.m().player.PlayerName = "Mira Vance";
  t.m().player.BirthMonth = 3;
  t.m().player.Birthdate = 14;
  t.Frames(1);
  EXPECT_EQ(Text(t, "TopPanelUI/Age"), "07");
  EXPECT_EQ(Text(t, "MainScreen/MainScreenAgeText"), "Age : 07");
  EXPECT_EQ(Text(t, "MainScreen/PlayerNameText"), "Mira Vance");
  EXPECT_EQ(Text(t, "MainScreen/DobTxt"), "BirthDate : 14-March");

  Overwrite(t, {"TopPanelUI/Age", "MainScreen/MainScreenAgeText"}, "(stale)");
  t.Frames(2);
  EXPECT_EQ(Text(t, "TopPanelUI/Age"), "(stale)");
  t.m().player.age = 31;
  t.m().player.BirthMonth = 12;
  t.m().player.Birthdate = 2;
  t.Frames(1);
  EXPECT_EQ(Text(t, "TopPanelUI/Age"), "31");
  EXPECT_EQ(Text(t, "MainScreen/MainScreenAgeText"), "Age : 31");
  EXPECT_EQ(Text(t, "MainScreen/DobTxt"), "BirthDate : 2-December");
}

TEST(Hud, WithoutAHomeOrAPartnerThePlayerIsHomelessAndSingle) {
  TestGame t;
  t.Frames(1);
  EXPECT_EQ(t.m().hud.LiningIn, "Living In-Status : Home-Less");
  EXPECT_TRUE(t.m().hud.isHomeLess);
  // The living status is put back every frame from the kept text.
  Overwrite(t, {"MainScreen/MainScreenProperty"}, "(stale)");
  t.Frames(1);
  EXPECT_EQ(Text(t, "MainScreen/MainScreenProperty"), "Living In-Status : Home-Less");
  EXPECT_EQ(Text(t, "MainScreen/RelationshipStatusTxt"), "Relationship-Status : Single");
  EXPECT_EQ(t.m().hud.RelationshipLine, "Relationship-Status : Single");
}

TEST(Hud, ThePauseButtonFollowsTheCalendar) {
  TestGame t;
  t.Frames(1);
  auto* button = t.ui().FindAs<ui::Button>("TopPanelUI/PausedResume");
  ASSERT_NE(button, nullptr);
  const UIManager& hud = t.m().hud;
  // With equal colours the tint checks below would pass in either state.
  ASSERT_NE(hud.PlayColor, hud.PauseColor);

  // The click sets the calendar's flag at once; the button's text and tint are checked only after
  // a frame has passed.
  ASSERT_TRUE(button->Click());
  EXPECT_TRUE(t.m().timeCode.isPaused);
  t.Frames(1);
  EXPECT_EQ(button->text, "Resume Time");
  EXPECT_EQ(button->tint, hud.PauseColor);

  // Screens that stop time set the flag themselves; the button follows as well.
  t.m().timeCode.isPaused = false;
  t.Frames(1);
  EXPECT_EQ(button->text, "Pause Time");
  EXPECT_EQ(button->tint, hud.PlayColor);
}

TEST(Hud, AGameStartedPausedShowsResumeOnTheFirstFrame) {
  TestGame t;
  t.m().timeCode.isPaused = true;
  // The flag is already true when the HUD starts, so there is no change of state for the button to
  // react to. The paused look has to come from the first draw.
  t.m().hud.Start();
  t.Frames(1);
  EXPECT_EQ(Text(t, "TopPanelUI/PausedResume"), "Resume Time");
  EXPECT_EQ(t.m().topPanel.PausePlay->tint, t.m().hud.PauseColor);
}

}  // namespace
}  // namespace orv
