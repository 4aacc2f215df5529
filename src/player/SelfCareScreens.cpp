#include "player/SelfCareScreens.h"

#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

namespace {
ui::Button& PlanButton(ui::Widget& grid, const char* name, std::string text,
                       std::function<void()> onClick, const char* icon) {
  auto& b = grid.Add<ui::Button>(name, std::move(text), std::move(onClick));
  b.icon = icon;
  return b;
}

ui::Widget& SummaryCard(ui::Screen& s) { return s.Add<ui::Group>("Current", ui::Layout::Card); }

void BackButton(ui::Screen& s, Managers& m) {
  s.Add<ui::Button>("Back", "Back", [&m] { m.buttonMap.ActivatePanel(Panel::ActivitiesHub); });
}
}  // namespace

namespace {
// One plan's three fields: what it costs a month, the hours a week it books, its boost.
struct PlanFields {
  float& cost;
  int& hours;
  int& boost;
};

// Takes a plan after the two checks; false (with the checks' info box) when refused.
bool TakePlan(Managers& m, PlanFields f, int hoursNeeded, float moneyNeeded, float cost, int hours,
              int boost) {
  if (!PlanAllowed(m, hoursNeeded, moneyNeeded)) return false;
  m.player.WeekTime -= hours - f.hours;
  f.cost = cost;
  f.hours = hours;
  f.boost = boost;
  return true;
}

// Ends a plan; false when it was already off, so nothing needs redrawing.
bool StopPlan(PlanFields f) {
  if (!(f.cost > 0.0f || f.hours > 0 || f.boost > 0)) return false;
  f.cost = 0.0f;
  f.hours = 0;
  f.boost = 0;
  return true;
}
}  // namespace

bool PlanAllowed(Managers& m, int hoursNeeded, float moneyNeeded) {
  if (!m.actions.CheckWeekTimeAvail(hoursNeeded)) {
    m.dialogs.ShowLowInfoBox("Insufficient Week-Time");
    return false;
  }
  if (!m.actions.CheckMoneyAvailbility(moneyNeeded)) {
    m.dialogs.ShowLowInfoBox("Insufficient funds");
    return false;
  }
  return true;
}

Gym::Gym(ui::Screen& s, Managers& m) : m_(m) {
  s.title = "Gym";
  auto& card = SummaryCard(s);
  Charges = &card.Add<ui::Label>("Charges", "", ui::TextStyle::Title);
  Hour = &card.Add<ui::Label>("Hour");
  Fitness = &card.Add<ui::Label>("Fitness");
  auto& grid = s.Add<ui::Group>("Plans", ui::Layout::Grid);
  grid.columns = 2;
  PlanButton(
      grid, "Plan1", "Basic\n$400 / month, 4 h", [this] { Plan(4, 400, 25); }, "dumbbell");
  PlanButton(
      grid, "Plan2", "Regular\n$800 / month, 8 h", [this] { Plan(8, 800, 35); }, "dumbbell");
  PlanButton(
      grid, "Plan3", "Athlete\n$1600 / month, 12 h", [this] { Plan(12, 1600, 40); }, "dumbbell");
  PlanButton(
      grid, "Plan4", "Champion\n$3200 / month, 16 h", [this] { Plan(16, 3200, 50); }, "dumbbell");
  s.Add<ui::Button>("StopGym", "Stop the gym", [this] { StopGym(); });
  BackButton(s, m);
}

void Gym::Plan(int hours, float cost, int fitness) {
  ActionManager& a = m_.actions;
  if (!TakePlan(m_, {a.gymCost, a.gymHour, a.gymFit}, hours, cost, cost, hours, fitness)) return;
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
  auto& grid = s.Add<ui::Group>("Plans", ui::Layout::Grid);
  grid.columns = 2;
  PlanButton(
      grid, "Plan1Cheap", "Cheap and filling\n$400 / month", [this] { FoodPlan(400, 35, 5); },
      "bowl");
  PlanButton(
      grid, "Plan2Cheap", "Cheap treats\n$550 / month", [this] { FoodPlan(550, 5, 30); }, "bowl");
  PlanButton(
      grid, "Plan1Pure", "Clean eating\n$1000 / month", [this] { FoodPlan(1000, 50, 10); },
      "plate");
  PlanButton(
      grid, "Plan2Pure", "Gourmet\n$1500 / month", [this] { FoodPlan(1500, 10, 40); }, "plate");
  PlanButton(
      grid, "Plan1Balance", "Balanced\n$3000 / month", [this] { FoodPlan(3000, 35, 30); }, "plate");
  PlanButton(
      grid, "Plan2Balance", "Private chef\n$5000 / month", [this] { FoodPlan(5000, 50, 40); },
      "plate");
  BackButton(s, m);
}

void Food::OnShow() {
  Refresh();
  m_.actions.UpdateNowTrigger();
}

void Food::FoodPlan(float Cost, int FitValue, int HappyValue) {
  ActionManager& a = m_.actions;
  if (!a.CheckMoneyAvailbility(Cost)) return;
  a.FoodCost = Cost;
  a.FoodFit = FitValue;
  a.FoodHappy = HappyValue;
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
  auto& grid = s.Add<ui::Group>("Plans", ui::Layout::Grid);
  grid.columns = 2;
  PlanButton(
      grid, "Plan1", "Reader\n$200 / month, 1 h", [this] { Plan(1, 200, 15); }, "book");
  PlanButton(
      grid, "Plan2", "Scholar\n$400 / month, 2 h", [this] { Plan(2, 400, 30); }, "book");
  s.Add<ui::Button>("StopLibrary", "Stop the library", [this] { StopLibrary(); });
  BackButton(s, m);
}

void Library::Plan(int hours, float cost, int iq) {
  ActionManager& a = m_.actions;
  PlanFields f{a.LibraryCost, a.LibraryHour, a.LibraryIntelligence};
  if (!TakePlan(m_, f, hours, cost, cost, hours, iq)) return;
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
  auto& grid = s.Add<ui::Group>("Plans", ui::Layout::Grid);
  grid.columns = 2;
  PlanButton(
      grid, "Plan1", "Trim\n$200 / month, 1 h", [this] { Plan(4, 400, 1, 200, 20); }, "scissors");
  PlanButton(
      grid, "Plan2", "Makeover\n$400 / month, 2 h", [this] { Plan(8, 800, 2, 400, 30); },
      "scissors");
  s.Add<ui::Button>("StopSalon", "Stop the salon", [this] { StopSalon(); });
  BackButton(s, m);
}

void Salon::Plan(int hoursNeeded, float moneyNeeded, int hours, float cost, int looks) {
  ActionManager& a = m_.actions;
  PlanFields f{a.SalonCost, a.SalonHour, a.SalonLooks};
  if (!TakePlan(m_, f, hoursNeeded, moneyNeeded, cost, hours, looks)) return;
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
