#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

// A game that has already lived through the new month every launch raises, so each month
// a test runs is one it asked for.
class Ledger : public ::testing::Test {
 protected:
  void SetUp() override { t.Days(1); }

  FinanceManager& f() { return t.m().finance; }
  ActionManager& plans() { return t.m().actions; }

  // Jumps to the last day of the month and lives into the next one.
  void NewMonth() {
    auto& tc = t.m().timeCode;
    const auto raised = t.m().events.OnNewMonth.RaisedCount();
    tc.date = tc.NumberOfDays(tc.month);
    t.Days(1);
    ASSERT_EQ(t.m().events.OnNewMonth.RaisedCount(), raised + 1);
  }

  void BookGym(float cost, int hours, int fit) {
    plans().gymCost = cost;
    plans().gymHour = hours;
    plans().gymFit = fit;
  }

  // A hidden panel standing in for the rating prompt.
  ui::Screen& FakeReviewPrompt() {
    ui::Screen& s = t.ui().Add<ui::Screen>("ReviewPromptStandIn");
    s.Hide();
    t.m().dialogs.AskForReviewDialog = &s;
    return s;
  }

  TestGame t;
};

TEST_F(Ledger, TheTotalsCountEverySourceExactlyOnce) {
  // Powers of two: a source left out or counted twice gives a sum no other mistake gives.
  f().listOfJobIncome = {1024.0f, 2048.0f};
  f().listOfExpense = {1.0f};
  f().listVehicleExpeses = {2.0f, 4.0f};
  plans().gymCost = 8.0f;
  plans().FoodCost = 16.0f;
  plans().LibraryCost = 32.0f;
  plans().SalonCost = 64.0f;
  f().currentPropertyExpenses = 128.0f;
  t.Frames(1);
  EXPECT_EQ(f().totalIncome, 3072.0f);
  EXPECT_EQ(f().totalExpense, 255.0f);
  EXPECT_EQ(f().TotalProfit, 2817.0f);
}

TEST_F(Ledger, EachWatchedInputBringsTheTotalsUpToDateOnTheNextFrame) {
  struct Change {
    const char* what;
    std::function<void(Managers&)> apply;
    float income;
    float expense;
  };
  const std::vector<Change> changes = {
      {"a job joins", [](Managers& m) { m.finance.listOfJobIncome.push_back(1500.0f); }, 1500, 0},
      {"gym plan", [](Managers& m) { m.actions.gymCost = 400.0f; }, 1500, 400},
      {"food plan", [](Managers& m) { m.actions.FoodCost = 550.0f; }, 1500, 950},
      {"library plan", [](Managers& m) { m.actions.LibraryCost = 200.0f; }, 1500, 1150},
      {"salon plan", [](Managers& m) { m.actions.SalonCost = 400.0f; }, 1500, 1550},
      {"home", [](Managers& m) { m.finance.currentPropertyExpenses = 300.0f; }, 1500, 1850},
      {"a vehicle", [](Managers& m) { m.finance.listVehicleExpeses.push_back(150.0f); }, 1500,
       2000},
      {"an expense line", [](Managers& m) { m.finance.listOfExpense.push_back(25.0f); }, 1500,
       2025},
      {"the gym plan ends", [](Managers& m) { m.actions.gymCost = 0.0f; }, 1500, 1625},
      {"the job ends", [](Managers& m) { m.finance.listOfJobIncome.clear(); }, 0, 1625},
  };
  for (const Change& c : changes) {
    c.apply(t.m());
    t.Frames(1);
    EXPECT_EQ(f().totalIncome, c.income) << c.what;
    EXPECT_EQ(f().totalExpense, c.expense) << c.what;
    EXPECT_EQ(f().TotalProfit, c.income - c.expense) << c.what;
  }
}

TEST_F(Ledger, TotalsAreRecomputedOnlyWhenAWatchedInputChanges) {
  f().listVehicleExpeses = {150.0f};
  plans().FoodCost = 400.0f;
  t.Frames(1);
  ASSERT_EQ(f().totalExpense, 550.0f);
  // The vehicle list is watched by its length: a new figure in the same slot waits.
  f().listVehicleExpeses[0] = 900.0f;
  t.Frames(5);
  EXPECT_EQ(f().totalExpense, 550.0f);
  // Any plan cost moving recomputes everything, the new vehicle figure included.
  plans().FoodCost = 550.0f;
  t.Frames(1);
  EXPECT_EQ(f().totalExpense, 1450.0f);
  EXPECT_EQ(f().TotalProfit, -1450.0f);
}

TEST_F(Ledger, TheMonthlyBookingAddsIncomeAndTakesExpenseWhateverTheBalance) {
  struct Case {
    float balance, income, expense, after;
  };
  const std::vector<Case> cases = {
      {100, 3000, 1020, 2080},
      {100, 0, 500, -400},
      {-400, 0, 500, -900},  // a negative balance still pays
      {100, -300, 0, 100},   // only a positive income is added
      {100, 0, -200, 100},   // only a positive expense is taken
      {0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    f().BankBalance = c.balance;
    f().totalIncome = c.income;
    f().totalExpense = c.expense;
    f().AddToBankBalance();
    EXPECT_EQ(f().BankBalance, c.after) << c.balance << " + " << c.income << " - " << c.expense;
  }
}

TEST_F(Ledger, AMonthThatCannotBePaidEndsTheGymAndLeavesThePlayerFoodless) {
  BookGym(400.0f, 4, 25);
  plans().FoodCost = 100.0f;
  f().BankBalance = 100.0f;
  t.Frames(1);
  ASSERT_EQ(f().totalExpense, 500.0f);
  ASSERT_EQ(t.m().player.WeekTime, 76);

  NewMonth();
  EXPECT_EQ(f().BankBalance, -400.0f);  // booked once
  EXPECT_EQ(plans().gymCost, 0.0f);
  EXPECT_EQ(plans().gymHour, 0);
  EXPECT_EQ(plans().gymFit, 0);
  EXPECT_TRUE(t.m().player.IsFoodless);
  EXPECT_EQ(plans().FoodCost, 100.0f);  // the food plan itself stays
  // The cancelled gym leaves the totals and the week on the next frame.
  t.Frames(1);
  EXPECT_EQ(f().totalExpense, 100.0f);
  EXPECT_EQ(t.m().player.WeekTime, 80);
}

TEST_F(Ledger, TheMonthlyCheckComparesTheBalanceWithEachPlan) {
  struct Case {
    const char* what;
    float balance;
    bool wasFoodless;
    bool gymKept;
    bool foodless;
  };
  const std::vector<Case> cases = {
      {"covers both exactly", 400, false, true, false},
      {"short of both", 399.5f, false, false, true},
      {"a foodless player who can pay again eats again", 1000, true, true, false},
      {"a foodless player who still cannot pay stays foodless", 0, true, false, true},
      {"deep in debt", -400, false, false, true},
  };
  for (const Case& c : cases) {
    BookGym(400.0f, 4, 25);
    plans().FoodCost = 400.0f;
    plans().LibraryCost = 200.0f;
    plans().SalonCost = 400.0f;
    t.m().player.IsFoodless = c.wasFoodless;
    f().BankBalance = c.balance;
    f().CheckGymAndFoodCharges();
    EXPECT_EQ(plans().gymCost, c.gymKept ? 400.0f : 0.0f) << c.what;
    EXPECT_EQ(plans().gymHour, c.gymKept ? 4 : 0) << c.what;
    EXPECT_EQ(plans().gymFit, c.gymKept ? 25 : 0) << c.what;
    EXPECT_EQ(t.m().player.IsFoodless, c.foodless) << c.what;
    // The library and the salon are never cancelled.
    EXPECT_EQ(plans().LibraryCost, 200.0f) << c.what;
    EXPECT_EQ(plans().SalonCost, 400.0f) << c.what;
    EXPECT_EQ(f().BankBalance, c.balance) << c.what;
  }
}

TEST_F(Ledger, FoodlessIsSetAndClearedAtNewMonths) {
  plans().FoodCost = 400.0f;
  f().BankBalance = 799.0f;
  t.Frames(1);
  NewMonth();
  EXPECT_EQ(f().BankBalance, 399.0f);
  EXPECT_TRUE(t.m().player.IsFoodless);
  // Money arriving during the month does not feed the player before the next month.
  f().AddThisAmount(401.0f);
  t.Frames(10);
  EXPECT_TRUE(t.m().player.IsFoodless);
  NewMonth();
  EXPECT_EQ(f().BankBalance, 400.0f);  // exactly the food cost is enough
  EXPECT_FALSE(t.m().player.IsFoodless);
}

TEST_F(Ledger, DeductTakesOnlyWhatTheBalanceCoversAndAddAlwaysAdds) {
  struct Case {
    const char* op;
    float balance, amount, after;
  };
  const std::vector<Case> cases = {
      {"deduct", 99.5f, 100.0f, 99.5f},  // short by half a dollar: nothing is taken
      {"deduct", 100.0f, 100.0f, 0.0f},  // an equal amount is affordable
      {"deduct", 100.0f, 99.5f, 0.5f},   {"deduct", -50.0f, 10.0f, -50.0f},
      {"deduct", 0.0f, 0.0f, 0.0f},      {"add", 99.5f, 0.5f, 100.0f},
      {"add", -400.0f, 100.0f, -300.0f}, {"add", 0.0f, 2.5e6f, 2.5e6f},
  };
  for (const Case& c : cases) {
    f().BankBalance = c.balance;
    if (std::string(c.op) == "deduct") {
      f().DeductThisAmount(c.amount);
    } else {
      f().AddThisAmount(c.amount);
    }
    EXPECT_EQ(f().BankBalance, c.after) << c.op << " " << c.amount << " from " << c.balance;
  }
}

TEST_F(Ledger, TheRatingPromptAppearsOnceTheBookingReachesHalfAMillion) {
  struct Case {
    const char* what;
    float balance, income;
    bool asked;
    bool shown;
  };
  const std::vector<Case> cases = {
      {"exactly half a million after the booking", 499000.0f, 1000.0f, false, true},
      {"just short of it", std::nextafter(500000.0f, 0.0f), 0.0f, false, false},
      {"already answered", 500000.0f, 0.0f, true, false},
      {"far beyond, already answered", 2e9f, 0.0f, true, false},
  };
  for (const Case& c : cases) {
    ui::Screen& prompt = FakeReviewPrompt();
    t.m().player.AskedForReview = c.asked;
    f().BankBalance = c.balance;
    f().totalIncome = c.income;
    f().totalExpense = 0.0f;
    f().AddToBankBalance();
    EXPECT_EQ(prompt.IsShown(), c.shown) << c.what;
    prompt.Destroy();
    t.m().dialogs.AskForReviewDialog = nullptr;
    t.Frames(1);
  }
}

TEST_F(Ledger, TheRatingPromptReturnsEveryMonthUntilAnswered) {
  ui::Screen& prompt = FakeReviewPrompt();
  f().BankBalance = 600000.0f;
  NewMonth();
  EXPECT_TRUE(prompt.IsShown());
  prompt.Hide();
  NewMonth();
  EXPECT_TRUE(prompt.IsShown());
  prompt.Hide();
  t.m().player.AskedForReview = true;
  NewMonth();
  EXPECT_FALSE(prompt.IsShown());
}

TEST_F(Ledger, WithoutAPromptPanelARichMonthGoesOnQuietly) {
  f().BankBalance = 600000.0f;
  plans().FoodCost = 400.0f;
  t.Frames(1);
  NewMonth();
  EXPECT_EQ(f().BankBalance, 599600.0f);
}

TEST_F(Ledger, AMonthAwayRecomputesBeforeBookingAndSkipsTheMonthlyCheck) {
  // Costs changed without a frame in between: only the idle booking's own recomputation
  // can see them.
  BookGym(400.0f, 4, 25);
  plans().FoodCost = 100.0f;
  f().listOfJobIncome = {50.0f};
  f().BankBalance = 100.0f;
  f().IdleTimeBackCalculation();
  EXPECT_EQ(f().totalIncome, 50.0f);
  EXPECT_EQ(f().totalExpense, 500.0f);
  EXPECT_EQ(f().BankBalance, -350.0f);
  EXPECT_EQ(plans().gymCost, 400.0f);
  EXPECT_FALSE(t.m().player.IsFoodless);
}

TEST_F(Ledger, TheLedgerBooksAfterTheWholeMonthlyCycle) {
  EXPECT_EQ(t.m().events.OnNewMonth.HandlerNames(),
            (std::vector<std::string>{"MainCode.NewMonth", "FinanceManager.AddToBankBalance",
                                      "FinanceManager.CheckGymAndFoodCharges"}));
}

TEST_F(Ledger, ACostTheMonthItselfChangesIsBookedTheFollowingMonth) {
  plans().FoodCost = 400.0f;
  f().BankBalance = 5000.0f;
  t.Frames(1);
  bool once = true;
  t.m().mainCode.steps[MainCode::BusinessMonth] = [&] {
    if (once) t.m().actions.FoodCost = 1000.0f;
    once = false;
  };
  NewMonth();
  EXPECT_EQ(f().BankBalance, 4600.0f);  // the totals of the frame before
  NewMonth();
  EXPECT_EQ(f().BankBalance, 3600.0f);
}

TEST(LedgerInstance, TheRunningGameOwnsTheOneLedger) {
  {
    TestGame t;
    EXPECT_EQ(FinanceManager::Instance, &t.m().finance);
  }
  EXPECT_EQ(FinanceManager::Instance, nullptr);
}

}  // namespace
}  // namespace orv
