/*
 * Drives the loan rules through their free functions and LoanManager on plain numbers, then the
 * loan panels and the save inside a headless game. An application is opened from a monthly result,
 * stepped by amount and duration, recomputed into a debt and a payment, and finally applied for.
 * The monthly tests ask for the payment due before they take the step, because the step changes
 * both debt and payment. The tests with many cases build a new manager for each one, so no
 * remembered result or debt leaks between cases.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "money/LoanRules.h"
#include "money/LoanScreens.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

// A desk over plain values: the balance moves only through pay and receive, as the ledger's
// two payment operations move it.
struct Desk {
  // The plain values stand before the desk because members are initialised in the order they are
  // declared, and the desk is built from them. The two lambdas hold this, so a copied Desk would
  // still move the balance of the one it was copied from.
  LoanManager loan;
  float balance = 0.0f;
  float profit = 0.0f;
  LoanDesk d{loan, balance, profit,
             [this](float a) {
               // A payment larger than the balance is dropped without a sign. A rule that cleared
               // a debt without checking the balance first would therefore show up as an unchanged
               // balance.
               if (a <= balance) balance -= a;
             },
             [this](float a) { balance += a; }};
};

TEST(LoanRules, TheEligibleAmountIsTwentyOnePointSixMonthsOfTheNetResult) {
  struct Case {
    float profit;
    float eligible;
  };
  // The factor is 21.6, so 2500 gives 54000. A loss gives zero and not a negative amount.
  const Case cases[] = {{1000.0f, 21600.0f}, {0.0f, 0.0f}, {-500.0f, 0.0f}, {2500.0f, 54000.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.profit);
    LoanManager loan;
    loan.elegibaleLoanAmount = 99.0f;  // a save's old amount
    loan.MaxLoanAvailable(c.profit);
    EXPECT_FLOAT_EQ(loan.elegibaleLoanAmount, c.eligible);
  }
}

// The amount is recomputed from the result when the result moves, and a load's old amount
// does not survive the first look, even when the result is the one last seen.
TEST(LoanRules, TheEligibleAmountFollowsTheResult) {
  LoanManager loan;
  loan.elegibaleLoanAmount = 21600.0f;
  loan.MaxLoanAvailable(0.0f);
  EXPECT_EQ(loan.elegibaleLoanAmount, 0.0f);
  // A new result replaces the amount at once: 1000 times 21.6 is 21600.
  loan.MaxLoanAvailable(1000.0f);
  EXPECT_EQ(loan.elegibaleLoanAmount, 21600.0f);
  loan.elegibaleLoanAmount = 5.0f;  // unchanged result: nothing recomputed
  loan.MaxLoanAvailable(1000.0f);
  EXPECT_EQ(loan.elegibaleLoanAmount, 5.0f);
}

TEST(LoanRules, TheAmountStepsInTenthsAndWrapsAtBothEnds) {
  LoanManager loan;
  LoanApplication a;
  OpenApplication(a, loan, 1000.0f);
  EXPECT_EQ(loan.IncremenatLoanAmount, 2160.0f);
  EXPECT_EQ(a.SelectedLoanAmount, 2160.0f);
  EXPECT_EQ(a.MaxLoanAmount, 21600.0f);
  std::vector<float> seen{a.SelectedLoanAmount};
  // Nine steps lead from the first tenth to the whole 21600 and the tenth wraps to 2160, so the
  // list holds eleven amounts with the first one at both ends.
  for (int i = 0; i < 10; ++i) {
    NextAmount(a, loan);
    seen.push_back(a.SelectedLoanAmount);
  }
  const std::vector<float> cycle{2160.0f,  4320.0f,  6480.0f,  8640.0f,  10800.0f, 12960.0f,
                                 15120.0f, 17280.0f, 19440.0f, 21600.0f, 2160.0f};
  EXPECT_EQ(seen, cycle);
  // Going back from the first tenth lands on the whole amount, and the next step back takes one
  // tenth off: 21600 less 2160 is 19440.
  LastAmount(a, loan);
  EXPECT_EQ(a.SelectedLoanAmount, 21600.0f);
  LastAmount(a, loan);
  EXPECT_EQ(a.SelectedLoanAmount, 19440.0f);
}

// A tenth that does not add up to the whole in floats: the choice still ends on the
// eligible amount and never passes it, both ways round.
TEST(LoanRules, TheAmountNeverPassesTheEligibleAmount) {
  for (float profit : {1111.1f, 987.65f, 33.3f, 123456.7f}) {
    SCOPED_TRACE(profit);
    LoanManager loan;
    LoanApplication a;
    OpenApplication(a, loan, profit);
    float largest = 0.0f;
    // Opening selects one tenth, so nine steps must end on the whole amount. The comparison after
    // the loop is exact, which a plain running sum of rounded tenths need not meet.
    for (int i = 0; i < 9; ++i) {
      NextAmount(a, loan);
      // Keeps the peak of the whole walk, so an overshoot on the way is caught even if the last
      // step comes back to the limit.
      largest = std::max(largest, a.SelectedLoanAmount);
    }
    EXPECT_EQ(a.SelectedLoanAmount, a.MaxLoanAmount);
    EXPECT_LE(largest, a.MaxLoanAmount);
    NextAmount(a, loan);
    EXPECT_EQ(a.SelectedLoanAmount, loan.IncremenatLoanAmount);
    LastAmount(a, loan);
    EXPECT_EQ(a.SelectedLoanAmount, a.MaxLoanAmount);
    // The same walk downwards: nine steps must end on exactly one tenth, and no step may fall
    // below it, for instance to a remainder near zero, before the wrap.
    float smallest = a.SelectedLoanAmount;
    for (int i = 0; i < 9; ++i) {
      LastAmount(a, loan);
      smallest = std::min(smallest, a.SelectedLoanAmount);
    }
    EXPECT_EQ(a.SelectedLoanAmount, loan.IncremenatLoanAmount);
    EXPECT_GE(smallest, loan.IncremenatLoanAmount);
    LastAmount(a, loan);
    EXPECT_EQ(a.SelectedLoanAmount, a.MaxLoanAmount);
  }
}

// Durations run from 3 to 60 months. The rate is one percent for each three months, so 15 months
// cost 5 and 60 months cost 20.
TEST(LoanRules, TheDurationStepsByThreeMonthsAndWraps) {
  struct Case {
    int from;
    bool next;
    int to;
    int rate;  // once recomputed
  };
  const Case cases[] = {
      {3, true, 6, 2},  {57, true, 60, 20}, {60, true, 3, 1},
      {6, false, 3, 1}, {3, false, 60, 20}, {12, true, 15, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + (c.next ? " next" : " previous"));
    LoanManager loan;
    LoanApplication a;
    a.SelectedDuration = c.from;
    c.next ? NextDuration(a) : PreviousDuration(a);
    EXPECT_EQ(a.SelectedDuration, c.to);
    // The steppers take no manager, so the rate cannot follow the duration until the application
    // is recomputed.
    Recompute(a, loan);
    EXPECT_EQ(loan.InterestRate, c.rate);
  }
}

TEST(LoanRules, TheDebtCarriesTheRateAndThePaymentSharesItOverTheMonths) {
  LoanManager loan;
  LoanApplication a;
  // Twelve months carry 4 percent: 10000 becomes 10400, and 10400 over 12 months is 866.67.
  a.SelectedLoanAmount = 10000.0f;
  a.SelectedDuration = 12;
  Recompute(a, loan);
  EXPECT_EQ(loan.InterestRate, 4);
  EXPECT_FLOAT_EQ(a.TotalDebt, 10400.0f);
  EXPECT_NEAR(a.MonthlyPaymentDecided, 866.67f, 0.005f);
  a.SelectedDuration = 0;  // not a duration the steppers make
  // Zero months must give a payment of zero, not the infinity that a float division by zero would
  // leave in the application.
  Recompute(a, loan);
  EXPECT_EQ(a.MonthlyPaymentDecided, 0.0f);
}

TEST(LoanRules, ALoanStartsOnlyWhenTheResultCarriesItsPayment) {
  struct Case {
    const char* what;
    float profit;
    float payment;
    float runningDebt;
    bool granted;
  };
  // The limit is inclusive: a payment of 866 passes on a result of 866 and fails on 865. In the
  // case without a positive result the payment is zero as well, so comparing the two would let it
  // through; the result itself must be above zero.
  const Case cases[] = {
      {"payment below the result", 1000.0f, 866.0f, 0.0f, true},
      {"payment equal to the result", 866.0f, 866.0f, 0.0f, true},
      {"payment above the result", 865.0f, 866.0f, 0.0f, false},
      {"no positive result", 0.0f, 0.0f, 0.0f, false},
      {"a loan already running", 5000.0f, 866.0f, 300.0f, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Desk k;
    k.profit = c.profit;
    k.balance = 50.0f;
    k.loan.LeftOverDebt = c.runningDebt;
    // The running loan gets a payment and months of its own, so that a rejected application can be
    // seen to leave them alone.
    k.loan.MonthyPaymentAmount = c.runningDebt > 0.0f ? 25.0f : 0.0f;
    k.loan.MonthLeft = c.runningDebt > 0.0f ? 4 : 0;
    LoanApplication a;
    a.SelectedLoanAmount = 10000.0f;
    a.SelectedDuration = 12;
    // Debt and payment are set by hand instead of recomputed, which lets each case choose its
    // payment freely against the result.
    a.TotalDebt = 10400.0f;
    a.MonthlyPaymentDecided = c.payment;
    const Verdict v = ApplyForLoan(k.d, a);
    EXPECT_EQ(v.ok, c.granted);
    if (c.granted) {
      EXPECT_FALSE(v.text);
      // The bank receives the amount borrowed, 50 plus 10000, while the debt starts at 10400 with
      // the interest already in it.
      EXPECT_EQ(k.balance, 10050.0f);
      EXPECT_EQ(k.loan.LeftOverDebt, 10400.0f);
      EXPECT_EQ(k.loan.MonthyPaymentAmount, c.payment);
      EXPECT_EQ(k.loan.MonthLeft, 12);
    } else {
      EXPECT_EQ(v.text, "Loan Rejected");
      EXPECT_EQ(k.balance, 50.0f);
      EXPECT_EQ(k.loan.LeftOverDebt, c.runningDebt);  // a running debt is never lost
      EXPECT_EQ(k.loan.MonthLeft, c.runningDebt > 0.0f ? 4 : 0);
    }
  }
}

TEST(LoanRules, TheMonthlyRepaymentCountsAMonthOnlyWhenTheBalanceCoversIt) {
  struct Case {
    const char* what;
    float debt, payment;
    int months;
    float balance;
    float due;  // what the ledger books before the step
    float debtAfter, paymentAfter;
    int monthsAfter;
  };
  // A balance equal to the payment is enough; with 150 against 200 the debt, the payment and the
  // month all stay. A payment never exceeds the debt left: 1000 less 600 leaves 400, so the next
  // payment drops from 600 to 400. When the months run out, a rounding rest such as 727.2002 less
  // 727.2 is cleared with the loan.
  const Case cases[] = {
      {"an ordinary month", 1000.0f, 200.0f, 5, 600.0f, 200.0f, 800.0f, 200.0f, 4},
      {"exactly the payment in the bank", 1000.0f, 200.0f, 5, 200.0f, 200.0f, 800.0f, 200.0f, 4},
      {"too little in the bank", 1000.0f, 200.0f, 5, 150.0f, 200.0f, 1000.0f, 200.0f, 5},
      {"the next payment is what is left", 1000.0f, 600.0f, 2, 5000.0f, 600.0f, 400.0f, 400.0f, 1},
      {"the last payment is the debt left", 100.0f, 866.67f, 5, 1000.0f, 100.0f, 0.0f, 0.0f, 0},
      {"the last payment ends on zero", 500.0f, 500.0f, 1, 500.0f, 500.0f, 0.0f, 0.0f, 0},
      {"the months run out on a trace of debt", 727.2002f, 727.2f, 1, 5000.0f, 727.2f, 0.0f,
       0.0f, 0},
      {"a debt whose months ran out", 0.00012f, 727.2f, 0, 5000.0f, 0.0f, 0.0f, 0.0f, 0},
      {"a payment left without a debt", 0.0f, 50.0f, 5, 1000.0f, 0.0f, 0.0f, 0.0f, 0},
      {"no loan", 0.0f, 0.0f, 0, 0.0f, 0.0f, 0.0f, 0.0f, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoanManager loan;
    loan.LeftOverDebt = c.debt;
    loan.MonthyPaymentAmount = c.payment;
    loan.MonthLeft = c.months;
    // Asked before the step, since the step may lower the payment for the following month. The
    // amount due does not depend on the balance: it is 200 even where the bank holds 150.
    EXPECT_FLOAT_EQ(loan.PaymentDue(), c.due);
    loan.DeductFromLoanMonthly(c.balance);
    EXPECT_NEAR(loan.LeftOverDebt, c.debtAfter, 0.01f);
    EXPECT_NEAR(loan.MonthyPaymentAmount, c.paymentAfter, 0.01f);
    EXPECT_EQ(loan.MonthLeft, c.monthsAfter);
  }
}

// Every amount and duration the application offers, over results whose tenths do not add
// up in floats: the ledger books one payment a month for exactly the loan's months, none
// more than the debt left, and together they are the debt.
TEST(LoanRules, EveryOfferedLoanIsRepaidInItsMonths) {
  // Failures are gathered and reported once with their number and the first of them, as six
  // results, ten amounts and twenty durations make 1200 loans.
  std::vector<std::string> wrong;
  for (float profit : {1000.0f, 1111.1f, 987.65f, 33.3f, 2345.6f, 123456.7f}) {
    LoanManager offer;
    LoanApplication a;
    OpenApplication(a, offer, profit);
    for (int step = 0; step < 10; ++step, NextAmount(a, offer)) {
      // Twenty steps of three months go once round the range of 3 to 60, so every amount begins
      // with the same duration.
      for (int d = 0; d < 20; ++d, NextDuration(a)) {
        Recompute(a, offer);
        // Granted as the apply button grants it; whether the result carries it is not asked.
        LoanManager loan = offer;
        loan.MonthyPaymentAmount = a.MonthlyPaymentDecided;
        loan.LeftOverDebt = a.TotalDebt;
        loan.MonthLeft = a.SelectedDuration;
        int booked = 0;
        // Summed in double, so that adding up to sixty float payments brings in next to no error
        // of its own.
        double paid = 0.0;
        bool overpaid = false, negative = false;
        // Runs three months past the end, so a payment booked too late is counted as well.
        for (int month = 0; month < a.SelectedDuration + 3; ++month) {
          const float due = loan.PaymentDue();
          if (due > 0.0f) ++booked;
          // Compared before the deduction, while the debt is still the one this payment is taken
          // from.
          overpaid = overpaid || due > loan.LeftOverDebt;
          paid += due;
          // A balance this large covers any payment here, so no month is skipped for lack of
          // money.
          loan.DeductFromLoanMonthly(1e12f);
          negative = negative || loan.MonthLeft < 0;
        }
        const bool ended = !loan.HasLoan() && loan.MonthyPaymentAmount == 0.0f && loan.MonthLeft == 0;
        const bool whole = std::abs(paid - a.TotalDebt) <= a.TotalDebt * 1e-5;
        if (booked != a.SelectedDuration || overpaid || negative || !ended || !whole) {
          wrong.push_back(std::to_string(a.SelectedLoanAmount) + " over " +
                          std::to_string(a.SelectedDuration) + " months: " +
                          std::to_string(booked) + " payments, " + std::to_string(paid) +
                          " paid of " + std::to_string(a.TotalDebt));
        }
      }
    }
  }
  EXPECT_TRUE(wrong.empty()) << wrong.size() << " loans, the first: "
                             << (wrong.empty() ? std::string() : wrong.front());
}

TEST(LoanRules, PayingOffTakesTheWholeDebtOrNothing) {
  struct Case {
    float balance;
    bool paid;
  };
  // The debt is 4000: a balance of exactly 4000 pays it and ends on zero, while 3999.5 pays
  // nothing, not even a part.
  for (const Case c : {Case{5000.0f, true}, Case{4000.0f, true}, Case{3999.5f, false}}) {
    SCOPED_TRACE(c.balance);
    Desk k;
    k.balance = c.balance;
    k.loan.LeftOverDebt = 4000.0f;
    k.loan.MonthyPaymentAmount = 400.0f;
    k.loan.MonthLeft = 10;
    const Verdict v = PayDebtOffCompletly(k.d);
    EXPECT_EQ(v.ok, c.paid);
    if (c.paid) {
      EXPECT_EQ(k.balance, c.balance - 4000.0f);
      EXPECT_EQ(k.loan.LeftOverDebt, 0.0f);
      EXPECT_EQ(k.loan.MonthyPaymentAmount, 0.0f);
      EXPECT_EQ(k.loan.MonthLeft, 0);
    } else {
      EXPECT_EQ(v.text, "Insufficient funds");
      EXPECT_EQ(k.balance, c.balance);
      EXPECT_EQ(k.loan.LeftOverDebt, 4000.0f);
      EXPECT_EQ(k.loan.MonthLeft, 10);
    }
  }
}

// The screens over a running game.
class LoanScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Days(1);
    t.m().actions.FoodCost = 400.0f;            // a new life's food plan
    t.m().finance.listOfJobIncome = {1400.0f};  // with the food: 1000 a month
    // The result is read after a frame has run on the new income and food cost.
    t.Frames(1);
    // The labels and the granted loan below rest on a result of 1000. A fatal failure here keeps
    // the test body from running on another one.
    ASSERT_EQ(t.m().finance.TotalProfit, 1000.0f);
  }
  TestGame t;
};

// Reopening the application shows the choice afresh, whatever was chosen or reset before.
TEST_F(LoanScreens, TheApplicationDrawsEveryLabelOnOpening) {
  // From a result of 1000 the labels follow: 21600 eligible, a tenth of it 2160, with 1 percent
  // 2181.60, and over three months 727.20, shown as $727.
  t.m().buttonMap.ActivatePanel(Panel::LoanApplication);
  t.Frames(1);
  EXPECT_EQ(t.Label("LoanUIApplication/MaxElegibleAmountShow"), "$21.60K");
  EXPECT_EQ(t.Label("LoanUIApplication/SelectAmountShow"), "$2.16K");
  EXPECT_EQ(t.Label("LoanUIApplication/DurationSelectorShow"), "3 Month(s)");
  EXPECT_EQ(t.Label("LoanUIApplication/InterestRate"), "(1% Interest Rate Included)");
  EXPECT_EQ(t.Label("LoanUIApplication/TotalDebtAmount"), "$2.18K");
  EXPECT_EQ(t.Label("LoanUIApplication/MonthlyPayText"), "$727");
  // A new life clears the rate behind the screen's back; the next opening still shows 1 %.
  t.m().loans.InterestRate = 0;
  // Switching to the overview and back makes this a real opening of the application.
  t.m().buttonMap.ActivatePanel(Panel::LoanOverview);
  t.m().buttonMap.ActivatePanel(Panel::LoanApplication);
  t.Frames(1);
  EXPECT_EQ(t.Label("LoanUIApplication/InterestRate"), "(1% Interest Rate Included)");
}

TEST_F(LoanScreens, OnlyOneLoanRunsAtATime) {
  t.m().buttonMap.ActivatePanel(Panel::LoanOverview);
  t.Frames(1);
  auto* apply = t.ui().FindAs<ui::Button>("LoanUI/LoanApplicationButton");
  auto* payoff = t.ui().FindAs<ui::Button>("LoanUI/PayoffCompleteDebt");
  // Both pointers are used below, so a missing button must end the test here.
  ASSERT_TRUE(apply && payoff);
  EXPECT_TRUE(apply->enabled);
  EXPECT_FALSE(payoff->enabled);
  ASSERT_TRUE(t.Click("LoanUI/LoanApplicationButton"));
  // Applies with the choice as opened: three months at about 727 against a result of 1000, which
  // is granted without a message.
  ASSERT_TRUE(t.Click("LoanUIApplication/ApplyForLoan"));
  EXPECT_EQ(t.m().buttonMap.ActivePanel(), PanelNumber(Panel::LoanOverview));
  t.Frames(1);
  EXPECT_FALSE(t.Info());
  EXPECT_FALSE(apply->enabled);
  EXPECT_TRUE(payoff->enabled);
  EXPECT_EQ(t.Label("LoanUI/MonthLeft"), "Month Left : 3");
  // The application panel by its number still cannot replace the running debt.
  const float debt = t.m().loans.LeftOverDebt;
  // Goes round the disabled button, so the rejection has to come from the rule and not from the
  // screen.
  t.m().buttonMap.ActivatePanel(Panel::LoanApplication);
  t.Frames(1);
  ASSERT_TRUE(t.Click("LoanUIApplication/ApplyForLoan"));
  EXPECT_EQ(t.Info(), "Loan Rejected");
  EXPECT_EQ(t.m().loans.LeftOverDebt, debt);
}

// The loan goes through the save and comes back member for member.
TEST(LoanSave, TheLoanSurvivesASaveAndALoad) {
  TestGame t;
  // A reference to the game's own manager, so the checks after the load read what the load wrote
  // there.
  LoanManager& loan = t.m().loans;
  loan.elegibaleLoanAmount = 21600.0f;
  loan.LeftOverDebt = 10400.5f;
  loan.MonthyPaymentAmount = 866.67f;
  loan.InterestRate = 4;
  loan.MonthLeft = 11;
  loan.IncremenatLoanAmount = 2160.0f;
  t.m().saves.SaveGame();
  // Wipes the live values first; otherwise a load that restored nothing would still pass. The six
  // values differ from each other, so two members swapped in the save would show.
  loan = LoanManager{};
  ASSERT_TRUE(t.m().saves.LoadGame());
  EXPECT_EQ(loan.elegibaleLoanAmount, 21600.0f);
  EXPECT_EQ(loan.LeftOverDebt, 10400.5f);
  EXPECT_EQ(loan.MonthyPaymentAmount, 866.67f);
  EXPECT_EQ(loan.InterestRate, 4);
  EXPECT_EQ(loan.MonthLeft, 11);
  EXPECT_EQ(loan.IncremenatLoanAmount, 2160.0f);
}

}  // namespace
}  // namespace orv
