#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

struct Roll {
  int date, month, year;
  int nextDate, nextMonth, nextYear;
};

TEST(Calendar, RollsEachMonthEndWithoutLeapDays) {
  const Roll rolls[] = {
      {28, 2, 2030, 1, 3, 2030},  {28, 2, 2032, 1, 3, 2032},  // 2032 would be a leap year
      {28, 2, 2100, 1, 3, 2100},  {27, 2, 2030, 28, 2, 2030},  {31, 1, 2030, 1, 2, 2030},
      {30, 4, 2030, 1, 5, 2030},  {30, 6, 2030, 1, 7, 2030},   {31, 7, 2030, 1, 8, 2030},
      {30, 9, 2030, 1, 10, 2030}, {30, 11, 2030, 1, 12, 2030}, {31, 12, 2030, 1, 1, 2031},
      {15, 5, 2030, 16, 5, 2030},
  };
  for (const Roll& r : rolls) {
    TestGame t;
    auto& tc = t.m().timeCode;
    tc.date = r.date;
    tc.month = r.month;
    tc.year = r.year;
    t.Days(1);
    EXPECT_EQ(tc.date, r.nextDate) << r.date << "/" << r.month << "/" << r.year;
    EXPECT_EQ(tc.month, r.nextMonth) << r.date << "/" << r.month << "/" << r.year;
    EXPECT_EQ(tc.year, r.nextYear) << r.date << "/" << r.month << "/" << r.year;
  }
}

TEST(Calendar, MonthOutsideTheYearRestartsAtJanuaryWithoutAYear) {
  TestGame t;
  auto& tc = t.m().timeCode;
  tc.date = 31;
  tc.month = 0;  // NumberOfDays(0) is January's 31
  t.Days(1);
  EXPECT_EQ(tc.month, 1);
  EXPECT_EQ(tc.year, 2030);
}

TEST(Calendar, NumberOfDaysOutsideTheYearIsJanuarys) {
  TestGame t;
  const auto& tc = t.m().timeCode;
  EXPECT_EQ(tc.NumberOfDays(0), 31);
  EXPECT_EQ(tc.NumberOfDays(13), 31);
  EXPECT_EQ(tc.NumberOfDays(-4), 31);
  EXPECT_EQ(tc.NumberOfDays(2), 28);
  EXPECT_EQ(tc.NumberOfDays(12), 31);
}

TEST(Calendar, NewYearsEveRaisesMonthThenYearAfterTheSameDay) {
  TestGame t;
  auto& tc = t.m().timeCode;
  tc.date = 31;
  tc.month = 12;
  t.Settle();
  std::vector<std::string> seen;
  t.m().events.OnNewMonth.Subscribe("test", [&] { seen.push_back("month " + tc.DateText()); });
  t.m().events.OnNewYear.Subscribe("test", [&] { seen.push_back("year " + tc.DateText()); });
  t.Days(1);
  EXPECT_EQ(seen, (std::vector<std::string>{"month 01/01/2031", "year 01/01/2031"}));
  EXPECT_EQ(t.m().topPanel.Date->text, "01/01/2031");
}

// The first frame of a game begins the first day-wait; from then on a day passes every
// 1/speed seconds.
TEST(Calendar, DayLastsOneOverSpeedSeconds) {
  TestGame t;
  auto& tc = t.m().timeCode;
  tc.speed = 2.0f;
  t.Frames(1);
  t.Frames(29);
  EXPECT_EQ(tc.DaysPassed(), 0u);
  t.Frames(1);
  EXPECT_EQ(tc.DaysPassed(), 1u);
  t.Frames(29);
  EXPECT_EQ(tc.DaysPassed(), 1u);
  t.Frames(1);
  EXPECT_EQ(tc.DaysPassed(), 2u);

  TestGame slow;
  slow.Frames(1 + 59);
  EXPECT_EQ(slow.m().timeCode.DaysPassed(), 0u);
  slow.Frames(1);
  EXPECT_EQ(slow.m().timeCode.DaysPassed(), 1u);
  slow.Frames(60 * 9);
  EXPECT_EQ(slow.m().timeCode.DaysPassed(), 10u);
}

TEST(Calendar, SpeedZeroPassesNoDayEvenUnpaused) {
  TestGame t;
  t.m().timeCode.speed = 0.0f;
  t.Seconds(10);
  EXPECT_EQ(t.m().timeCode.DaysPassed(), 0u);
  EXPECT_TRUE(t.m().timeCode.CallNow);
  t.m().timeCode.speed = 1.0f;
  t.Frames(1 + 60);
  EXPECT_EQ(t.m().timeCode.DaysPassed(), 1u);
}

TEST(Calendar, PauseDuringADayWaitLetsThatDayPass) {
  TestGame t;
  auto& tc = t.m().timeCode;
  t.Frames(1 + 30);  // half-way through the first day
  tc.PausedResume();
  EXPECT_TRUE(tc.isPaused);
  t.Frames(30);
  EXPECT_EQ(tc.DaysPassed(), 1u);
  t.Seconds(5);
  EXPECT_EQ(tc.DaysPassed(), 1u);
  tc.PausedResume();
  t.Frames(1 + 60 + 60);
  EXPECT_EQ(tc.DaysPassed(), 3u);
}

TEST(Calendar, SpeedChangeTakesEffectWithTheNextDay) {
  TestGame t;
  auto& tc = t.m().timeCode;
  t.Frames(1);  // the first day-wait began at speed 1
  tc.speed = 4.0f;
  t.Frames(59);
  EXPECT_EQ(tc.DaysPassed(), 0u);
  t.Frames(1);
  EXPECT_EQ(tc.DaysPassed(), 1u);
  t.Frames(15);
  EXPECT_EQ(tc.DaysPassed(), 2u);
}

// A launch or a load enters no month: the event check starts at the calendar's own date.
TEST(Calendar, NoMonthOrYearIsRaisedThatTheCalendarDidNotEnter) {
  TestGame t;
  auto& tc = t.m().timeCode;
  auto& ev = t.m().events;
  t.Days(30);  // to 31 January of the launch
  EXPECT_EQ(ev.OnNewMonth.RaisedCount(), 0u);
  EXPECT_EQ(ev.OnNewYear.RaisedCount(), 0u);
  t.Days(1);
  EXPECT_EQ(ev.OnNewMonth.RaisedCount(), 1u);
  EXPECT_EQ(ev.OnNewYear.RaisedCount(), 0u);

  tc.date = 15;  // as a save of the middle of May is put in place
  tc.month = 5;
  tc.year = 2041;
  tc.ResumeAt();
  EXPECT_EQ(t.m().topPanel.Date->text, "15/05/2041");
  t.Days(16);  // to 31 May
  EXPECT_EQ(ev.OnNewMonth.RaisedCount(), 1u);
  EXPECT_EQ(ev.OnNewYear.RaisedCount(), 0u);
  t.Days(1);  // 1 June
  EXPECT_EQ(ev.OnNewMonth.RaisedCount(), 2u);
  EXPECT_EQ(ev.OnNewYear.RaisedCount(), 0u);
  EXPECT_EQ(tc.DateText(), "01/06/2041");
}

// The birthday check of the month the save was made in is in place at once.
TEST(Calendar, ALoadInTheBirthMonthStillAgesThePlayer) {
  TestGame t;
  auto& tc = t.m().timeCode;
  Player& p = t.m().player;
  p.BirthMonth = 5;
  p.Birthdate = 20;
  p.age = 40;
  tc.date = 15;
  tc.month = 5;
  tc.ResumeAt();
  t.Days(4);
  EXPECT_EQ(p.age, 40);
  t.Days(1);  // 20 May
  EXPECT_EQ(p.age, 41);
}

TEST(Calendar, IntakesFollowTheirNewMonth) {
  TestGame t;
  auto& tc = t.m().timeCode;
  auto& ev = t.m().events;
  tc.date = 28;
  tc.month = 2;
  t.Settle();
  t.Days(1);
  EXPECT_EQ(ev.OnMarchIntake.RaisedCount(), 1u);
  EXPECT_FALSE(tc.MarchIntake);
  tc.date = 31;
  tc.month = 8;
  t.Settle();
  t.Days(1);
  EXPECT_EQ(ev.OnseptemberIntake.RaisedCount(), 1u);
  EXPECT_EQ(ev.OnMarchIntake.RaisedCount(), 1u);
}

struct Birthday {
  int birthDate, birthMonth;
  int fromDate, fromMonth;  // the day before the first day that passes
  int days;
  int expectedAge;
};

TEST(Calendar, PlayerAgesOnTheBirthdayOnly) {
  const Birthday cases[] = {
      {1, 3, 28, 2, 1, 21},    // born on the 1st: ages on that very day
      {10, 3, 28, 2, 9, 20},   // the day before the birthday
      {10, 3, 28, 2, 10, 21},  // on the birthday
      {10, 3, 28, 2, 40, 21},  // once only
      {10, 4, 28, 2, 40, 20},  // another month
  };
  for (const Birthday& c : cases) {
    TestGame t;
    auto& tc = t.m().timeCode;
    auto& p = t.m().player;
    p.age = 20;
    p.Birthdate = c.birthDate;
    p.BirthMonth = c.birthMonth;
    tc.date = c.fromDate;
    tc.month = c.fromMonth;
    t.Settle();
    t.Days(c.days);
    EXPECT_EQ(p.age, c.expectedAge) << c.birthDate << "/" << c.birthMonth << " after " << c.days;
  }
}

TEST(Calendar, BirthdayCheckLeavesAfterTheBirthMonth) {
  TestGame t;
  auto& tc = t.m().timeCode;
  t.m().player.BirthMonth = 3;
  tc.date = 28;
  tc.month = 2;
  t.Settle();
  t.Days(1);
  EXPECT_TRUE(tc.itsBirthdayMonth);
  EXPECT_EQ(t.m().events.OnNewDay.HandlerCount(), 2u);  // the cycle's and the birthday check
  t.Days(31);
  EXPECT_FALSE(tc.itsBirthdayMonth);
  EXPECT_EQ(t.m().events.OnNewDay.HandlerCount(), 1u);
}

TEST(Calendar, DateTextHasTwoDigitDayAndMonthAndFourDigitYear) {
  TestGame t;
  auto& tc = t.m().timeCode;
  EXPECT_EQ(t.m().topPanel.Date->text, "01/01/2030");
  tc.date = 5;
  tc.month = 3;
  tc.year = 987;
  tc.UpdateTextOfDate();
  EXPECT_EQ(t.m().topPanel.Date->text, "05/03/0987");

  // Values and dividers at both sides of the usual calendar's range read as "%02d" and
  // "%04d" joined by the divider would.
  struct Case {
    int date, month, year;
    const char* divider;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 0, "/", "00/00/0000"},
      {99, 99, 9999, "/", "99/99/9999"},
      {100, 7, 10000, "/", "100/07/10000"},
      {-3, -12, -987, "/", "-3/-12/-987"},
      {1, 2, 2030, "<-->", "01<-->02<-->2030"},
      {1, 2, 2030, "<--->", "01<--->02<--->2030"},
      {4, 5, 2031, "", "04052031"},
  };
  for (const Case& c : cases) {
    tc.date = c.date;
    tc.month = c.month;
    tc.year = c.year;
    tc.DateFormatDivider = c.divider;
    EXPECT_EQ(tc.DateText(), c.text) << c.date << " " << c.month << " " << c.year;
  }
}

}  // namespace
}  // namespace orv
