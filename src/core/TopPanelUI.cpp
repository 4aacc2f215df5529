/*
 * Builds the top status strip and keeps pointers to its labels and pause button, so that other
 * code can write the texts later. Those pointers are null until Build has run, so nothing may be
 * written through them before it. The labels start empty; only the button gets a caption here.
 */
#include "core/TopPanelUI.h"

namespace orv {

void TopPanelUI::Build(ui::Root& root, std::function<void()> pausedResume) {
  screen = &root.Add<ui::Screen>("TopPanelUI", ui::Layout::StatusStrip);
  auto& first = screen->Add<ui::Group>("DateRow", ui::Layout::Row);
  Date = &first.Add<ui::Label>("Date");
  Age = &first.Add<ui::Label>("Age");
  WeekTime = &first.Add<ui::Label>("WeekTime");
  auto& money = screen->Add<ui::Group>("MoneyRow", ui::Layout::Row);
  MonthlyIncome = &money.Add<ui::Label>("MonthlyIncome", "", ui::TextStyle::Caption);
  MonthlyExpenses = &money.Add<ui::Label>("MonthlyExpenses", "", ui::TextStyle::Caption);
  MonthlyProfit = &money.Add<ui::Label>("MonthlyProfit", "", ui::TextStyle::Caption);
  BankBalance = &money.Add<ui::Label>("BankBalance", "", ui::TextStyle::Balance);
  auto& boost = screen->Add<ui::Group>("BoostRow", ui::Layout::Row);
  AirBoost = &boost.Add<ui::Label>("AirBoost", "", ui::TextStyle::Caption);
  SeaBoost = &boost.Add<ui::Label>("SeaBoost", "", ui::TextStyle::Caption);
  LandBoost = &boost.Add<ui::Label>("LandBoost", "", ui::TextStyle::Caption);
  TotalTimeBoost = &boost.Add<ui::Label>("TotalTimeBoost", "", ui::TextStyle::Caption);
  Speed = &boost.Add<ui::Label>("Speed", "", ui::TextStyle::Caption);
  // The callback is moved into the button, so pausedResume must not be used after this line.
  PausePlay = &screen->Add<ui::Button>("PausedResume", "Pause Time", std::move(pausedResume));
}

}  // namespace orv
