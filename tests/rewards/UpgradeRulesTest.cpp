/*
 * These tests drive the life-coin purchase rules on plain values, without a game. Desk owns the
 * values, and its CoinDesk lets a purchase change them, so a test sets the coins, buys, and reads
 * the same fields afterwards. A purchase answers with a Verdict: a shortage of coins is refused
 * with a text, while a purchase that is no longer on offer is refused without one. Either refusal
 * must leave the coins and the bought value as they were.
 */
#include <gtest/gtest.h>

#include <vector>

#include "rewards/UpgradeRules.h"

namespace orv {
namespace {

// A purse and the values the coins buy, outside any game.
struct Desk {
  int coins = 0;
  float startCash = 20000.0f;
  int minutes = 60;
  // Course numbers index this list, so only 0 to 5 are valid here.
  std::vector<int> monthsLeft = std::vector<int>(6, 0);
  std::vector<int> active;
  float paid = 0.0f;
  // Must stay the last member, because it is built from those above in order of declaration. It is
  // tied to this very Desk through them and through the captured this, so a Desk must not be
  // copied or moved.
  CoinDesk desk{coins, startCash, minutes, monthsLeft, active, [this](float a) { paid += a; }};
};

TEST(StartCashUpgrade, DoublesForOneCoinPerThousandOfTheNewAmountUpToItsEnd) {
  Desk d;
  d.coins = 40;  // exactly the first price
  const float before[] = {20000, 40000, 80000, 160000, 320000, 640000};
  const int price[] = {40, 80, 160, 320, 640, 1280};
  int spent = 0;
  for (int i = 0; i < 6; ++i) {
    SCOPED_TRACE(before[i]);
    ASSERT_EQ(d.startCash, before[i]);
    ASSERT_TRUE(StartCashOffered(d.startCash));
    EXPECT_EQ(StartCashPrice(d.startCash), price[i]);
    // Exactly the price each time, so a purchase must pass with nothing to spare and end at 0. The
    // first step goes to 40000, which at one coin per thousand costs 40.
    d.coins = price[i];
    EXPECT_TRUE(BuyStarterCash(d.desk).ok);
    EXPECT_EQ(d.coins, 0);
    EXPECT_EQ(d.startCash, before[i] * 2);
    spent += price[i];
  }
  EXPECT_EQ(spent, 2520);
  EXPECT_EQ(d.startCash, 1280000.0f);
  // Full: nothing more is offered and a press changes nothing, silently.
  EXPECT_FALSE(StartCashOffered(d.startCash));
  d.coins = 100000;
  const Verdict v = BuyStarterCash(d.desk);
  EXPECT_FALSE(v.ok);
  // The missing text tells "nothing left to buy" apart from "too few coins".
  EXPECT_FALSE(v.text);
  EXPECT_EQ(d.coins, 100000);
  EXPECT_EQ(d.startCash, 1280000.0f);
}

TEST(IdleTimeUpgrade, DoublesTheCapForTwoThirdsOfTheNewMinutesUpTo960) {
  Desk d;
  const int before[] = {60, 120, 240, 480};
  const int price[] = {80, 160, 320, 640};
  int spent = 0;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(before[i]);
    ASSERT_EQ(d.minutes, before[i]);
    // Two thirds of the new cap: 60 doubles to 120, which costs 80, and 480 doubles to 960, which
    // costs 640.
    EXPECT_EQ(IdleTimePrice(d.minutes), price[i]);
    // The three spare coins show that the price is taken and not the whole purse.
    d.coins = price[i] + 3;
    EXPECT_TRUE(BuyMoreIdleTime(d.desk).ok);
    EXPECT_EQ(d.coins, 3);
    spent += price[i];
  }
  EXPECT_EQ(spent, 1200);
  EXPECT_EQ(d.minutes, 960);
  EXPECT_FALSE(IdleTimeOffered(960));
  d.coins = 5000;
  EXPECT_FALSE(BuyMoreIdleTime(d.desk).ok);
  EXPECT_EQ(d.minutes, 960);
  EXPECT_EQ(d.coins, 5000);
}

TEST(LifeCoinPurchases, OneCoinShortIsRefusedAndChangesNothing) {
  struct Case {
    const char* what;
    int coins;
    Verdict (*buy)(CoinDesk&);
  };
  // Each purse is one coin below its price of 40, 80, 50 or 1000. The lambdas capture nothing, so
  // they fit the same function pointer as the plain functions while fixing the pack.
  const Case cases[] = {
      {"start cash", 39, BuyStarterCash},
      {"idle time", 79, BuyMoreIdleTime},
      {"50 pack", 49, [](CoinDesk& k) { return BuyCashPack(k, kCashPacks[0]); }},
      {"1000 pack", 999, [](CoinDesk& k) { return BuyCashPack(k, kCashPacks[3]); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk d;
    d.coins = c.coins;
    const Verdict v = c.buy(d.desk);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.text, "Insufficient Life-Coins");
    EXPECT_EQ(d.coins, c.coins);
    EXPECT_EQ(d.startCash, 20000.0f);
    EXPECT_EQ(d.minutes, 60);
    EXPECT_EQ(d.paid, 0.0f);
  }
}

TEST(CashPacks, TradeCoinsForMoneyInTheBank) {
  const int coins[] = {50, 250, 500, 1000};
  const float money[] = {50000, 275000, 550000, 1200000};
  // The bigger packs give more per coin: 50 coins bring 1000 each, 250 and 500 bring 1100, and
  // 1000 bring 1200. The one extra coin must remain.
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(coins[i]);
    Desk d;
    d.coins = coins[i] + 1;
    EXPECT_EQ(kCashPacks[i].coins, coins[i]);
    EXPECT_TRUE(BuyCashPack(d.desk, kCashPacks[i]).ok);
    EXPECT_EQ(d.coins, 1);
    EXPECT_EQ(d.paid, money[i]);
  }
}

TEST(CourseCompletion, CostsByMonthsLeftAndNeedsMoreThanOneMonth) {
  struct Case {
    int monthsLeft;
    int cost;
    bool completable;
  };
  // The cases stand on both sides of each price change: 12 and 13, 24 and 25, 36 and 37. One month
  // still has a price but cannot be completed.
  for (const Case c : {Case{1, 20, false}, Case{2, 20, true}, Case{12, 20, true},
                       Case{13, 40, true}, Case{24, 40, true}, Case{25, 80, true},
                       Case{36, 80, true}, Case{37, 100, true}, Case{48, 100, true}}) {
    SCOPED_TRACE(c.monthsLeft);
    EXPECT_EQ(CompleteCourseCost(c.monthsLeft), c.cost);
    EXPECT_EQ(CourseCompletable(c.monthsLeft), c.completable);
    Desk d;
    d.active = {2};
    d.monthsLeft[2] = c.monthsLeft;
    d.coins = c.cost;
    const Verdict v = CompleteCourseNow(d.desk, 2, c.cost);
    EXPECT_EQ(v.ok, c.completable);
    EXPECT_FALSE(v.text);
    // Holds for both outcomes: a completed course is cut to one month, and the refused one already
    // stood there.
    EXPECT_EQ(d.monthsLeft[2], 1);
    EXPECT_EQ(d.coins, c.completable ? 0 : c.cost);
  }
}

TEST(CourseCompletion, RefusesTooFewCoinsAndACourseNoLongerInProgress) {
  Desk d;
  d.active = {4};
  d.monthsLeft[4] = 13;
  // Course 3 has months left but is not in the active list, so its refusal below can come only
  // from that list, as 40 coins would cover the price.
  d.monthsLeft[3] = 13;
  d.coins = 39;
  EXPECT_EQ(CompleteCourseNow(d.desk, 4, 40).text, "Insufficient Life-Coins");
  EXPECT_EQ(d.monthsLeft[4], 13);
  d.coins = 40;
  // A row left from a course that has since ended takes nothing.
  EXPECT_FALSE(CompleteCourseNow(d.desk, 3, 40).ok);
  EXPECT_EQ(d.coins, 40);
  EXPECT_EQ(d.monthsLeft[3], 13);
  EXPECT_TRUE(CompleteCourseNow(d.desk, 4, 40).ok);
  EXPECT_EQ(d.monthsLeft[4], 1);
  EXPECT_EQ(d.coins, 0);
}

}  // namespace
}  // namespace orv
