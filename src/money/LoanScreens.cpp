/*
 * Puts two loan panels on screen, one for the running loan and one for choosing a new one, and
 * passes button presses to the loan rules. Both panels work by comparison: Update checks the live
 * value against the last one drawn and rewrites a label only when they differ. OnShow therefore
 * sets those remembered values to ones that cannot match and calls Update itself. Button handlers
 * write no labels; they change the loan or the choice, and a later Update shows the result. The
 * two panels share the loan manager, which also holds the interest rate shown while choosing.
 */
#include "money/LoanScreens.h"

#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

namespace {
// Values ordinary play does not produce, so that the first frame draws every label.
constexpr float kUnseenBalance = 12312410.0f;
constexpr float kUnseenDebt = -11101010.0f;
// A float because LastMonthLeft is one; durations end at 60 months, so 1000 cannot match a loan
// made here.
constexpr float kUnseenMonths = 1000.0f;

ui::Label& Caption(ui::Widget& card, const char* name, const char* text) {
  return card.Add<ui::Label>(name, text, ui::TextStyle::Caption);
}
}  // namespace

LoanUI::LoanUI(ui::Screen& s, Managers& m) : m_(m) {
  auto& card = s.Add<ui::Group>("Loan", ui::Layout::Card);
  Caption(card, "BalanceCaption", "Bank balance");
  BankBalanceShow = &card.Add<ui::Label>("BankBalanceShow", "", ui::TextStyle::Balance);
  Caption(card, "DebtCaption", "Debt left to repay");
  TotalDebt = &card.Add<ui::Label>("TotalDebt", "", ui::TextStyle::Title);
  MonthLeft = &card.Add<ui::Label>("MonthLeft");
  MonthlyPayment = &card.Add<ui::Label>("MonthlyPayment");
  LoanApplicationButton = &PanelButton(s, "LoanApplicationButton", "Apply for a loan", "coin",
                                       m.buttonMap, Panel::LoanApplication);
  PayoffCompleteDebt = &s.Add<ui::Button>("PayoffCompleteDebt", "Pay off the debt",
                                          [this] { PayDebtOffCompletly(); });
  PayoffCompleteDebt->role = ui::ButtonRole::Secondary;
  BackButton(s, m.buttonMap, Panel::MoneyHub);
}

void LoanUI::OnShow() {
  lastBalace = kUnseenBalance;
  lastLeftOverDebt = kUnseenDebt;
  LastMonthLeft = kUnseenMonths;
  // PaymentDue gives 0 when there is no loan, so starting from 0 would leave the payment label
  // blank.
  lastPayment_ = -1.0f;
  Update();
}

// Exact float comparison is enough here, because each remembered value is a plain copy of the one
// it is compared with.
void LoanUI::Update() {
  const LoanManager& loan = m_.loans;
  if (lastBalace != m_.finance.BankBalance) {
    lastBalace = m_.finance.BankBalance;
    BankBalanceShow->text = MoneyForamt(lastBalace);
  }
  if (lastLeftOverDebt != loan.LeftOverDebt) {
    lastLeftOverDebt = loan.LeftOverDebt;
    TotalDebt->text = MoneyForamt(loan.LeftOverDebt);
    SetButtons();
  }
  // The payment can change without the debt moving (a loaded loan whose months ran out).
  if (lastPayment_ != loan.PaymentDue()) {
    lastPayment_ = loan.PaymentDue();
    // With no loan the payment is 0 and this reads "Monthly payment : $000"; a payment of 1500
    // reads "$1.50K".
    MonthlyPayment->text = "Monthly payment : " + MoneyForamt(lastPayment_);
  }
  if (LastMonthLeft != static_cast<float>(loan.MonthLeft)) {
    LastMonthLeft = static_cast<float>(loan.MonthLeft);
    MonthLeft->text = "Month Left : " + std::to_string(loan.MonthLeft);
    SetButtons();
  }
}

// One loan at a time: while a debt runs only paying it off is offered.
void LoanUI::SetButtons() {
  const bool running = m_.loans.LeftOverDebt > 0.0f;
  LoanApplicationButton->enabled = !running;
  PayoffCompleteDebt->enabled = running;
}

// The member hides the free function of the same name, so the call needs its orv:: prefix. The
// verdict goes to the dialogs whether or not the debt was paid.
void LoanUI::PayDebtOffCompletly() {
  LoanDesk d = LoanDeskOf(m_);
  Tell(m_.dialogs, orv::PayDebtOffCompletly(d));
}

LoanUIApplication::LoanUIApplication(ui::Screen& s, Managers& m) : m_(m) {
  auto& card = s.Add<ui::Group>("Eligible", ui::Layout::Card);
  Caption(card, "EligibleCaption", "You may borrow up to");
  MaxElegibleAmountShow = &card.Add<ui::Label>("MaxElegibleAmountShow", "", ui::TextStyle::Title);

  // Builds one minus/value/plus card. The show parameter is a reference to the member pointer, so
  // the label made here lands in SelectAmountShow or DurationSelectorShow.
  auto stepper = [&s](const char* name, const char* caption, ui::Label*& show, const char* less,
                      const char* more, std::function<void()> down, std::function<void()> up) {
    auto& box = s.Add<ui::Group>(name, ui::Layout::Card);
    Caption(box, (std::string(name) + "Caption").c_str(), caption);
    auto& row = box.Add<ui::Group>(std::string(name) + "Row", ui::Layout::Row);
    row.Add<ui::Button>(less, "-", std::move(down)).role = ui::ButtonRole::Secondary;
    // The card's name picks the label's name: "Amount" gives SelectAmountShow, and any other name
    // gives DurationSelectorShow.
    show = &row.Add<ui::Label>(
        std::string(name) == "Amount" ? "SelectAmountShow" : "DurationSelectorShow", "",
        ui::TextStyle::Title);
    row.Add<ui::Button>(more, "+", std::move(up)).role = ui::ButtonRole::Secondary;
  };
  stepper(
      "Amount", "Amount", SelectAmountShow, "LastAmount", "NextAmount", [this] { LastAmount(); },
      [this] { NextAmount(); });
  stepper(
      "Duration", "Duration", DurationSelectorShow, "PreviousDuration", "NextDuration",
      [this] { PreviousDuration(); }, [this] { NextDuration(); });

  auto& total = s.Add<ui::Group>("Total", ui::Layout::Card);
  Caption(total, "DebtCaption", "Total to repay");
  TotalDebtAmount = &total.Add<ui::Label>("TotalDebtAmount", "", ui::TextStyle::Title);
  InterestRate = &total.Add<ui::Label>("InterestRate", "", ui::TextStyle::Caption);
  Caption(total, "MonthlyCaption", "Every month");
  MonthlyPayText = &total.Add<ui::Label>("MonthlyPayText", "", ui::TextStyle::Title);

  s.Add<ui::Button>("ApplyForLoan", "Apply", [this] { ApplyForLoan(); });
  BackButton(s, m.buttonMap, Panel::LoanOverview);
}

void LoanUIApplication::OnShow() {
  // Must come first: it refreshes the eligible amount that the next line prints, and resets the
  // choice to the shortest duration.
  OpenApplication(choice, m_.loans, m_.finance.TotalProfit);
  MaxElegibleAmountShow->text = MoneyForamt(m_.loans.elegibaleLoanAmount);
  ShowRate();
  // Whatever was chosen before, the first frame draws the choice afresh.
  lastSelectedDuration = -1;
  LastSelectedLoanAmount = -1.0f;
  Update();
}

// After OnShow both checks fire, so Recompute runs twice; later, a single stepper press that
// changes its value triggers one.
void LoanUIApplication::Update() {
  if (lastSelectedDuration != choice.SelectedDuration) {
    lastSelectedDuration = choice.SelectedDuration;
    DurationSelectorShow->text = std::to_string(choice.SelectedDuration) + " Month(s)";
    Recompute();
  }
  if (LastSelectedLoanAmount != choice.SelectedLoanAmount) {
    LastSelectedLoanAmount = choice.SelectedLoanAmount;
    SelectAmountShow->text = MoneyForamt(choice.SelectedLoanAmount);
    Recompute();
  }
}

// The rules run before the labels are written, since the totals are read from the choice and the
// rate from the loan manager.
void LoanUIApplication::Recompute() {
  orv::Recompute(choice, m_.loans);
  TotalDebtAmount->text = MoneyForamt(choice.TotalDebt);
  ShowRate();
  MonthlyPayText->text = MoneyForamt(choice.MonthlyPaymentDecided);
}

void LoanUIApplication::ShowRate() {
  InterestRate->text = "(" + std::to_string(m_.loans.InterestRate) + "% Interest Rate Included)";
}

void LoanUIApplication::NextDuration() { orv::NextDuration(choice); }
void LoanUIApplication::PreviousDuration() { orv::PreviousDuration(choice); }
void LoanUIApplication::NextAmount() { orv::NextAmount(choice, m_.loans); }
void LoanUIApplication::LastAmount() { orv::LastAmount(choice, m_.loans); }

// Returns to the overview on any verdict, so a rejected application also leaves this panel.
void LoanUIApplication::ApplyForLoan() {
  LoanDesk d = LoanDeskOf(m_);
  Tell(m_.dialogs, orv::ApplyForLoan(d, choice));
  m_.buttonMap.ActivatePanel(Panel::LoanOverview);
}

// Each behaviour keeps a reference to the managers, so they must outlive the panels built here.
void BuildLoanScreens(ui::Root& root, Managers& m) {
  auto& overview = AddPanel(root, m.buttonMap, "LoanUI", "Loans", Panel::LoanOverview);
  overview.Attach<LoanUI>(overview, m);
  auto& application =
      AddPanel(root, m.buttonMap, "LoanUIApplication", "Loan application", Panel::LoanApplication);
  application.Attach<LoanUIApplication>(application, m);
}

}  // namespace orv
