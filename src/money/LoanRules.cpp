/*
 * Works out what may be borrowed, steps through the choices of amount and duration, prices the
 * choice, and starts or settles the loan. An application is opened first, then stepped and
 * recomputed, and the decision uses the figures the last recompute left in it. The eligible
 * amount, the step and the rate live in the shared LoanManager, while the choice lives in the
 * LoanApplication.
 */
#include "money/LoanRules.h"

#include "game/Managers.h"

namespace orv {

float EligibleLoanAmount(float TotalProfit) {
  if (TotalProfit <= 0.0f) return 0.0f;
  // A profit of 1000 gives 600 a month, so 21600 may be borrowed.
  return TotalProfit * 60.0f / 100.0f * 36.0f;
}

int InterestRateFor(int months) { return months / 3; }

LoanDesk LoanDeskOf(Managers& m) {
  // The balance and profit are bound by reference, so a rule sees their current values; the desk
  // must not outlive m.
  return LoanDesk{m.loans, m.finance.BankBalance, m.finance.TotalProfit,
                  [&m](float amount) { m.finance.DeductThisAmount(amount); },
                  [&m](float amount) { m.finance.AddThisAmount(amount); }};
}

void OpenApplication(LoanApplication& a, LoanManager& loan, float TotalProfit) {
  loan.MaxLoanAvailable(TotalProfit);
  a.MinimumDurationInMonths = 3;
  a.MaxDurationInMonth = 60;
  a.SelectedDuration = a.MinimumDurationInMonths;
  if (loan.elegibaleLoanAmount != loan.lastelegibaleLoan) {
    loan.lastelegibaleLoan = loan.elegibaleLoanAmount;
    // Ten steps span the range: 21600 eligible gives a step of 2160. With nothing eligible the
    // step and the choice are both 0, which ApplyForLoan turns down.
    loan.IncremenatLoanAmount = loan.elegibaleLoanAmount / 10.0f;
  }
  a.MaxLoanAmount = loan.elegibaleLoanAmount;
  a.MinLoanAmount = loan.IncremenatLoanAmount;
  a.SelectedLoanAmount = loan.IncremenatLoanAmount;
}

void NextDuration(LoanApplication& a) {
  if (a.SelectedDuration < a.MaxDurationInMonth) {
    a.SelectedDuration += 3;
  } else {
    a.SelectedDuration = a.MinimumDurationInMonths;
  }
}

void PreviousDuration(LoanApplication& a) {
  if (a.SelectedDuration > a.MinimumDurationInMonths) {
    a.SelectedDuration -= 3;
  } else {
    a.SelectedDuration = a.MaxDurationInMonth;
  }
}

// A tenth of an amount rarely adds up to the amount in floats: the steps land on the ends
// themselves, so the choice never passes what may be borrowed and the ends are reached.
void NextAmount(LoanApplication& a, const LoanManager& loan) {
  const float step = loan.IncremenatLoanAmount;
  // Half a step of slack absorbs float drift. With a step of 2160, 19440 moves on to 21600, and
  // the next press wraps to 2160.
  if (a.SelectedLoanAmount + step / 2.0f < a.MaxLoanAmount) {
    a.SelectedLoanAmount += step;
    if (a.SelectedLoanAmount + step / 2.0f > a.MaxLoanAmount)
      a.SelectedLoanAmount = a.MaxLoanAmount;
  } else {
    a.SelectedLoanAmount = step;
  }
}

void LastAmount(LoanApplication& a, const LoanManager& loan) {
  const float step = loan.IncremenatLoanAmount;
  // Mirrors NextAmount: 4320 steps down to 2160, and from there the next press wraps to the
  // maximum.
  if (a.SelectedLoanAmount - step / 2.0f > step) {
    a.SelectedLoanAmount -= step;
    if (a.SelectedLoanAmount - step / 2.0f < step) a.SelectedLoanAmount = step;
  } else {
    a.SelectedLoanAmount = a.MaxLoanAmount;
  }
}

void Recompute(LoanApplication& a, LoanManager& loan) {
  loan.InterestRate = InterestRateFor(a.SelectedDuration);
  // The interest is a flat share of the whole amount, not a yearly rate: 21600 over 60 months at
  // 20 % makes 25920, or 432 a month.
  a.TotalDebt =
      a.SelectedLoanAmount + a.SelectedLoanAmount * static_cast<float>(loan.InterestRate) / 100.0f;
  a.MonthlyPaymentDecided =
      a.SelectedDuration > 0 ? a.TotalDebt / static_cast<float>(a.SelectedDuration) : 0.0f;
}

Verdict ApplyForLoan(LoanDesk& d, const LoanApplication& a) {
  // With a profit of 1000, 21600 over 3 months costs 7272 a month and is refused, while over 60
  // months it costs 432 and passes.
  const bool carried = a.MonthlyPaymentDecided <= d.totalProfit && d.totalProfit > 0.0f;
  if (!carried || d.loan.HasLoan() || a.SelectedLoanAmount <= 0.0f) {
    return Verdict::No("Loan Rejected");
  }
  // The terms are written before the money comes in, because receiving it makes the ledger save.
  d.loan.MonthyPaymentAmount = a.MonthlyPaymentDecided;
  d.loan.LeftOverDebt = a.TotalDebt;
  d.loan.MonthLeft = a.SelectedDuration;
  d.receive(a.SelectedLoanAmount);
  return Verdict::Yes();
}

Verdict PayDebtOffCompletly(LoanDesk& d) {
  if (d.balance < d.loan.LeftOverDebt) return Verdict::No("Insufficient funds");
  d.pay(d.loan.LeftOverDebt);
  d.loan.LeftOverDebt = 0.0f;
  d.loan.MonthyPaymentAmount = 0.0f;
  d.loan.MonthLeft = 0;
  return Verdict::Yes();
}

}  // namespace orv
