/*
 * Builds the gym, food, library and salon screens and connects their buttons to the plan rules. A
 * press reaches the screen's plan or stop method, which passes references to ActionManager's
 * fields to a rule; if the rule changes them, an update is triggered and Refresh rewrites the
 * labels. The plan's state lives in ActionManager, so the labels are just a copy that Refresh must
 * renew after a change.
 */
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
    // The handler keeps a reference to the plan, so the table must outlive the button; the
    // constexpr tables at namespace scope do. pick is copied because the parameter is gone once
    // this function returns.
    auto& b = grid.Add<ui::Button>(plan.button, PlanLabel(plan), [pick, &plan] { pick(plan); });
    b.icon = plan.icon;
  }
}

ui::Widget& SummaryCard(ui::Screen& s) { return s.Add<ui::Group>("Current", ui::Layout::Card); }

}  // namespace

namespace {
// The summary card's labels of a place that books weekly hours for a boost.
struct PlaceLabels {
  // Pointers to labels created on the card, handed back so that each screen can store them under
  // its own member names.
  ui::Label* charges;
  ui::Label* hour;
  ui::Label* boost;
};

// The gym, the library and the salon: the summary card, one button per plan, a way to stop.
template <class OnPick, class OnStop>
PlaceLabels BookedPlace(ui::Screen& s, Managers& m, const char* boostName,
                        std::span<const CarePlan> plans, OnPick pick, const char* stopName,
                        const char* stopText, OnStop stop) {
  auto& card = SummaryCard(s);
  PlaceLabels l{};
  l.charges = &card.Add<ui::Label>("Charges", "", ui::TextStyle::Title);
  l.hour = &card.Add<ui::Label>("Hour");
  // The boost label's widget name is the part that varies: "Fitness" for the gym, "Boost" for the
  // library and the salon.
  l.boost = &card.Add<ui::Label>(boostName);
  auto& grid = s.Add<ui::Group>("Plans", ui::Layout::TileGrid);
  grid.columns = 2;
  PlanButtons(grid, plans, pick);
  s.Add<ui::Button>(stopName, stopText, stop);
  BackButton(s, m.buttonMap, Panel::ActivitiesHub);
  return l;
}

// Takes a plan through its rule, showing a refusal; true when it was taken (the targets then
// follow the new plan).
bool Book(Managers& m, PlanFields f, const CarePlan& plan) {
  // WeekTime goes in by reference and is reduced when the plan is taken, while the balance is only
  // read. f refers to ActionManager's own fields, so they already hold the new plan when the
  // trigger runs below.
  const Verdict v = TakePlan(f, m.player.WeekTime, m.finance.BankBalance, plan);
  Tell(m.dialogs, v);
  if (!v.ok) return false;
  m.actions.UpdateNowTrigger();
  return true;
}

// Ends a plan; false when it was already off.
bool End(Managers& m, PlanFields f) {
  // Pressing stop with no plan running ends here, without an update or a redraw.
  if (!StopPlan(f)) return false;
  m.actions.UpdateNowTrigger();
  return true;
}
}  // namespace

Gym::Gym(ui::Screen& s, Managers& m) : m_(m) {
  s.title = "Gym";
  const PlaceLabels l = BookedPlace(
      s, m, "Fitness", kGymPlans, [this](const CarePlan& plan) { Plan(plan); }, "StopGym",
      "Stop the gym", [this] { StopGym(); });
  // The label pointers have no initial value, so Refresh may run only after these assignments. The
  // button handlers capture this but run on a later press.
  Charges = l.charges;
  Hour = l.hour;
  Fitness = l.boost;
}

void Gym::Plan(const CarePlan& plan) {
  ActionManager& a = m_.actions;
  // The braces fill PlanFields by position: cost, hours, boost. Hours and boost are both int
  // references, so swapping them would still compile.
  if (Book(m_, {a.gymCost, a.gymHour, a.gymFit}, plan)) Refresh();
}

void Gym::StopGym() {
  ActionManager& a = m_.actions;
  if (End(m_, {a.gymCost, a.gymHour, a.gymFit})) Refresh();
}

void Gym::Refresh() {
  const ActionManager& a = m_.actions;
  Charges->text = MoneyForamt(a.gymCost);
  Hour->text = std::to_string(a.gymHour) + " H";
  Fitness->text = std::to_string(a.gymFit) + "% BOOST";
}

// Food books no weekly hours and has no stop button, so it builds its card and grid itself instead
// of using BookedPlace.
Food::Food(ui::Screen& s, Managers& m) : m_(m) {
  s.title = "Food";
  auto& card = SummaryCard(s);
  Charges = &card.Add<ui::Label>("Charges", "", ui::TextStyle::Title);
  FitnessText = &card.Add<ui::Label>("FitnessText");
  HappinessText = &card.Add<ui::Label>("HappinessText");
  auto& grid = s.Add<ui::Group>("Plans", ui::Layout::TileGrid);
  grid.columns = 2;
  PlanButtons(grid, kFoodPlans, [this](const CarePlan& plan) { FoodPlan(plan); });
  BackButton(s, m.buttonMap, Panel::ActivitiesHub);
}

void Food::OnShow() {
  Refresh();
  // Opening this screen triggers an update even if no plan changed. The other three places trigger
  // one only when a plan is taken or ended.
  m_.actions.UpdateNowTrigger();
}

void Food::FoodPlan(const CarePlan& plan) {
  ActionManager& a = m_.actions;
  // Filled by position, with fitness before happiness; both are int references, so the compiler
  // would not notice a swap.
  FoodFields f{a.FoodCost, a.FoodFit, a.FoodHappy};
  // A refusal leaves the fields as they were, so the labels still match and neither a redraw nor
  // an update is needed.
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
  const PlaceLabels l = BookedPlace(
      s, m, "Boost", kLibraryPlans, [this](const CarePlan& plan) { Plan(plan); }, "StopLibrary",
      "Stop the library", [this] { StopLibrary(); });
  Charges = l.charges;
  Hour = l.hour;
  Boost = l.boost;
}

void Library::Plan(const CarePlan& plan) {
  ActionManager& a = m_.actions;
  if (Book(m_, {a.LibraryCost, a.LibraryHour, a.LibraryIntelligence}, plan)) Refresh();
}

void Library::StopLibrary() {
  ActionManager& a = m_.actions;
  // After a successful stop the three fields are 0, so the card reads "0H" and "+0% Boost".
  if (End(m_, {a.LibraryCost, a.LibraryHour, a.LibraryIntelligence})) Refresh();
}

void Library::Refresh() {
  const ActionManager& a = m_.actions;
  Charges->text = MoneyForamt(a.LibraryCost);
  Hour->text = std::to_string(a.LibraryHour) + "H";
  Boost->text = "+" + std::to_string(a.LibraryIntelligence) + "% Boost";
}

Salon::Salon(ui::Screen& s, Managers& m) : m_(m) {
  s.title = "Salon";
  const PlaceLabels l = BookedPlace(
      s, m, "Boost", kSalonPlans, [this](const CarePlan& plan) { Plan(plan); }, "StopSalon",
      "Stop the salon", [this] { StopSalon(); });
  Charges = l.charges;
  Hour = l.hour;
  Boost = l.boost;
}

// The check uses the larger asked-for numbers: the Trim plan needs 4 free hours and a balance of
// 400, then books 1 hour at 200 a month. With 3 hours free it is refused.
void Salon::Plan(const CarePlan& plan) {
  ActionManager& a = m_.actions;
  if (Book(m_, {a.SalonCost, a.SalonHour, a.SalonLooks}, plan)) Refresh(false);
}

void Salon::StopSalon() {
  ActionManager& a = m_.actions;
  if (End(m_, {a.SalonCost, a.SalonHour, a.SalonLooks})) Refresh(false);
}

void Salon::Refresh(bool opening) {
  const ActionManager& a = m_.actions;
  Charges->text = MoneyForamt(a.SalonCost);
  Hour->text = std::to_string(a.SalonHour) + "H";
  // The same number is worded in two ways. With the Makeover plan the label reads "+30/Month" when
  // the screen opens and "+30%" right after the plan is picked.
  Boost->text = "+" + std::to_string(a.SalonLooks) + (opening ? "/Month" : "%");
}

}  // namespace orv
