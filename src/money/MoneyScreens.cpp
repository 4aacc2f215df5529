/*
 * Builds the money hub, a card of three figures above a two-column grid of buttons to other
 * panels, then has the loan and finance report screens built under the same root. The figure
 * labels start without text: only their addresses are stored in m.hud, and UIManager fills them in
 * when the finance values change.
 */
#include "money/MoneyScreens.h"

#include "game/Managers.h"
#include "money/FinanceReport.h"
#include "money/LoanScreens.h"

namespace orv {

void BuildMoneyScreens(ui::Root& root, Managers& m) {
  auto& money = AddPanel(root, m.buttonMap, "MoneyHub", "Money", Panel::MoneyHub);
  {
    auto& card = money.Add<ui::Group>("Summary", ui::Layout::Card);
    card.Add<ui::Label>("IncomeCaption", "Monthly income", ui::TextStyle::Caption);
    // The pointer is kept after this function returns and written through in later frames, so the
    // label has to stay alive for as long as the hud is updated.
    m.hud.DIncomeText = &card.Add<ui::Label>("DIncomeText");
    card.Add<ui::Label>("ExpenseCaption", "Monthly expenses", ui::TextStyle::Caption);
    m.hud.DExpenseText = &card.Add<ui::Label>("DExpenseText");
    card.Add<ui::Label>("BalanceCaption", "Bank balance", ui::TextStyle::Caption);
    m.hud.DBankBalanceText = &card.Add<ui::Label>("DBankBalanceText", "", ui::TextStyle::Balance);
    auto& grid = money.Add<ui::Group>("MoneyActions", ui::Layout::TileGrid);
    grid.columns = 2;
    PanelButton(grid, "OpenLoans", "Loans", "coin", m.buttonMap, Panel::LoanOverview);
    PanelButton(grid, "OpenFinanceReport", "Finance report", "book", m.buttonMap,
                Panel::FinanceReport);
    PanelButton(grid, "OpenBusinessHome", "Businesses", "cup", m.buttonMap, Panel::BusinessHome);
    PanelButton(grid, "OpenHeist", "Heist", "mask", m.buttonMap, Panel::HeistSetUp);
    BackButton(money, m.buttonMap, Panel::MainScreen);
  }
  BuildLoanScreens(root, m);
  BuildFinanceReport(root, m);
}

}  // namespace orv
