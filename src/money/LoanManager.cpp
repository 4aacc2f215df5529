#include "money/LoanManager.h"

#include <algorithm>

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

float LoanManager::PaymentDue() const {
  if (LeftOverDebt <= 0.0f || MonthLeft <= 0) return 0.0f;
  return std::min(MonthyPaymentAmount, LeftOverDebt);
}

void LoanManager::DeductFromLoanMonthly(float BankBalance) {
  if (LeftOverDebt <= 0.0f || MonthLeft <= 0) {
    // Nothing is owed any more (or nothing more is due): what is left is a finished loan.
    if (LeftOverDebt != 0.0f || MonthyPaymentAmount != 0.0f || MonthLeft != 0) EndLoan();
    return;
  }
  const float due = PaymentDue();
  // A month the balance cannot cover is not counted: the loan runs a month longer.
  if (due > BankBalance) return;
  MonthLeft -= 1;
  LeftOverDebt -= due;
  // The months are the loan's length: the payments, each a share of the debt in single
  // precision, may leave a trace of it behind, which is not a month's payment.
  if (MonthLeft <= 0 || LeftOverDebt <= 0.0f) {
    EndLoan();
  } else if (MonthyPaymentAmount > LeftOverDebt) {
    MonthyPaymentAmount = LeftOverDebt;
  }
}

void LoanManager::EndLoan() {
  LeftOverDebt = 0.0f;
  MonthyPaymentAmount = 0.0f;
  MonthLeft = 0;
}

void LoanManager::Register(Registry& r, FinanceManager& ledger) {
  BindFields(r, *this);
  r.Op("LoanManager.MaxLoanAvailable", [this, &ledger] { MaxLoanAvailable(ledger.TotalProfit); });
  r.Op("LoanManager.DeductFromLoanMonthly",
       [this, &ledger] { DeductFromLoanMonthly(ledger.BankBalance); });
}

}  // namespace orv
