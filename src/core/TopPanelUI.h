#pragma once

#include <functional>

#include "engine/ui/Widget.h"

namespace orv {

// The top status panel's labels. The calendar writes Date; the ledger and the status texts
// write the rest.
class TopPanelUI {
 public:
  void Build(ui::Root& root, std::function<void()> pausedResume);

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
  // The calendar speed, days per second.
  ui::Label* Speed = nullptr;
  // The pause button; the status texts keep its text and tint.
  ui::Button* PausePlay = nullptr;
};

}  // namespace orv
