#pragma once

#include <functional>

#include "money/LoanManager.h"
#include "ui/MessageSink.h"

namespace orv {

struct Managers;

// 60 % of the monthly net result over 36 months; nothing without a positive result.
float EligibleLoanAmount(float TotalProfit);
// Percent: a point for every three months (3 months 1 %, 60 months 20 %).
int InterestRateFor(int months);

// What the loan rules read and change of one life, by reference, so that a rule runs the
// same from a screen, a test or a life without screens.
struct LoanDesk {
  LoanManager& loan;
  const float& balance;
  const float& totalProfit;
  std::function<void(float)> pay;      // takes money from the balance (the ledger saves)
  std::function<void(float)> receive;  // pays money into the balance (the ledger saves)
};

// The desk of the game in play.
LoanDesk LoanDeskOf(Managers& m);

// The choice being made on the application screen.
struct LoanApplication {
  int SelectedDuration = 3;  // months
  float SelectedLoanAmount = 0.0f;
  float MonthlyPaymentDecided = 0.0f;
  float TotalDebt = 0.0f;
  int MinimumDurationInMonths = 3;
  int MaxDurationInMonth = 60;
  float MaxLoanAmount = 0.0f;
  float MinLoanAmount = 0.0f;
};

// Opening the application: the eligible amount refreshed, the shortest duration, one step
// of amount (the step taken afresh when the eligible amount moved).
void OpenApplication(LoanApplication& a, LoanManager& loan, float TotalProfit);

// The steppers; each end wraps round to the other.
void NextDuration(LoanApplication& a);
void PreviousDuration(LoanApplication& a);
void NextAmount(LoanApplication& a, const LoanManager& loan);
void LastAmount(LoanApplication& a, const LoanManager& loan);

// The rate follows the duration; the debt and the monthly payment follow the rate.
void Recompute(LoanApplication& a, LoanManager& loan);

// Starts the loan when the ledger's monthly result carries the payment; "Loan Rejected"
// otherwise, and while a loan still runs (its debt would be lost).
Verdict ApplyForLoan(LoanDesk& d, const LoanApplication& a);
// Pays the whole debt at once; "Insufficient funds" when the balance falls short.
Verdict PayDebtOffCompletly(LoanDesk& d);

}  // namespace orv
