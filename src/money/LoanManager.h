#pragma once

namespace orv {

class Registry;

// The loan. Its rules join with the loan screens; for now it is the record the save and the
// ledger read.
class LoanManager {
 public:
  void Register(Registry& r);

  float elegibaleLoanAmount = 0.0f;
  float LeftOverDebt = 0.0f;
  float MonthyPaymentAmount = 0.0f;
  int InterestRate = 0;
  int MonthLeft = 0;
  float IncremenatLoanAmount = 0.0f;
};

}  // namespace orv
