// The monthly simulation of the businesses on a holder of its own: no game, no screen.
#include <gtest/gtest.h>

#include <vector>

#include "business/BusinessHolder.h"

namespace orv {
namespace {

// Four businesses with round figures: 1200 customers at most and $10 a customer for the
// first, smaller ones after it.
std::vector<Business> Designs() {
  return {{"Coffee Shop", "cup", 100000.0f, 30, 1200, 10.0f},
          {"Restaurant", "plate", 200000.0f, 50, 900, 14.0f},
          {"Hotel", "bed", 400000.0f, 70, 600, 45.0f},
          {"NightClub", "disco", 900000.0f, 85, 2400, 22.0f}};
}

// Owns business 0 and leaves the other three unowned, so the holder's total for the month is this
// one's result alone. State stays in b between calls of Months, so a test sets fields first and
// then steps month by month.
struct Shop {
  BusinessHolder b{Designs()};
  Shop() { b.BusinessIsActive[0] = true; }
  void Months(int n) {
    for (int i = 0; i < n; ++i) b.businessScriptPerMonth();
  }
};

// Zero popularity gives zero growth, and the loss that applies without growth stops at zero
// customers, so no month may leave a negative count behind.
TEST(BusinessMonth, ANewBusinessWithoutPromotionStaysAtNothing) {
  Shop s;
  for (int month = 1; month <= 6; ++month) {
    s.Months(1);
    SCOPED_TRACE(month);
    EXPECT_EQ(s.b.BusinessPopularity[0], 0);
    EXPECT_EQ(s.b.CustomerGrwothRate[0], 0);
    EXPECT_EQ(s.b.MonthlyCustomersCurrent[0], 0);
    EXPECT_EQ(s.b.TotalProfit[0], 0.0f);
    EXPECT_EQ(s.b.CurrentEarningPerMonth, 0.0f);
  }
}

// Each month takes 5 off and adds the booster, and the sum is then held to 0..100: 0 + 30 - 5 =
// 25, while 2 - 5 stops at 0. A closed business drops by 25 a month even with a booster of 10. The
// limit comes after the decay, so 250 ends the first month at 100 and not at 95.
TEST(BusinessMonth, PopularityDecaysRisesWithTheBoosterAndStaysInItsRange) {
  struct Case {
    const char* what;
    int popularity, booster;
    bool closed;
    std::vector<int> after;  // month by month
  } cases[] = {
      {"booster 30 from 0", 0, 30, false, {25, 50, 75, 100, 100}},
      {"no booster from 12", 12, 0, false, {7, 2, 0, 0}},
      {"closed, booster 10 from 40", 40, 10, true, {15, 0, 0}},
      {"a negative booster counts for nothing", 20, -50, false, {15, 10}},
      {"from above the range", 250, 0, false, {100, 95}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop s;
    s.b.BusinessPopularity[0] = c.popularity;
    s.b.BusinessPopularityBooster[0] = c.booster;
    s.b.BusinessIsShutdown[0] = c.closed;
    for (int expected : c.after) {
      s.Months(1);
      EXPECT_EQ(s.b.BusinessPopularity[0], expected);
    }
  }
}

TEST(BusinessMonth, GrowthIsPopularityTimesATwelfthOfTheCapacity) {
  struct Case {
    int popularity;  // after the month's decay
    int capacity;
    int growth;
  } cases[] = {
      {50, 1200, 50},  // 50 x 100 / 100
      {40, 1199, 39},  // the twelfth first, in whole numbers: 99
      {100, 11, 0},    // a twelfth of 11 is nothing
      {33, 2400, 66},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.capacity);
    Shop s;
    s.b.MonthlyCustomersAllowed[0] = c.capacity;
    // The month takes 5 off before growth is worked out, so the start is 5 higher to leave exactly
    // c.popularity.
    s.b.BusinessPopularity[0] = c.popularity + 5;
    s.Months(1);
    EXPECT_EQ(s.b.CustomerGrwothRate[0], c.growth);
    EXPECT_EQ(s.b.MonthlyCustomersCurrent[0], c.growth);
    EXPECT_EQ(s.b.NegativeGrowthRate[0], 0);
  }
}

TEST(BusinessMonth, CustomersGrowUpToTheCapacityAndAreLostWithoutGrowth) {
  Shop s;
  s.b.BusinessPopularity[0] = 50;
  s.b.BusinessPopularityBooster[0] = 5;  // holds it at 50
  // Growth is half of 100, so 1180 + 50 would be 1230. The count stops at the capacity, and the
  // income is made from the capped 1200 at $10.
  s.b.MonthlyCustomersCurrent[0] = 1180;
  s.Months(1);
  EXPECT_EQ(s.b.MonthlyCustomersCurrent[0], 1200);
  EXPECT_EQ(s.b.TotalProfit[0], 12000.0f);

  // Without popularity: a fortieth of the capacity, 30 of 1200, leaves every month.
  Shop loss;
  loss.b.MonthlyCustomersCurrent[0] = 70;
  // From 10 a full loss would give -20, so the count stops at 0. The rate itself stays 30 and is
  // not cut to the customers left.
  const int expected[] = {40, 10, 0, 0};
  for (int customers : expected) {
    loss.Months(1);
    EXPECT_EQ(loss.b.NegativeGrowthRate[0], 30);
    EXPECT_EQ(loss.b.MonthlyCustomersCurrent[0], customers);
  }
}

TEST(BusinessMonth, AClosedBusinessLosesItsCustomersAndCountsNothing) {
  Shop s;
  s.b.BusinessIsActive[2] = true;
  s.b.MonthlyCustomersCurrent[0] = 500;
  s.b.TotalProfit[0] = 4321.0f;
  s.b.BusinessPopularity[0] = 40;
  s.b.BusinessPopularityBooster[0] = 10;
  s.b.BusinessIsShutdown[0] = true;
  // A twelfth of the hotel's 600 is 50, and half of that is 25, so these 10 customers become 35
  // and earn 35 x $45 = $1575.
  s.b.MonthlyCustomersCurrent[2] = 10;
  s.b.BusinessPopularity[2] = 50;
  s.b.BusinessPopularityBooster[2] = 5;
  s.Months(1);
  EXPECT_EQ(s.b.BusinessPopularity[0], 15);
  EXPECT_EQ(s.b.MonthlyCustomersCurrent[0], 0);
  // Its last result is kept but not counted: only the hotel's 10 + 25 customers are.
  EXPECT_EQ(s.b.TotalProfit[0], 4321.0f);
  EXPECT_EQ(s.b.TotalProfit[2], 35 * 45.0f);
  EXPECT_EQ(s.b.CurrentEarningPerMonth, 35 * 45.0f);
}

TEST(BusinessMonth, AdvertisingAndDiscountComeOffTheResult) {
  struct Case {
    const char* what;
    int discount;
    float advertising;
    float result;  // of 100 customers at $10
  } cases[] = {
      {"neither", 0, 0.0f, 1000.0f},
      {"20 % off takes one customer's discount", 20, 0.0f, 998.0f},
      {"advertising above the income is a loss", 0, 1500.0f, -500.0f},
      {"both", 50, 100.0f, 895.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Shop s;
    // The discount is taken once from the whole month and not from each customer: 20 % of $10 is
    // $2, so 1000 becomes 998. With 50 % off and $100 of advertising, 1000 - 5 - 100 leaves 895.
    s.b.BusinessDiscounts[0] = c.discount;
    s.b.AdvertisementBudget[0] = c.advertising;
    // Without popularity 30 customers leave before the result is made.
    s.b.MonthlyCustomersCurrent[0] = 130;
    s.Months(1);
    EXPECT_EQ(s.b.MonthlyCustomersCurrent[0], 100);
    EXPECT_FLOAT_EQ(s.b.TotalProfit[0], c.result);
    EXPECT_FLOAT_EQ(s.b.CurrentEarningPerMonth, c.result);
  }
}

TEST(BusinessMonth, BusinessesNotOwnedNeitherGrowNorEarn) {
  BusinessHolder b(Designs());
  b.BusinessPopularity[1] = 80;
  b.MonthlyCustomersCurrent[1] = 300;
  b.businessScriptPerMonth();
  // Popularity decays whether or not the business is owned, but the customer step is skipped: the
  // 300 neither grow nor shrink.
  EXPECT_EQ(b.BusinessPopularity[1], 75);
  EXPECT_EQ(b.CustomerGrwothRate[1], 0);
  EXPECT_EQ(b.MonthlyCustomersCurrent[1], 300);
  EXPECT_EQ(b.CurrentEarningPerMonth, 0.0f);
}

TEST(BusinessWeek, HoursCountOwnedOpenBusinessesOnly) {
  struct Case {
    const char* what;
    bool owned, passive, closed;
    int hours;
  } cases[] = {
      {"not owned", false, false, false, 0},           {"owned", true, false, false, 50},
      {"with management", true, true, false, 10},      {"closed", true, false, true, 0},
      {"closed with management", true, true, true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BusinessHolder b(Designs());
    b.BusinessIsActive[3] = c.owned;
    b.BusinessPassiveMode[3] = c.passive;
    b.BusinessIsShutdown[3] = c.closed;
    b.BusinessWeekTimeCalculation();
    EXPECT_EQ(b.TotalBusinessWeekTime, c.hours);
    // The hours of a single business depend on management alone; ownership and closure matter to
    // the total.
    EXPECT_EQ(b.GetBussinessWeekTime(3), c.passive ? 10 : 50);
  }
  BusinessHolder two(Designs());
  two.BusinessIsActive = {true, false, true, false};
  two.BusinessPassiveMode[2] = true;
  // The monthly step also works out the week's hours: 50 for the first business and 10 for the
  // managed hotel.
  two.businessScriptPerMonth();
  EXPECT_EQ(two.TotalBusinessWeekTime, 60);
}

TEST(BusinessCapacity, BaseTimesStaffTimesBranches) {
  struct Case {
    bool staff;
    int branches;
    int capacity;
  } cases[] = {{false, 1, 1200}, {true, 1, 2400}, {false, 3, 3600}, {true, 5, 12000}};
  for (const Case& c : cases) {
    BusinessHolder b(Designs());
    b.StaffUpgraded[0] = c.staff;
    b.BranchesCount[0] = c.branches;
    // The staff flag and branch count must be set before this call, which works the capacity out
    // from them: 1200 x 2 x 5 = 12000 in the last row.
    b.staffUpgrade(0);
    EXPECT_EQ(b.MonthlyCustomersAllowed[0], c.capacity) << c.staff << " " << c.branches;
  }
}

TEST(BusinessRestore, ArraysOfAnotherLengthAreFittedToTheBusinesses) {
  BusinessHolder b(Designs());
  // As a save of another shape leaves them: too short, empty, too long, out of range.
  b.BusinessIsActive = {true};
  b.BranchesCount = {0, 9};
  b.MonthlyCustomersAllowed = {5000};
  b.TotalProfit.clear();
  b.BusinessPopularity = {1, 2, 3, 4, 5, 6};
  b.BusinessIsShutdown.clear();
  // Existing entries keep their place, missing ones get a default and surplus ones are cut.
  // Branches are also held to 1..5, so 0 becomes 1 and 9 becomes 5. A stored capacity of 5000
  // stays although the design says 1200, while missing capacities come from the designs.
  b.Restored();
  EXPECT_EQ(b.BusinessIsActive, (std::vector<bool>{true, false, false, false}));
  EXPECT_EQ(b.BranchesCount, (std::vector<int>{1, 5, 1, 1}));
  EXPECT_EQ(b.MonthlyCustomersAllowed, (std::vector<int>{5000, 900, 600, 2400}));
  EXPECT_EQ(b.TotalProfit, (std::vector<float>(4, 0.0f)));
  EXPECT_EQ(b.BusinessPopularity, (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(b.BusinessIsShutdown, (std::vector<bool>(4, false)));
  // Every business can be simulated and shown after it.
  b.businessScriptPerMonth();
  for (int id = 0; id < b.Count(); ++id) b.staffUpgrade(id);
  EXPECT_EQ(b.MonthlyCustomersAllowed[1], 900 * 5);
}

}  // namespace
}  // namespace orv
