/*
 * Checks what happens to a life while the game is closed: time away becomes calendar months that
 * are replayed on loading, and the daily bonus waits on real time. Two sets of stamps carry this,
 * the last time played and the last claim, and both must be valid before any month is replayed.
 * The rule tests work on plain values; the fixture tests move a wall clock, restore the stamps,
 * let the game run for a moment and then read the summary, calendar, ledger and player. Since one
 * fixture game serves all cases of a loop, the loops set the calendar and whatever else matters
 * again for each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "money/MoneyFormat.h"
#include "rewards/IdleRules.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

// Real time is counted in seconds throughout, the unit in which the wall clock is advanced.
constexpr std::int64_t kMinute = 60;
constexpr std::int64_t kHour = 60 * kMinute;

// Records what the idle clock asks of the reminders.
struct RecordingReminders : Reminders {
  // Calls are kept by name in one list, so a test can check their order as well as their number.
  void SetNotification() override { calls.push_back("set"); }
  void CancelAllNotification() override { calls.push_back("cancel"); }
  std::vector<std::string> calls;
};

// A life standing still on the calendar (so only the replay moves it), with a bonus
// already claimed once so that its stamps are real times.
class Idle : public ::testing::Test {
 protected:
  void SetUp() override {
    t.m().timeCode.isPaused = true;
    // Both sets of stamps are written from the wall clock. Loading with either one invalid would
    // replace them and replay nothing.
    idle().UpdateLastClaimedTime();
    idle().MonthlyLastYearUpdates();
  }
  IdleManager& idle() { return t.m().idle; }
  TimeCode& calendar() { return t.m().timeCode; }

  // Leaves the game for `seconds` of real time and loads the life again.
  void Away(std::int64_t seconds) {
    t.wall.Advance(seconds);
    // Works from the stamps the manager holds in memory; no save file is written or read on this
    // path.
    idle().RestoreDataFromSaveGame();
    t.Seconds(1.1);
  }

  TestGame t;
};

TEST(IdleRules, MonthsAwayAreTenMinutesEachUpToTheCap) {
  struct Case {
    int cap, minutes, months;
  };
  // Minutes are limited to the cap first and then divided by ten without rounding up: 5000 under a
  // cap of 60 gives 6, and 119 gives 11. Negative minutes pass through as negative months, -30 as
  // -3, so whoever uses the number has to treat them as none.
  const Case cases[] = {{60, 59, 5},    {60, 60, 6},         {60, 5000, 6},
                        {60, 9, 0},     {60, 0, 0},          {120, 119, 11},
                        {960, 960, 96}, {1499, 100000, 149}, {60, -30, -3}};
  for (const Case& c : cases) {
    EXPECT_EQ(idle::MonthsAway(c.cap, c.minutes), c.months) << c.cap << " " << c.minutes;
  }
}

TEST(IdleRules, MinutesBetweenTruncateAndGoNegativeBackwards) {
  const CivilTime from{2026, 3, 1, 10, 0, 0};
  EXPECT_EQ(idle::MinutesBetween(from, {2026, 3, 1, 10, 59, 59}), 59);
  EXPECT_EQ(idle::MinutesBetween(from, {2026, 3, 2, 10, 0, 30}), 24 * 60);
  // The distance is 59 minutes and 30 seconds backwards. It is cut towards zero to -59, not
  // rounded down to -60.
  EXPECT_EQ(idle::MinutesBetween(from, {2026, 3, 1, 9, 0, 30}), -59);
}

TEST(IdleRules, StampsThatCannotBeARealTimeAreInvalid) {
  // The first six numbers are the last time played, the other six the last claim. 23:59:59 is the
  // latest time of a day, so this also shows that the upper limits themselves are accepted.
  const idle::Stamps good{2026, 5, 17, 23, 59, 59, 2026, 5, 16, 8, 0, 0};
  EXPECT_TRUE(idle::StampsValid(good));
  struct Case {
    const char* what;
    void (*spoil)(idle::Stamps&);
  };
  // Each case spoils one set of stamps and leaves the other good, so one bad set is enough to fail
  // the whole. The days are checked against the month and year, not merely against 31.
  const Case cases[] = {
      {"year 0", [](idle::Stamps& s) { s.year = 0; }},
      {"month 0", [](idle::Stamps& s) { s.month = 0; }},
      {"date -1", [](idle::Stamps& s) { s.date = -1; }},
      {"hour 24", [](idle::Stamps& s) { s.hour = 24; }},
      {"claim year 2000", [](idle::Stamps& s) { s.claimYear = 2000; }},
      {"claim month 0", [](idle::Stamps& s) { s.claimMonth = 0; }},
      {"claim date 0", [](idle::Stamps& s) { s.claimDate = 0; }},
      {"claim hour 24", [](idle::Stamps& s) { s.claimHour = 24; }},
      // Out of the calendar: no time could be built from these.
      {"month 13", [](idle::Stamps& s) { s.month = 13; }},
      {"31 April",
       [](idle::Stamps& s) {
         // April has 30 days, so month and date are each in range and only the pair is impossible.
         s.date = 31;
         s.month = 4;
       }},
      {"29 February 2026",
       [](idle::Stamps& s) {
         s.claimMonth = 2;
         s.claimDate = 29;
       }},
      {"hour -1", [](idle::Stamps& s) { s.hour = -1; }},
      {"minute huge", [](idle::Stamps& s) { s.min = 2147483647; }},
      {"second 60", [](idle::Stamps& s) { s.claimSec = 60; }},
      {"an empty save", [](idle::Stamps& s) { s = idle::Stamps{}; }},
  };
  for (const Case& c : cases) {
    // Starts from the good stamps again, so that the spoiling of one case cannot hide behind that
    // of an earlier one.
    idle::Stamps s = good;
    c.spoil(s);
    EXPECT_FALSE(idle::StampsValid(s)) << c.what;
  }
  // The counterpart of the February case above: 2028 is a leap year, so the same day is a real
  // date there.
  idle::Stamps leap = good;
  leap.year = 2028;
  leap.month = 2;
  leap.date = 29;
  EXPECT_TRUE(idle::StampsValid(leap));
}

TEST(IdleRules, TheSummaryNamesMonthsMoneyAndEachChangedStat) {
  // The fields are the money, then fitness, happiness, IQ and looks, as the texts below show.
  const idle::Snapshot before{1000.0f, 50, 60, 20, 10};
  struct Case {
    int months;
    idle::Snapshot after;
    std::string text;
  };
  const std::string zero = MoneyForamt(0.0f);
  // With no months, or a negative number of them, only the greeting is written, whatever the
  // snapshots say. Otherwise the money line always appears, with no change counted as a profit of
  // zero, while a stat is named only if it moved: IQ stays at 20 in the fourth case and gets no
  // line.
  const Case cases[] = {
      {0, {5000.0f, 1, 1, 1, 1}, "Welcome Back\n"},
      {-4, before, "Welcome Back\n"},
      {3, before, "Welcome Back\n3 Months passed\nProfit : " + zero},
      {6,
       {1250.0f, 45, 70, 20, 12},
       "Welcome Back\n6 Months passed\nProfit : " + MoneyForamt(250.0f) +
           "\nFitness decreased by 5%\nHappiness increased by 10%\nLook's increased by 2%"},
      {1,
       {400.0f, 50, 59, 25, 9},
       "Welcome Back\n1 Months passed\nLoss : " + MoneyForamt(600.0f) +
           "\nHappiness decreased by 1%\nIQ increased by 5%\nLook's decreased by 1%"},
  };
  for (const Case& c : cases) EXPECT_EQ(idle::Summary(c.months, before, c.after), c.text);
}

TEST_F(Idle, TimeAwayReplaysItsMonthsAndSumsThemUp) {
  struct Case {
    int cap;
    std::int64_t away;
    int months;
  };
  // 9 minutes and 59 seconds are still no month, and thirty days away stop at the cap of 60
  // minutes, which is 6 months.
  const Case cases[] = {{60, 59 * kMinute, 5},
                        {60, 60 * kMinute, 6},
                        {60, 9 * kMinute + 59, 0},
                        {60, 30 * 24 * kHour, 6},
                        {240, 240 * kMinute, 24}};
  for (const Case& c : cases) {
    // Starting in January, up to 6 months stay within the year, and the 24 months of the last case
    // come back to January two years on.
    calendar().month = 1;
    calendar().date = 14;
    const int year = calendar().year;
    idle().IncreaseMaxRealMinutesIdle(c.cap);
    Away(c.away);
    const std::string head = c.months == 0
                                 ? "Welcome Back\n"
                                 : "Welcome Back\n" + std::to_string(c.months) + " Months passed\n";
    // Only the beginning is compared, since the money and stat lines after it depend on the life
    // being played.
    EXPECT_EQ(idle().SData.substr(0, head.size()), head) << c.away;
    if (c.months == 0) {
      EXPECT_EQ(idle().SData, head);
    }
    // Each repetition moves the calendar one month on (a December by turning the year).
    EXPECT_EQ(calendar().year, year + c.months / 12) << c.away;
    EXPECT_EQ(calendar().month, 1 + c.months % 12) << c.away;
    EXPECT_EQ(calendar().date, 14) << "the day of the month stays";
    // The replay stamps the time it ran as the last time played: no months twice.
    Away(0);
    EXPECT_EQ(idle().SData, "Welcome Back\n");
  }
}

TEST_F(Idle, LeavingInNovemberReplaysNovemberAndJanuaryOnly) {
  // Thirty minutes are three repetitions: November is played, December only turns the year,
  // January is played, and the calendar stops in February before that month is played.
  calendar().month = 11;
  const int year = calendar().year;
  auto& p = t.m().player;
  const int coins = p.LifeCoins;
  auto& loans = t.m().loans;
  // A payment of 10 on a debt of 1000 keeps the loan running throughout, so the months left count
  // the instalments booked: 100 becomes 98.
  loans.LeftOverDebt = 1000.0f;
  loans.MonthyPaymentAmount = 10.0f;
  loans.MonthLeft = 100;
  // Enough money to cover both instalments; an instalment the bank cannot cover does not count its
  // month.
  t.m().finance.BankBalance = 50000.0f;
  // A birthday in November and in January counts, one in December does not.
  auto& roster = t.m().characters;
  roster.BirthMonths = {11, 12, 1, 2};
  roster.Age = {30, 30, 30, 30};
  // The player's birthday is put in the month that is skipped, so the age must stay.
  p.BirthMonth = 12;
  const int age = p.age;

  Away(30 * kMinute);

  const std::string head = "Welcome Back\n3 Months passed\n";
  EXPECT_EQ(idle().SData.substr(0, head.size()), head);
  EXPECT_EQ(calendar().year, year + 1);
  EXPECT_EQ(calendar().month, 2);
  EXPECT_EQ(loans.MonthLeft, 98) << "two instalments: November and January";
  // The birth months are 11, 12, 1 and 2: the first and third fall in months that were played.
  // February has been reached but not played.
  EXPECT_EQ(roster.Age, (std::vector<int>{31, 30, 31, 30}));
  EXPECT_EQ(p.age, age);
  EXPECT_EQ(p.LifeCoins, coins) << "no new-year coin while away";
}

TEST_F(Idle, ThePlayersBirthMonthAddsAYear) {
  // Ten minutes replay March alone. A birthday in April does not count yet, although the calendar
  // already stands there afterwards.
  for (int birth : {3, 4}) {
    calendar().month = 3;
    auto& p = t.m().player;
    p.BirthMonth = birth;
    const int age = p.age;
    Away(10 * kMinute);
    EXPECT_EQ(p.age, age + (birth == 3 ? 1 : 0)) << birth;
  }
}

TEST_F(Idle, EachMonthBooksTheLedgerAndTheSummaryShowsTheLoss) {
  calendar().month = 2;
  auto& f = t.m().finance;
  f.BankBalance = 20000.0f;
  t.m().actions.FoodCost = 400.0f;
  // One month as the ledger books it while away.
  f.IdleTimeBackCalculation();
  // The cost of a month is measured from the ledger and not written down here, so the test holds
  // when the other costs of a life change.
  const float month = 20000.0f - f.BankBalance;
  // Without a real cost the summary would speak of a profit and the check of the loss would mean
  // nothing.
  ASSERT_GT(month, 0.0f);
  // The trial month has to be undone before the replay, or the balance would be three months down
  // instead of two.
  f.BankBalance = 20000.0f;
  Away(20 * kMinute);
  EXPECT_FLOAT_EQ(f.BankBalance, 20000.0f - 2 * month);
  const std::string loss = "Welcome Back\n2 Months passed\nLoss : " + MoneyForamt(2 * month);
  EXPECT_EQ(idle().SData.substr(0, loss.size()), loss);
}

TEST_F(Idle, AClockSetBackwardsReplaysNothingAndHoldsTheBonus) {
  calendar().month = 5;
  // The clock now stands three hours before both stamps. That makes -180 minutes and so a negative
  // number of months, which must not move the calendar.
  Away(-3 * kHour);
  EXPECT_EQ(idle().SData, "Welcome Back\n");
  EXPECT_EQ(calendar().month, 5);
  EXPECT_FALSE(idle().BonusAvailableCheck());
  // The bonus comes 24 hours after the recorded claim, not after the clock's new time.
  t.wall.Advance(26 * kHour);
  // 26 hours on from three hours before the claim is 23 hours after it, so one more hour is
  // needed.
  EXPECT_FALSE(idle().BonusAvailableCheck());
  t.wall.Advance(1 * kHour);
  EXPECT_TRUE(idle().BonusAvailableCheck());
}

TEST_F(Idle, InvalidStampsAreReplacedAndMakeTheBonusAvailable) {
  struct Case {
    const char* what;
    void (*spoil)(IdleManager&);
  };
  const Case cases[] = {
      {"never claimed", [](IdleManager& i) { i.LastClaimYear = 0; }},
      {"hour 24", [](IdleManager& i) { i.LastHour = 24; }},
      // Not a time at all: these must not be turned into one.
      {"month 13", [](IdleManager& i) { i.LastMonth = 13; }},
      {"minute out of range", [](IdleManager& i) { i.LastMin = 2147483647; }},
      {"claim second below zero", [](IdleManager& i) { i.LastClaimSec = -2147483647 - 1; }},
  };
  for (const Case& c : cases) {
    calendar().month = 5;
    // Fresh valid stamps for each case, so that the one spoiled field is the only reason for the
    // load to refuse them.
    idle().UpdateLastClaimedTime();
    idle().MonthlyLastYearUpdates();
    c.spoil(idle());
    // Five hours would be several months if the stamps were accepted, so an unmoved calendar shows
    // that they were not.
    Away(5 * kHour);
    EXPECT_EQ(idle().SData, "Welcome Back\n") << c.what << ": no months for this load";
    EXPECT_EQ(calendar().month, 5) << c.what;
    // Both sets are replaced even where only one was spoiled. The claim goes to a fixed early
    // date, long enough ago for the bonus to be due.
    EXPECT_EQ(idle().LastBonusClaimedTime, (CivilTime{2021, 1, 1, 0, 0, 0})) << c.what;
    EXPECT_TRUE(idle().BonusAvailableCheck()) << c.what;
    const CivilTime now = t.wall.LocalNow();
    EXPECT_EQ(idle().LastPlayTime, now) << c.what;
    // The time and its six separate numbers are two copies of one stamp and must agree; the
    // restoring load starts from the numbers.
    EXPECT_EQ((std::vector<int>{idle().LastYear, idle().LastMonth, idle().LastDate, idle().LastHour,
                                idle().LastMin, idle().LastSec}),
              (std::vector<int>{now.year, now.month, now.day, now.hour, now.minute, now.second}))
        << c.what;
  }
}

// The same through the save file: a stamp that is no time stays one through the load, so the
// idle rules replace it, however near a real time it lies (24:00 is not 23:00, minute -1 is
// not minute 0). Brought into range it would replay months from a time that never was, or
// hold the bonus behind a claim later today.
TEST_F(Idle, StampsOutOfTheirRangesStayInvalidThroughTheSaveFile) {
  struct Case {
    const char* what;
    void (*spoil)(IdleManager&);
  };
  // The wall clock stands at 1 January 2026, 12:00; the load comes five hours later.
  const Case cases[] = {
      {"played yesterday at hour 24",
       [](IdleManager& i) {
         // The day is a real one and the hour alone is out of range, so nothing else can be the
         // cause of the refusal.
         i.LastYear = 2025, i.LastMonth = 12, i.LastDate = 31, i.LastHour = 24;
       }},
      {"played yesterday at minute -1",
       [](IdleManager& i) {
         i.LastYear = 2025, i.LastMonth = 12, i.LastDate = 31, i.LastHour = 20, i.LastMin = -1;
       }},
      {"played on 32 December",
       [](IdleManager& i) { i.LastYear = 2025, i.LastMonth = 12, i.LastDate = 32; }},
      {"played in month 13", [](IdleManager& i) { i.LastYear = 2025, i.LastMonth = 13; }},
      {"claimed today at hour 24", [](IdleManager& i) { i.LastClaimHour = 24; }},
      {"claimed today at second 60",
       [](IdleManager& i) { i.LastClaimHour = 23, i.LastClaimMin = 59, i.LastClaimSec = 60; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calendar().month = 5;
    idle().UpdateLastClaimedTime();
    idle().MonthlyLastYearUpdates();
    c.spoil(idle());
    // Saved after the spoiling, so the bad number itself goes through the file and the load has to
    // hand it on unchanged.
    t.m().saves.SaveGame();
    t.wall.Advance(5 * kHour);
    ASSERT_TRUE(t.m().saves.LoadGame()) << t.m().saves.lastError;
    t.Seconds(1.1);
    EXPECT_EQ(idle().SData, "Welcome Back\n") << "no months for this load";
    EXPECT_EQ(calendar().month, 5);
    // The replacement is the same for a bad time played and a bad claim, which is why the bonus is
    // due in all of these cases.
    EXPECT_EQ(idle().LastBonusClaimedTime, idle::kNoClaimYet);
    EXPECT_TRUE(idle().BonusAvailableCheck());
    EXPECT_EQ(idle().LastPlayTime, t.wall.LocalNow());
  }
}

// A life that has never claimed a bonus loads with invalid stamps once; from then on its
// time away is replayed like any other's.
TEST_F(Idle, ALifeThatNeverClaimedGetsItsTimeAwayFromTheSecondLoadOn) {
  calendar().month = 3;
  // All six claim numbers are zero, and a month or date of zero is no time.
  idle().LastClaimYear = idle().LastClaimMonth = idle().LastClaimDate = 0;
  idle().LastClaimHour = idle().LastClaimMin = idle().LastClaimSec = 0;
  Away(kHour);
  EXPECT_EQ(idle().SData, "Welcome Back\n") << "the first load replaces the stamps";
  EXPECT_TRUE(idle().BonusAvailableCheck());
  // The first load left valid stamps in place, so this hour counts: 60 minutes are 6 months, from
  // March to September.
  Away(kHour);
  // The greeting with its line break is 13 characters and the line of months 15, which makes 28.
  EXPECT_EQ(idle().SData.substr(0, 28), "Welcome Back\n6 Months passed");
  EXPECT_EQ(calendar().month, 9);
  // Replaying months must not stamp a claim.
  EXPECT_TRUE(idle().BonusAvailableCheck()) << "the bonus is still due";
}

TEST_F(Idle, TheBonusWaitsADayAndTheStreakLapsesAfterTwo) {
  idle().NumberOfDaysBonused = 4;
  // Counted from the claim made in the set-up: one minute short of a day the bonus is still
  // closed, and at exactly 24 hours it opens.
  t.wall.Advance(23 * kHour + 59 * kMinute);
  EXPECT_FALSE(idle().BonusAvailableCheck());
  // The streak is dropped by this call, not by time passing, so the call is repeated after each
  // move of the clock.
  idle().CheckIfItsTooLate();
  EXPECT_EQ(idle().NumberOfDaysBonused, 4);
  t.wall.Advance(1 * kMinute);
  EXPECT_TRUE(idle().BonusAvailableCheck());
  t.wall.Advance(24 * kHour);  // exactly two days: not yet too late
  idle().CheckIfItsTooLate();
  EXPECT_EQ(idle().NumberOfDaysBonused, 4);
  t.wall.Advance(1 * kMinute);  // 48 h 01 min
  idle().CheckIfItsTooLate();
  EXPECT_EQ(idle().NumberOfDaysBonused, 0);
}

TEST_F(Idle, TenClaimsPayTheStreakAndEndItsReminders) {
  RecordingReminders reminders;
  // The manager keeps a pointer to a local object that is gone before the fixture is destroyed, so
  // the pointer is taken back at the end of the test.
  idle().SetReminders(&reminders);
  auto& p = t.m().player;
  p.LifeCoins = 7;
  idle().NumberOfDaysBonused = 0;
  std::vector<std::string> expected;
  for (int day = 0; day < 10; ++day) {
    // Exactly one day each time: long enough for the next bonus and well short of the two days
    // after which the streak lapses.
    t.wall.Advance(24 * kHour);
    ASSERT_TRUE(idle().BonusAvailableCheck());
    t.m().buttonMap.ActivatePanel(Panel::DailyBonus);
    // The argument is the number of days already claimed, so it runs from 0 to 9 while the streak
    // grows to 10.
    idle().ClaimBonus(idle().NumberOfDaysBonused);
    EXPECT_EQ(t.m().buttonMap.ActivePanel(), PanelNumber(Panel::MainScreen));
    EXPECT_FALSE(idle().BonusAvailableCheck()) << "claimed just now";
    // Nine claims set the next reminder; the tenth completes the streak, so there is nothing left
    // to remind of.
    expected.push_back(day < 9 ? "set" : "cancel");
  }
  // The sum of all ten payments on top of the 7 coins held before; the single payments are not
  // checked here.
  EXPECT_EQ(p.LifeCoins, 7 + 5115);
  EXPECT_EQ(idle().NumberOfDaysBonused, 10);
  EXPECT_EQ(reminders.calls, expected);
  const CivilTime now = t.wall.LocalNow();
  EXPECT_EQ(idle().LastBonusClaimedTime, now);
  EXPECT_EQ((std::vector<int>{idle().LastClaimYear, idle().LastClaimMonth, idle().LastClaimDate,
                              idle().LastClaimHour, idle().LastClaimMin, idle().LastClaimSec}),
            (std::vector<int>{now.year, now.month, now.day, now.hour, now.minute, now.second}));
  // A complete streak pays nothing more and keeps the reminders off.
  idle().ClaimBonus(10);
  EXPECT_EQ(p.LifeCoins, 7 + 5115);
  // The count stays at ten and does not go on to eleven.
  EXPECT_EQ(idle().NumberOfDaysBonused, 10);
  EXPECT_EQ(reminders.calls.back(), "cancel");
  idle().SetReminders(nullptr);
}

TEST_F(Idle, TheUpgradesSetTheCapAndTheStartCash) {
  idle().IncreaseMaxRealMinutesIdle(480);
  // 10000 minutes are cut to the new cap of 480, which is 48 months.
  EXPECT_EQ(idle().CalculateMonthsWithidleTime(10000), 48);
  idle().NewPermanentStartCash(45000.0f);
  EXPECT_FLOAT_EQ(t.m().player.StartCash, 45000.0f);
  const int coins = t.m().player.LifeCoins;
  idle().ClaimLifeCoins(25);
  EXPECT_EQ(t.m().player.LifeCoins, coins + 25);
}

TEST_F(Idle, EveryMonthAndEveryNewLifeStampTheLastTimePlayed) {
  // Read anew at each call, since the stamps change between the two checks.
  auto stamped = [this] {
    return std::vector<int>{idle().LastYear, idle().LastMonth, idle().LastDate,
                            idle().LastHour, idle().LastMin,   idle().LastSec};
  };
  auto fields = [](const CivilTime& c) {
    return std::vector<int>{c.year, c.month, c.day, c.hour, c.minute, c.second};
  };
  // Undoes the pause of the set-up; here the calendar itself has to reach a new month.
  calendar().isPaused = false;
  t.Days(1);  // the month every launch raises
  // The clock moves by an odd amount, so a stamp left from an earlier moment cannot match by
  // chance.
  t.wall.Advance(3 * kHour + 7 * kMinute + 5);
  // Puts the calendar on the last day of its month, so that the one day that follows crosses into
  // the next.
  calendar().date = calendar().NumberOfDays(calendar().month);
  t.Days(1);
  EXPECT_EQ(stamped(), fields(t.wall.LocalNow())) << "a new month";
  t.wall.Advance(2 * 24 * kHour + 11);
  t.m().newLife.OnStartFreshGame("Bea", 0, 1);
  EXPECT_EQ(stamped(), fields(t.wall.LocalNow())) << "a new life";
}

}  // namespace
}  // namespace orv
