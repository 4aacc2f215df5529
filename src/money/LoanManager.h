#pragma once

#include "core/FieldList.h"

namespace orv {

class Registry;

// The loan. Its rules join with the loan screens; for now it is the record the save and the
// ledger read.
class LoanManager {
 public:
  void Register(Registry& r);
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
  }

  float elegibaleLoanAmount = 0.0f;
  float LeftOverDebt = 0.0f;
  float MonthyPaymentAmount = 0.0f;
  int InterestRate = 0;
  int MonthLeft = 0;
  float IncremenatLoanAmount = 0.0f;
};

}  // namespace orv
