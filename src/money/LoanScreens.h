#pragma once

#include "engine/ui/Widget.h"
#include "money/LoanRules.h"

namespace orv {

struct Managers;

// The loan overview (panel 24): the balance, the debt and the months left, and the one of
// its two buttons that applies (a new loan, or paying the running one off).
class LoanUI : public ui::Behaviour {
 public:
  LoanUI(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;
  void PayDebtOffCompletly();

  ui::Label* BankBalanceShow;
  ui::Label* TotalDebt;
  ui::Label* MonthLeft;
  ui::Label* MonthlyPayment;
  ui::Button* LoanApplicationButton;
  ui::Button* PayoffCompleteDebt;

  // Set on opening to values ordinary play does not produce.
  float lastBalace = 12312410.0f;
  float lastLeftOverDebt = -11101010.0f;
  float LastMonthLeft = 1000.0f;

 private:
  void SetButtons();
  Managers& m_;
  float lastPayment_ = -1.0f;
};

// The application (panel 16): an amount in tenths of the eligible one, a duration in steps
// of three months, and what that comes to.
class LoanUIApplication : public ui::Behaviour {
 public:
  LoanUIApplication(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;

  void NextDuration();
  void PreviousDuration();
  void NextAmount();
  void LastAmount();
  void ApplyForLoan();

  ui::Label* MaxElegibleAmountShow;
  ui::Label* SelectAmountShow;
  ui::Label* DurationSelectorShow;
  ui::Label* TotalDebtAmount;
  ui::Label* MonthlyPayText;
  ui::Label* InterestRate;

  LoanApplication choice;
  int lastSelectedDuration = -1;
  float LastSelectedLoanAmount = -1.0f;

 private:
  void Recompute();
  void ShowRate();
  Managers& m_;
};

// The two loan panels.
void BuildLoanScreens(ui::Root& root, Managers& m);

}  // namespace orv
