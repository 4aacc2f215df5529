#include "player/SelfCareScreens.h"

#include <span>

#include "game/Managers.h"
#include "money/MoneyFormat.h"
#include "player/SelfCareRules.h"

namespace orv {

namespace {
// One button per plan of the table, labelled from the plan's own numbers.
template <class OnPick>
void PlanButtons(ui::Widget& grid, std::span<const CarePlan> plans, OnPick pick) {
  for (const CarePlan& plan : plans) {
    auto& b = grid.Add<ui::Button>(plan.button, PlanLabel(plan), [pick, &plan] { pick(plan); });
    b.icon = plan.icon;
  }
}

ui::Widget& SummaryCard(ui::Screen& s) { return s.Add<ui::Group>("Current", ui::Layout::Card); }

void BackButton(ui::Screen& s, Managers& m) {
  s.Add<ui::Button>("Back", "Back", [&m] {
     m.buttonMap.ActivatePanel(Panel::ActivitiesHub);
   }).role = ui::ButtonRole::Cancel;
}
}  // namespace

namespace {
// Shows a plan's refusal; true when it went ahead.
bool Shown(Managers& m, const Verdict& v) {
  Tell(m.dialogs, v);
  return v.ok;
}
}  // namespace

Gym::Gym(ui::Screen& s, Managers& m) : m_(m) {
  s.title = "Gym";
  auto& card = SummaryCard(s);
  Charges = &card.Add<ui::Label>("Charges", "", ui::TextStyle::Title);
  Hour = &card.Add<ui::Label>("Hour");
  Fitness = &card.Add<ui::Label>("Fitness");
  auto& grid = s.Add<ui::Group>("Plans", ui::Layout::TileGrid);
  grid.columns = 2;
  PlanButtons(grid, kGymPlans, [this](const CarePlan& plan) { Plan(plan); });
  s.Add<ui::Button>("StopGym", "Stop the gym", [this] { StopGym(); });
  BackButton(s, m);
}

void Gym::Plan(const CarePlan& plan) {
  ActionManager& a = m_.actions;
  PlanFields f{a.gymCost, a.gymHour, a.gymFit};
  if (!Shown(m_, TakePlan(f, m_.player.WeekTime, m_.finance.BankBalance, plan))) return;
  Refresh();
  a.UpdateNowTrigger();
}

void Gym::StopGym() {
  ActionManager& a = m_.actions;
  if (!StopPlan({a.gymCost, a.gymHour, a.gymFit})) return;
  Refresh();
  a.UpdateNowTrigger();
}

void Gym::Refresh() {
  const ActionManager& a = m_.actions;
  Charges->text = MoneyForamt(a.gymCost);
  Hour->text = std::to_string(a.gymHour) + " H";
  Fitness->text = std::to_string(a.gymFit) + "% BOOST";
}

Food::Food(ui::Screen& s, Managers& m) : m_(m) {
  s.title = "Food";
  auto& card = SummaryCard(s);
  Charges = &card.Add<ui::Label>("Charges", "", ui::TextStyle::Title);
  FitnessText = &card.Add<ui::Label>("FitnessText");
  HappinessText = &card.Add<ui::Label>("HappinessText");
  auto& grid = s.Add<ui::Group>("Plans", ui::Layout::TileGrid);
  grid.columns = 2;
  PlanButtons(grid, kFoodPlans, [this](const CarePlan& plan) { FoodPlan(plan); });
  BackButton(s, m);
}

void Food::OnShow() {
  Refresh();
  m_.actions.UpdateNowTrigger();
}

void Food::FoodPlan(const CarePlan& plan) {
  ActionManager& a = m_.actions;
  FoodFields f{a.FoodCost, a.FoodFit, a.FoodHappy};
  if (!TakeFoodPlan(f, m_.finance.BankBalance, plan).ok) return;
  Refresh();
  a.UpdateNowTrigger();
}

void Food::Refresh() {
  const ActionManager& a = m_.actions;
  Charges->text = MoneyForamt(a.FoodCost);
  FitnessText->text = std::to_string(a.FoodFit) + "% BOOST";
  HappinessText->text = std::to_string(a.FoodHappy) + "% BOOST";
}

Library::Library(ui::Screen& s, Managers& m) : m_(m) {
  s.title = "Library";
  auto& card = SummaryCard(s);
  Charges = &card.Add<ui::Label>("Charges", "", ui::TextStyle::Title);
  Hour = &card.Add<ui::Label>("Hour");
  Boost = &card.Add<ui::Label>("Boost");
  auto& grid = s.Add<ui::Group>("Plans", ui::Layout::TileGrid);
  grid.columns = 2;
  PlanButtons(grid, kLibraryPlans, [this](const CarePlan& plan) { Plan(plan); });
  s.Add<ui::Button>("StopLibrary", "Stop the library", [this] { StopLibrary(); });
  BackButton(s, m);
}

void Library::Plan(const CarePlan& plan) {
  ActionManager& a = m_.actions;
  PlanFields f{a.LibraryCost, a.LibraryHour, a.LibraryIntelligence};
  if (!Shown(m_, TakePlan(f, m_.player.WeekTime, m_.finance.BankBalance, plan))) return;
  Refresh();
  a.UpdateNowTrigger();
}

void Library::StopLibrary() {
  ActionManager& a = m_.actions;
  if (!StopPlan({a.LibraryCost, a.LibraryHour, a.LibraryIntelligence})) return;
  Refresh();
  a.UpdateNowTrigger();
}

void Library::Refresh() {
  const ActionManager& a = m_.actions;
  Charges->text = MoneyForamt(a.LibraryCost);
  Hour->text = std::to_string(a.LibraryHour) + "H";
  Boost->text = "+" + std::to_string(a.LibraryIntelligence) + "% Boost";
}

Salon::Salon(ui::Screen& s, Managers& m) : m_(m) {
  s.title = "Salon";
  auto& card = SummaryCard(s);
  Charges = &card.Add<ui::Label>("Charges", "", ui::TextStyle::Title);
  Hour = &card.Add<ui::Label>("Hour");
  Boost = &card.Add<ui::Label>("Boost");
  auto& grid = s.Add<ui::Group>("Plans", ui::Layout::TileGrid);
  grid.columns = 2;
  PlanButtons(grid, kSalonPlans, [this](const CarePlan& plan) { Plan(plan); });
  s.Add<ui::Button>("StopSalon", "Stop the salon", [this] { StopSalon(); });
  BackButton(s, m);
}

void Salon::Plan(const CarePlan& plan) {
  ActionManager& a = m_.actions;
  PlanFields f{a.SalonCost, a.SalonHour, a.SalonLooks};
  if (!Shown(m_, TakePlan(f, m_.player.WeekTime, m_.finance.BankBalance, plan))) return;
  Refresh(false);
  a.UpdateNowTrigger();
}

void Salon::StopSalon() {
  ActionManager& a = m_.actions;
  if (!StopPlan({a.SalonCost, a.SalonHour, a.SalonLooks})) return;
  Refresh(false);
  a.UpdateNowTrigger();
}

void Salon::Refresh(bool opening) {
  const ActionManager& a = m_.actions;
  Charges->text = MoneyForamt(a.SalonCost);
  Hour->text = std::to_string(a.SalonHour) + "H";
  Boost->text = "+" + std::to_string(a.SalonLooks) + (opening ? "/Month" : "%");
}

}  // namespace orv
