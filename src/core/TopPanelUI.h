#pragma once

#include "engine/ui/Widget.h"

namespace orv {

// The top status panel's labels. The calendar writes Date; the ledger and the status texts
// write the rest.
class TopPanelUI {
 public:
  void Build(ui::Root& root);

  ui::Screen* screen = nullptr;
  ui::Label* MonthlyIncome = nullptr;
  ui::Label* MonthlyExpenses = nullptr;
  ui::Label* MonthlyProfit = nullptr;
  ui::Label* BankBalance = nullptr;
  ui::Label* Age = nullptr;
  ui::Label* WeekTime = nullptr;
  ui::Label* Date = nullptr;
  ui::Label* AirBoost = nullptr;
  ui::Label* SeaBoost = nullptr;
  ui::Label* LandBoost = nullptr;
  ui::Label* TotalTimeBoost = nullptr;
};

}  // namespace orv
