/*
 * Keeps the running loan's state: it refreshes the eligible amount when the profit moves and books
 * a month's repayment against the debt, and it registers both steps as operations that read the
 * ledger's figures when they run.
 */
#include "money/LoanManager.h"

#include "core/FieldVisitors.h"
#include "engine/registry/Registry.h"
#include "money/FinanceManager.h"
#include "money/LoanRules.h"

namespace orv {

void LoanManager::MaxLoanAvailable(float TotalProfit) {
  // The flag matters when the first profit is 0: that equals the starting lastprofit, so the
  // comparison alone would skip the calculation.
  if (profitSeen_ && TotalProfit == lastprofit) return;
  profitSeen_ = true;
  lastprofit = TotalProfit;
  elegibaleLoanAmount = EligibleLoanAmount(TotalProfit);
}

void LoanManager::DeductFromLoanMonthly(float BankBalance) {
  if (LeftOverDebt > 0.0f) {
    // A month the balance cannot cover is not counted: the loan runs a month longer.
    if (MonthyPaymentAmount <= BankBalance) {
      MonthLeft -= 1;
      LeftOverDebt -= MonthyPaymentAmount;
      // The last payment may take the debt below zero, which counts as repaid.
      if (LeftOverDebt <= 0.0f) MonthyPaymentAmount = 0.0f;
    }
  } else if (MonthyPaymentAmount != 0.0f) {
    MonthyPaymentAmount = 0.0f;
  }
}

void LoanManager::Register(Registry& r, FinanceManager& ledger) {
  BindFields(r, *this);
  r.Op("LoanManager.MaxLoanAvailable", [this, &ledger] { MaxLoanAvailable(ledger.TotalProfit); });
  r.Op("LoanManager.DeductFromLoanMonthly",
       [this, &ledger] { DeductFromLoanMonthly(ledger.BankBalance); });
}

}  // namespace orv
