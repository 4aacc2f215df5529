#pragma once

#include "core/FieldList.h"

namespace orv {

class Registry;
class FinanceManager;

// The loan: one at a time, borrowed against the ledger's monthly net result and repaid by
// the ledger's monthly booking of its payment.
class LoanManager {
 public:
  void Register(Registry& r, FinanceManager& ledger);
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("LoanManager.elegibaleLoanAmount", elegibaleLoanAmount, Saved("elegibaleLoanAmount"));
    v("LoanManager.LeftOverDebt", LeftOverDebt, Reset(0.0f), Saved("LeftOverDebt"));
    v("LoanManager.MonthyPaymentAmount", MonthyPaymentAmount, Reset(0.0f),
      Saved("MonthyPaymentAmount"));
    v("LoanManager.InterestRate", InterestRate, Reset(0), Saved("InterestRate"));
    v("LoanManager.MonthLeft", MonthLeft, Reset(0), Saved("MonthLeft"));
    v("LoanManager.IncremenatLoanAmount", IncremenatLoanAmount, Saved("IncremenatLoanAmount"));
    v("LoanManager.lastelegibaleLoan", lastelegibaleLoan);
    v("LoanManager.lastprofit", lastprofit);
  }

  // Recomputes the eligible amount when the monthly net result changed since last time
  // (and the first time, whatever the save held).
  void MaxLoanAvailable(float TotalProfit);
  // The month's repayment: counts a month off when the balance covers the payment. The
  // money itself leaves through the ledger's booking. The loan ends when its months run out
  // or its debt is paid, whatever single precision left of the debt.
  void DeductFromLoanMonthly(float BankBalance);
  bool HasLoan() const { return LeftOverDebt > 0.0f; }
  // What the ledger books this month: the monthly payment, never more than the debt left,
  // and nothing once the months have run out.
  float PaymentDue() const;

  float elegibaleLoanAmount = 0.0f;
  float LeftOverDebt = 0.0f;
  float MonthyPaymentAmount = 0.0f;
  int InterestRate = 0;
  int MonthLeft = 0;
  float IncremenatLoanAmount = 0.0f;
  // The eligible amount the step was last taken from; no amount is negative, so the first
  // application after a start or a load takes its step afresh.
  float lastelegibaleLoan = -1.0f;
  float lastprofit = 0.0f;

 private:
  void EndLoan();
  bool profitSeen_ = false;
};

}  // namespace orv
