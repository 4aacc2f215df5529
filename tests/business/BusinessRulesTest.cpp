// The business rules on a desk of plain values: buying, upgrades, promotion, opening and
// closing.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "business/BusinessRules.h"

namespace orv {
namespace {

// Checks the rules for buying, upgrading, promoting, closing and reopening a business without a
// running game. The position of a design in this list is the id that the tests pass to the rules.
// Life builds a holder from the designs and adds the player's hours, IQ and money, which Desk ties
// together for the rules. A test sets those fields, calls a rule and reads the verdict, the holder
// and the recorded payments. The expected prices and customer counts follow from these designs, so
// a change here changes them too.
std::vector<Business> Designs() {
  return {{"Coffee Shop", "cup", 100000.0f, 30, 1200, 10.0f},
          {"Restaurant", "plate", 200000.0f, 50, 900, 14.0f},
          {"Hotel", "bed", 400000.0f, 70, 600, 45.0f},
          {"NightClub", "disco", 900000.0f, 85, 2400, 22.0f}};
}

// One life's businesses and what the rules read of the player, as plain values.
struct Life {
  BusinessHolder b{Designs()};
  int weekTime = 80;
  int smart = 40;
  float balance = 0.0f;
  std::vector<float> paid;

  // The desk works on this life itself: the payment callback holds its address, and tests change
  // balance or weekTime after making the desk and expect the rules to see it. The Life must
  // outlive the desk and stay in place.
  BusinessDesk Desk() {
    return BusinessDesk{b, weekTime, smart, balance, [this](float amount) {
                          paid.push_back(amount);
                          balance -= amount;
                        }};
  }
};

// The order is fixed by letting a later check fail as well and expecting only the earlier one's
// message. The amounts sit on the edges: 100000 and 50 hours are just enough, IQ 30 passes and 29
// does not.
TEST(BuyBusiness, ChecksThePriceThenTheTimeThenTheIQ) {
  struct Case {
    const char* what;
    float balance;
    int weekTime, smart;
    std::optional<std::string> refusal;
  } cases[] = {
      {"everything short: the price speaks", 10.0f, 10, 0, "Insufficient Funds"},
      {"a dollar short", 99999.0f, 80, 90, "Insufficient Funds"},
      {"money, no time, no IQ: the time speaks", 100000.0f, 49, 0, "Insufficient Time"},
      {"money and time, no IQ", 100000.0f, 50, 29, "Low IQ"},
      {"all of it, exactly", 100000.0f, 50, 30, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Life l;
    l.balance = c.balance;
    l.weekTime = c.weekTime;
    l.smart = c.smart;
    BusinessDesk d = l.Desk();
    const Verdict v = BuyBusiness(d, 0);
    EXPECT_EQ(v.ok, !c.refusal);
    EXPECT_EQ(v.text, c.refusal);
    EXPECT_EQ(l.b.BusinessIsActive[0], !c.refusal);
    EXPECT_EQ(l.paid, c.refusal ? std::vector<float>{} : std::vector<float>{100000.0f});
    // A purchase takes its hours from the week at once.
    EXPECT_EQ(l.weekTime, c.weekTime - (c.refusal ? 0 : 50));
  }
}

// The balance pays the hotel's 400000 and leaves 100000. Popularity falls by 5 in the month, 30 to
// 25 and 12 to 7, and does not go below 0.
TEST(BuyBusiness, RunsOneExtraMonthForEveryBusiness) {
  Life l;
  l.balance = 500000.0f;
  l.smart = 100;
  l.b.BusinessPopularity = {0, 30, 0, 12};
  BusinessDesk d = l.Desk();
  ASSERT_TRUE(BuyBusiness(d, 2).ok);
  // The month decays every business, owned or not, and books the new one's hours.
  EXPECT_EQ(l.b.BusinessPopularity, (std::vector<int>{0, 25, 0, 7}));
  EXPECT_EQ(l.b.TotalBusinessWeekTime, 50);
  EXPECT_EQ(l.b.CurrentEarningPerMonth, 0.0f);
  // A business is bought once: a second purchase takes nothing.
  const Verdict again = BuyBusiness(d, 2);
  // With 100000 left against a price of 400000, the price check would answer Insufficient Funds;
  // the missing text shows that ownership is looked at first.
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.text, std::nullopt);
  EXPECT_EQ(l.paid.size(), 1u);
  EXPECT_FALSE(BuyBusiness(d, 4).ok);
  EXPECT_FALSE(BuyBusiness(d, -1).ok);
}

// The staff figure is the price / 1.6 and the management figure the price / 1.8. The branch price
// climbs with the branches already open and loses its fraction: 100000 / 2.6 = 38461.5 is expected
// as 38461.
TEST(UpgradeCosts, OfAHundredThousandBusiness) {
  const UpgradeCosts first = UpgradeCostsOf(100000.0f, 1, 0.0f);
  EXPECT_EQ(first.staff, 62500.0f);
  EXPECT_FLOAT_EQ(first.management, 55555.56f);
  struct Case {
    int branches;
    float branch;
  } cases[] = {
      {0, 33333.0f},
      {1, 33333.0f},
      {2, 38461.0f},
      {3, 45454.0f},
      {4, 55555.0f},
      {5, 71428.0f},
      // Past the table the price is left as it was.
      {6, 777.0f},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UpgradeCostsOf(100000.0f, c.branches, 777.0f).branch, c.branch) << c.branches;
  }
}

// Purchase 1 is the staff, 2 the management and 3 a new branch. All three run on one life, so
// their effects add up: 1200 customers double to 2400 with the staff and again to 4800 with the
// second branch.
TEST(PerformUpgrade, PaysAndAppliesEachKind) {
  Life l;
  l.b.BusinessIsActive[0] = true;
  l.balance = 1e6f;
  BusinessDesk d = l.Desk();
  // Running a month books the shop's 50 hours in the holder; weekTime is then set to match, 80 -
  // 50 = 30.
  l.b.businessScriptPerMonth();
  ASSERT_EQ(l.b.TotalBusinessWeekTime, 50);
  l.weekTime = 30;

  ASSERT_TRUE(PerformUpgrade(d, 0, 1, 62500.0f).ok);
  EXPECT_TRUE(l.b.StaffUpgraded[0]);
  EXPECT_EQ(l.b.MonthlyCustomersAllowed[0], 2400);  // at once, not at the next redraw
  EXPECT_TRUE(l.b.UpdateTypeABusinessNow);

  ASSERT_TRUE(PerformUpgrade(d, 0, 2, 55555.56f).ok);
  EXPECT_TRUE(l.b.BusinessPassiveMode[0]);
  EXPECT_EQ(l.b.TotalBusinessWeekTime, 10);
  EXPECT_EQ(l.weekTime, 70);  // the 40 hours the management takes over are free at once

  ASSERT_TRUE(PerformUpgrade(d, 0, 3, 33333.0f).ok);
  EXPECT_EQ(l.b.BranchesCount[0], 2);
  EXPECT_EQ(l.b.MonthlyCustomersAllowed[0], 4800);
  EXPECT_EQ(l.paid, (std::vector<float>{62500.0f, 55555.56f, 33333.0f}));
}

TEST(PerformUpgrade, RefusesInSilenceAndChangesNothing) {
  struct Case {
    const char* what;
    int id, purchaseID;
    float cost;
  } cases[] = {
      {"the balance dropped below the cost", 0, 1, 5000.01f},
      {"an unknown identifier", 0, 4, 1.0f},
      {"a business not owned", 1, 1, 1.0f},
      {"the staff already upgraded", 0, 1, 1.0f},
      {"the management already bought", 0, 2, 1.0f},
      {"a sixth branch", 0, 3, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Life l;
    l.balance = 5000.0f;
    l.b.BusinessIsActive[0] = true;
    l.b.StaffUpgraded[0] = true;
    l.b.BusinessPassiveMode[0] = true;
    l.b.BranchesCount[0] = 5;
    // This case has to fail on the balance alone, 5000.01 against 5000, so the staff flag, which
    // would refuse it too, is cleared.
    if (c.cost > l.balance) {
      l.b.StaffUpgraded[0] = false;
    }
    const BusinessHolder before = l.b;
    BusinessDesk d = l.Desk();
    const Verdict v = PerformUpgrade(d, c.id, c.purchaseID, c.cost);
    EXPECT_FALSE(v.ok);
    EXPECT_EQ(v.text, std::nullopt);
    EXPECT_TRUE(l.paid.empty());
    EXPECT_EQ(l.b.StaffUpgraded, before.StaffUpgraded);
    EXPECT_EQ(l.b.BranchesCount, before.BranchesCount);
    EXPECT_FALSE(l.b.UpdateTypeABusinessNow);
  }
}

// A boost is a quarter of the slider's percent with the fraction dropped: 33 gives 8, 7 gives 1
// and 3 gives nothing. The cost keeps the exact share, so 7% of 18000 is 1260 and even 3% is
// charged.
TEST(Promotion, BoostsAndAdvertisingCostFromTheSliders) {
  BusinessHolder b(Designs());
  struct Case {
    float discount, advertise;
    int local, fromDiscount, fromAdvertise;
    float cost;  // $10 x 1200 x 2 x 75 / 100 = 18000 at full advertising
  } cases[] = {
      {20.0f, 0.0f, 20, 5, 0, 0.0f},
      {0.0f, 100.0f, 0, 0, 25, 18000.0f},
      {33.9f, 7.0f, 33, 8, 1, 1260.0f},
      {3.0f, 3.0f, 3, 0, 0, 540.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.discount);
    const Promotion p = PromotionOf(b, 0, c.discount, c.advertise);
    EXPECT_EQ(p.LocalDiscount, c.local);
    EXPECT_EQ(p.PopularityDiscount, c.fromDiscount);
    EXPECT_EQ(p.PopularityAdvertise, c.fromAdvertise);
    EXPECT_EQ(p.TotalBoost, c.fromDiscount + c.fromAdvertise);
    EXPECT_FLOAT_EQ(p.CostOfAdvertise, c.cost);
  }
}

// The balance is first one dollar short of the 18000 and then exactly enough. The boost of 30 is 5
// from the 20% discount plus 25 from full advertising.
TEST(Promotion, AppliesOnlyWhenTheFirstMonthIsCovered) {
  Life l;
  l.b.BusinessIsActive[0] = true;
  l.balance = 17999.0f;
  BusinessDesk d = l.Desk();
  const Promotion full = PromotionOf(l.b, 0, 20.0f, 100.0f);
  const Verdict refused = ApplyPromotion(d, 0, full);
  EXPECT_EQ(refused.text, std::optional<std::string>("Insufficient Funds"));
  EXPECT_EQ(l.b.BusinessPopularityBooster[0], 0);
  EXPECT_EQ(l.b.AdvertisementBudget[0], 0.0f);

  l.balance = 18000.0f;
  ASSERT_TRUE(ApplyPromotion(d, 0, full).ok);
  EXPECT_EQ(l.b.BusinessPopularityBooster[0], 30);
  EXPECT_EQ(l.b.BusinessDiscounts[0], 20);
  EXPECT_EQ(l.b.AdvertisementBudget[0], 18000.0f);
  // The advertising comes out of the month's result, not out of the balance.
  EXPECT_TRUE(l.paid.empty());
  EXPECT_TRUE(l.b.UpdateTypeABusinessNow);
}

TEST(OpenShutBusiness, ClosingFreesTheHoursAndReopeningNeedsThem) {
  struct Case {
    const char* what;
    bool passive;
    int weekTime;
    bool reopens;
  } cases[] = {
      {"50 free hours", false, 50, true},
      {"49 free hours", false, 49, false},
      {"with management, 10 hours", true, 10, true},
      {"with management, 9 hours", true, 9, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Life l;
    l.b.BusinessIsActive[1] = true;
    l.b.BusinessPassiveMode[1] = c.passive;
    l.b.BusinessWeekTimeCalculation();
    const int hours = c.passive ? 10 : 50;
    l.weekTime = 80 - hours;
    BusinessDesk d = l.Desk();
    ASSERT_TRUE(OpenShutBusiness(d, 1).ok);
    EXPECT_TRUE(l.b.BusinessIsShutdown[1]);
    EXPECT_EQ(l.b.TotalBusinessWeekTime, 0);
    EXPECT_EQ(l.weekTime, 80);
    // Sets the free hours anew, as if something else had filled part of the week since the
    // closing. Exactly the needed hours are enough and leave 0.
    l.weekTime = c.weekTime;
    const Verdict v = OpenShutBusiness(d, 1);
    EXPECT_EQ(v.ok, c.reopens);
    EXPECT_EQ(v.text, c.reopens ? std::nullopt : std::optional<std::string>("Insufficient Time"));
    EXPECT_EQ(l.b.BusinessIsShutdown[1], !c.reopens);
    EXPECT_EQ(l.b.TotalBusinessWeekTime, c.reopens ? hours : 0);
    EXPECT_EQ(l.weekTime, c.reopens ? c.weekTime - hours : c.weekTime);
  }
  Life none;
  BusinessDesk d = none.Desk();
  EXPECT_FALSE(OpenShutBusiness(d, 0).ok);
  EXPECT_FALSE(none.b.BusinessIsShutdown[0]);
}

}  // namespace
}  // namespace orv
