#include "money/LoanManager.h"

#include "engine/registry/Registry.h"

namespace orv {

void LoanManager::Register(Registry& r) {
  r.Bind("LoanManager.elegibaleLoanAmount", elegibaleLoanAmount);
  r.Bind("LoanManager.LeftOverDebt", LeftOverDebt);
  r.Bind("LoanManager.MonthyPaymentAmount", MonthyPaymentAmount);
  r.Bind("LoanManager.InterestRate", InterestRate);
  r.Bind("LoanManager.MonthLeft", MonthLeft);
  r.Bind("LoanManager.IncremenatLoanAmount", IncremenatLoanAmount);
}

}  // namespace orv
