/*
 * Checks the weekly budget of 80 hours, from which jobs and booked plans take their share. Tests
 * book by writing the action fields or by clicking the panels' buttons, then run a frame, in which
 * the budget is worked out again and the rows of the week screen are redrawn. Between frames the
 * remaining hours are already lowered by each booking made through a button or a job application,
 * and the last budget tests depend on that. The closing tests follow the same recomputation into
 * the player's fitness and intelligence targets.
 */
#include <gtest/gtest.h>

#include "career/TaskButton.h"
#include "core/WeekManager.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

// Rows are numbered from 0 in the order drawn, here gym, library, salon; the name picks the label
// inside the row.
ui::Label* RowLabel(TestGame& t, int row, const char* name) {
  return t.ui().FindAs<ui::Label>("WeekManager/ProcessHolder[" + std::to_string(row) + "]/" + name);
}

// Rows draw themselves while the week screen is shown.
TEST(WeekBudget, BookedPlansTakeTheirHoursAndGetARowEach) {
  TestGame t;
  t.m().buttonMap.ActivatePanel(29);
  auto& a = t.m().actions;
  EXPECT_EQ(t.m().player.WeekTime, 80);
  a.gymHour = 16;
  a.LibraryHour = 2;
  a.SalonHour = 1;
  t.Frames(1);
  // 80 - 16 - 2 - 1 = 61 hours are left.
  EXPECT_EQ(t.m().player.WeekTime, 61);
  ASSERT_EQ(t.m().week.ProcessHolder->RowCount(), 3u);
  EXPECT_EQ(RowLabel(t, 0, "ProcessName")->text, "Gym");
  EXPECT_EQ(RowLabel(t, 0, "ProcessHour")->text, "16 Hour/Week");
  EXPECT_EQ(RowLabel(t, 1, "ProcessName")->text, "Library");
  EXPECT_EQ(RowLabel(t, 2, "ProcessName")->text, "Salon");
  EXPECT_EQ(RowLabel(t, 2, "ProcessHour")->text, "1 Hour/Week");

  // A change of hours redraws the same row.
  a.gymHour = 8;
  t.Frames(1);
  EXPECT_EQ(t.m().player.WeekTime, 69);
  EXPECT_EQ(t.m().week.ProcessHolder->RowCount(), 3u);
  EXPECT_EQ(RowLabel(t, 0, "ProcessHour")->text, "8 Hour/Week");
}

TEST(WeekBudget, ExitButtonsEndTheirPlanAndTheRowGoesOnTheNextFrame) {
  // Each case ends one plan and keeps the other two. Ending the gym in row 0 leaves 2 + 1 hours
  // booked, so the week shows 77 free.
  struct Case {
    int row;
    int gymHours, libraryHours, salonHours;  // what is left afterwards
  } cases[] = {{0, 0, 2, 1}, {1, 4, 0, 1}, {2, 4, 2, 0}};
  for (const Case& c : cases) {
    TestGame t;
    t.m().buttonMap.ActivatePanel(29);
    auto& a = t.m().actions;
    a.gymCost = 400;
    a.gymHour = 4;
    a.gymFit = 25;
    a.LibraryCost = 400;
    a.LibraryHour = 2;
    a.LibraryIntelligence = 30;
    a.SalonCost = 200;
    a.SalonHour = 1;
    a.SalonLooks = 20;
    t.Frames(1);
    ASSERT_TRUE(t.ui()
                    .FindAs<ui::Button>("WeekManager/ProcessHolder[" + std::to_string(c.row) +
                                        "]/ExitProcess")
                    ->Click());
    EXPECT_EQ(a.gymHour, c.gymHours) << c.row;
    EXPECT_EQ(a.LibraryHour, c.libraryHours) << c.row;
    EXPECT_EQ(a.SalonHour, c.salonHours) << c.row;
    // The click changes the plan's hours at once, but the rows are rebuilt in the frame update, so
    // the old count still stands here.
    EXPECT_EQ(t.m().week.ProcessHolder->RowCount(), 3u);  // until the next frame
    t.Frames(1);
    EXPECT_EQ(t.m().week.ProcessHolder->RowCount(), 2u) << c.row;
    EXPECT_EQ(t.m().player.WeekTime, 80 - c.gymHours - c.libraryHours - c.salonHours);
  }
}

TEST(WeekBudget, RecomputationClearsTheLedgersIncomeLists) {
  TestGame t;
  t.m().finance.listOfJobIncome = {1500.0f};
  t.m().finance.listOfExpense = {10.0f};
  // Changed hours are what set off the recomputation in the next frame; the ledger lists filled
  // above are emptied by it.
  t.m().actions.LibraryHour = 1;
  t.Frames(1);
  EXPECT_TRUE(t.m().finance.listOfJobIncome.empty());
  EXPECT_TRUE(t.m().finance.listOfExpense.empty());

  // Nothing changed since: an explicit recomputation does nothing.
  t.m().player.WeekTime = 5;
  t.m().week.WeekTimeCalculate();
  EXPECT_EQ(t.m().player.WeekTime, 5);
}

TEST(WeekBudget, AFullWeekRefusesTheNextBooking) {
  TestGame t;
  // Enough money, so that the refusal below can come from the hours alone. No frame runs before
  // the click, so the booking sees the zero set by hand.
  t.m().finance.BankBalance = 10000;
  t.m().player.WeekTime = 0;
  ASSERT_TRUE(t.ui().FindAs<ui::Button>("ActivitiesHub/OpenLibrary") != nullptr);
  t.m().buttonMap.ActivatePanel(9);
  ASSERT_TRUE(t.ui().FindAs<ui::Button>("Library/Plan1")->Click());
  EXPECT_EQ(t.m().actions.LibraryHour, 0);
  EXPECT_TRUE(t.m().dialogs.InfoDialogBoxObj->IsShown());
  EXPECT_EQ(t.m().dialogs.infodialogbox->MainInfo->text, "Insufficient Week-Time");
}

// Bookings in one frame (a double click, console commands in a row) each see the hours the
// one before left: the budget is not recomputed until the next frame.
TEST(WeekBudget, BookingsBeforeTheNextFrameCannotOverbookTheWeek) {
  TestGame t;
  Managers& m = t.m();
  m.finance.BankBalance = 100000;
  for (int job : {0, 11, 19}) ApplyForJob(m, job);  // three 40-hour internships
  // Two jobs of 40 hours fill the 80, so the third finds 0 left and is refused.
  EXPECT_EQ(m.jobs.ActiveJobs, (std::vector<int>{0, 11}));
  EXPECT_EQ(m.dialogs.infodialogbox->MainInfo->text, "Insufficient Time");
  EXPECT_EQ(m.player.WeekTime, 0);
  t.Frames(1);
  EXPECT_EQ(m.player.WeekTime, 0);

  TestGame u;
  Managers& n = u.m();
  n.finance.BankBalance = 100000;
  ApplyForJob(n, 0);  // 40 h
  ApplyForJob(n, 2);  // 20 h, part-time
  n.buttonMap.ActivatePanel(5);
  ASSERT_TRUE(u.ui().FindAs<ui::Button>("Gym/Plan4")->Click());  // 16 h: 4 left
  EXPECT_EQ(n.player.WeekTime, 4);
  // The 16 hours of the plan already held are not counted as free for the switch: 4 are left, 8
  // are asked for, and the old plan stays.
  ASSERT_TRUE(u.ui().FindAs<ui::Button>("Gym/Plan2")->Click());  // asks for 8 free
  EXPECT_EQ(n.actions.gymHour, 16);
  EXPECT_EQ(n.dialogs.infodialogbox->MainInfo->text, "Insufficient Week-Time");
  n.buttonMap.ActivatePanel(9);
  ASSERT_TRUE(u.ui().FindAs<ui::Button>("Library/Plan1")->Click());
  const int libraryHours = n.actions.LibraryHour;
  EXPECT_EQ(libraryHours, 1);
  EXPECT_EQ(n.player.WeekTime, 3);
  u.Frames(1);
  // The sum from scratch, 80 - 40 - 20 - 16 - 1 = 3, must agree with the running figure that the
  // bookings left before the frame.
  EXPECT_EQ(n.player.WeekTime, 80 - 40 - 20 - 16 - libraryHours);
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(WeekBudget, EndingAPlanFromItsRowMovesTheTargetsToo) {
  testing::TestGame t;
  t.m().buttonMap.ActivatePanel(29);
  auto& a = t.m().actions;
  a.gymCost = 800;
  a.gymHour = 8;
  a.gymFit = 35;
  // The fields were written directly, so the target update that a booking would ask for is asked
  // for here. After the exit click the test asks for nothing, which shows that the button does it
  // itself.
  a.UpdateNowTrigger();
  t.Frames(1);
  ASSERT_EQ(t.m().player.GymFitnessThrushhold, 35);
  ASSERT_TRUE(t.ui().FindAs<ui::Button>("WeekManager/ProcessHolder[0]/ExitProcess")->Click());
  t.Frames(1);
  EXPECT_EQ(t.m().player.GymFitnessThrushhold, 0);
}

TEST(WeekBudget, AGraduationRaisesIqAtOnceAndItsTargetAtTheNextRecomputation) {
  testing::TestGame t;
  auto& eh = t.m().education;
  // Takes the first master's course in the list by its ID, which also indexes the time left and
  // the graduation flags.
  int master = -1;
  for (const Education& c : eh.courseList) {
    if (c.Category == EducationType::Master && master < 0) master = c.CourseID;
  }
  ASSERT_GE(master, 0);
  auto& p = t.m().player;
  p.BornSmart = 40;
  p.Smart = 40;
  eh.ActiveCourse = {master};
  // With one unit of time left, the single update below completes the course.
  eh.TimeLeft[static_cast<std::size_t>(master)] = 1;
  t.m().week.AnUpdate();
  EXPECT_EQ(p.Smart, 70);
  EXPECT_TRUE(eh.itsGraduated[static_cast<std::size_t>(master)]);
  // The graduation has raised the intelligence already; the target follows when this flag is
  // handled in a frame: 40 born with + 30 from education = 70.
  p.UpdateNow = true;
  t.Frames(1);
  EXPECT_EQ(p.SmartFromEducation, 30);
  EXPECT_EQ(p.MinSmartnessThrushhold, 70);
}

}  // namespace
}  // namespace orv
