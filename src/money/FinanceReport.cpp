/*
 * Turns the game's holdings into the rows, totals and chart of the finance report. FinanceDetailer
 * compares jobs, vehicles, home, loan, activities, spouse, children and business with what it saw
 * last, rebuilds the lines of the kinds that changed and splits them into an income and an expense
 * column. A line holds only a kind, an id and its side; FinanceEntryTexts looks up the title and
 * amount when a row is drawn. FinanceReport shows those columns, and takes its totals and balance
 * history straight from the ledger. The detailer also feeds the ledger, writing the vehicles'
 * maintenance costs into it.
 */
#include "money/FinanceReport.h"

#include <algorithm>
#include <cmath>

#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

namespace {
constexpr ui::Color kIncomeColour{0x43, 0xAA, 0x8B, 255};
constexpr ui::Color kExpenseColour{0xE5, 0x48, 0x4D, 255};

bool Owns(const VehicleHolder& v, int id) {
  return std::find(v.MyVehicleList.begin(), v.MyVehicleList.end(), id) != v.MyVehicleList.end();
}

// The label names are the ones the row binder in FinanceReport's constructor searches for, so a
// rename has to be made in both places.
std::unique_ptr<ui::Widget> EntryRow() {
  auto row = std::make_unique<ui::Group>("FinanceEntry", ui::Layout::Row);
  row->Add<ui::Label>("UpperPanelText");
  row->Add<ui::Label>("LowerPanelText");
  return row;
}
}  // namespace

// The two lookups hold references to the property and vehicle holders, not copies, so they answer
// with the present data and must not be used after the managers are gone. An unknown id gives
// nullopt.
AssetCosts AssetCostsOf(const Managers& m) {
  AssetCosts costs;
  const PropertyHolder& homes = m.property;
  costs.property = [&homes](int id) -> std::optional<HomeCost> {
    const Property* home = homes.At(id);
    if (!home) return std::nullopt;
    return HomeCost{home->PropertyName, home->Rent, home->PropertyMaintenanceCost};
  };
  const VehicleHolder& vehicles = m.vehicles;
  costs.vehicle = [&vehicles](int id) -> std::optional<VehicleCost> {
    if (!vehicles.Known(id)) return std::nullopt;
    const Vehicles& v = vehicles.VehicleAt(id);
    return VehicleCost{v.VehicleName, v.MaintainCost};
  };
  return costs;
}

// Gives nullopt when the line no longer applies, and the row is then drawn with empty texts.
// Holdings are checked again here because a row can be drawn after a job, vehicle or home went and
// before the detailer has rebuilt its lines.
std::optional<FinanceTexts> FinanceEntryTexts(const FinanceLine& line, const Managers& m,
                                              const AssetCosts& costs) {
  const ActionManager& plans = m.actions;
  auto text = [](std::string title, float amount) {
    return std::optional<FinanceTexts>(FinanceTexts{std::move(title), MoneyForamt(amount)});
  };
  // Lets the plain costs share one rule: a cost that is not above zero has no texts.
  auto when = [&](bool condition, const char* title, float amount) {
    return condition ? text(title, amount) : std::nullopt;
  };
  switch (line.Category) {
    case FinanceType::Vehicle: {
      if (!Owns(m.vehicles, line.FinanceID)) return std::nullopt;
      const auto v = costs.Vehicle(line.FinanceID);
      if (!v) return std::nullopt;
      return text(v->VehicleName + "(Vehicle)", v->MaintainCost);
    }
    case FinanceType::job: {
      // The check comes before JobAt, so only the id of a job the player holds is looked up.
      if (!m.jobs.Holds(line.FinanceID)) return std::nullopt;
      const Job& job = m.jobs.JobAt(line.FinanceID);
      return text(job.JobTitle + "(JOB)", job.Salary);
    }
    case FinanceType::Property:
    case FinanceType::LivingOnRent: {
      // Only the home lived in now has texts; a line left from the previous home gets none. The
      // category then picks the title and which of the home's costs is shown.
      if (m.property.myProperty != line.FinanceID) return std::nullopt;
      const auto home = costs.Property(line.FinanceID);
      if (!home) return std::nullopt;
      if (line.Category == FinanceType::Property) {
        return text(home->PropertyName + "(House Maintenance)", home->PropertyMaintenanceCost);
      }
      return text(home->PropertyName + "(House Rent & Maintenance)", home->Rent);
    }
    case FinanceType::loanExpense: {
      const float pay = m.loans.PaymentDue();
      return when(pay > 0.0f, "Loan Debt", pay);
    }
    case FinanceType::gymFees:
      return when(plans.gymCost > 0.0f, "Gym Charges", plans.gymCost);
    case FinanceType::foodCost:
      return when(plans.FoodCost > 0.0f, "Food Cost", plans.FoodCost);
    case FinanceType::libraryFees:
      return when(plans.LibraryCost > 0.0f, "Library Charges", plans.LibraryCost);
    case FinanceType::salonCost:
      return when(plans.SalonCost > 0.0f, "Salon Cost", plans.SalonCost);
    case FinanceType::lifePartnerContribution: {
      // The married flag can stand without a partner's slot (the ledger then adds
      // nothing): the row keeps its template rather than read past the roster.
      const CharacterHolder& roster = m.characters;
      const int slot = roster.partnerID;
      if (slot < 0 || static_cast<std::size_t>(slot) >= roster.CharacterNames.size()) {
        return std::nullopt;
      }
      const auto s = static_cast<std::size_t>(slot);
      // Follows the ledger's own rule for the spouse, half the salary, so a salary of 3,000 shows
      // 1,500. A partner without a valid job still gets a row, with an amount of zero.
      float half = 0.0f;
      if (s < roster.Occupation.size()) {
        const int job = roster.Occupation[s];
        if (job >= 0 && static_cast<std::size_t>(job) < m.jobs.JobList.size()) {
          half = m.jobs.JobAt(job).Salary / 2.0f;
        }
      }
      return text(roster.CharacterNames[s] + "(Spouse Contribution)", half);
    }
    case FinanceType::childExpenses: {
      const float total = m.characters.TotalCharacterExpenses;
      return when(total > 0.0f, "Total Child-Care Expense", total);
    }
    case FinanceType::BussinessTransactions: {
      const float result = m.business.CurrentEarningPerMonth;
      if (result == 0.0f) return std::nullopt;
      // The sign goes into the title and the amount is shown without it: -200 reads as a loss of
      // 200.
      return text(result > 0.0f ? "Profit(Business)" : "Loss(Business)", std::fabs(result));
    }
  }
  // Reached only by a category value outside the cases above, as each of those returns by itself.
  return std::nullopt;
}

FinanceDetailer::FinanceDetailer(Managers& m) : costs(AssetCostsOf(m)), m_(m) {}

// Replaces whatever the kind held with one line or with none, so repeated calls cannot pile up
// duplicates. The id matters only to kinds whose texts look something up by it.
void FinanceDetailer::One(FinanceType kind, bool make, bool income, int id) {
  auto& lines = Kind(kind);
  lines.clear();
  if (make) lines.push_back({kind, id, income});
}

bool FinanceDetailer::Jobs() {
  const auto& held = m_.jobs.ActiveJobs;
  if (static_cast<int>(held.size()) == joblength) return false;
  joblength = static_cast<int>(held.size());
  auto& lines = Kind(FinanceType::job);
  lines.clear();
  // Only the ids are stored; title and salary are read from the job list when the row is drawn.
  for (int id : held) lines.push_back({FinanceType::job, id, true});
  return true;
}

bool FinanceDetailer::Vehicles() {
  const auto& owned = m_.vehicles.MyVehicleList;
  // The list, not its length: a load can swap vehicles and keep the count.
  if (vehiclesSeen && owned == lastVehicles) return false;
  // The flag lets the first call through even when no vehicle is owned. Without it an empty list
  // would equal the empty lastVehicles and the ledger's array would not be set.
  vehiclesSeen = true;
  lastVehicles = owned;
  // Without the catalogue nothing is known of the vehicles: the ledger's array is left to
  // whoever keeps it.
  if (!costs.vehicle) return false;
  // Collected apart from the ledger's array, so that leaving halfway through the loop changes
  // neither the ledger nor the rows.
  std::vector<float> maintenance;
  maintenance.reserve(owned.size());
  for (int id : owned) {
    const auto v = costs.Vehicle(id);
    if (!v) return false;  // an entry that is not there yet: nothing is rebuilt
    maintenance.push_back(v->MaintainCost);
  }
  auto& lines = Kind(FinanceType::Vehicle);
  lines.clear();
  for (int id : owned) lines.push_back({FinanceType::Vehicle, id, false});
  // Handed over in the order of the owned list: vehicles costing 40 and 60 give {40, 60}. The
  // ledger adds these up when it next recomputes its totals.
  m_.finance.listVehicleExpeses = std::move(maintenance);
  return true;
}

// The ledger's home expense follows the home by the home's own check
// (PropertyHolder::HomeExpenseChange); here only the row follows it.
bool FinanceDetailer::Home() {
  const PropertyHolder& home = m_.property;
  if (home.myProperty == lastProperty && home.itsRented == LastPropertyStatus) return false;
  lastProperty = home.myProperty;
  LastPropertyStatus = home.itsRented;
  // Both kinds are cleared because a home can pass from rented to owned or back, and only one of
  // the two rows may stand.
  Kind(FinanceType::Property).clear();
  Kind(FinanceType::LivingOnRent).clear();
  // Returns true without adding a line, since the old row is gone and the columns have to be
  // rebuilt without it.
  if (!home.HasHome() || !costs.Property(home.myProperty)) return true;
  One(home.itsRented ? FinanceType::LivingOnRent : FinanceType::Property, true, false,
      home.myProperty);
  return true;
}

// A cost that dropped to nothing ends this frame's look; the next costs follow a frame on.
bool FinanceDetailer::Activities() {
  const ActionManager& plans = m_.actions;
  struct Watch {
    float& seen;
    float now;
    FinanceType kind;
  };
  // The seen members are held by reference, so storing into a watch updates the detailer itself.
  // The order counts too, because a cost reaching zero keeps the ones after it waiting.
  Watch watches[] = {{lastGymCost, plans.gymCost, FinanceType::gymFees},
                     {lastFoodCost, plans.FoodCost, FinanceType::foodCost},
                     {lastLibraryCost, plans.LibraryCost, FinanceType::libraryFees},
                     {lastSalonCost, plans.SalonCost, FinanceType::salonCost}};
  bool changed = false;
  for (Watch& w : watches) {
    if (w.seen == w.now) continue;
    w.seen = w.now;
    One(w.kind, w.now != 0.0f);
    changed = true;
    // If the gym cost goes from 50 to 0 while food goes from 0 to 80, this look removes the gym
    // row and stops. The food copy still holds 0, so the next look finds the difference and adds
    // the food row.
    if (w.now == 0.0f) break;
  }
  return changed;
}

void FinanceDetailer::Update() {
  bool changed = Jobs();
  // The call stands to the left of ||, so it runs even when something has already changed. The
  // other way round, a new job would keep the vehicles from being looked at.
  changed = Vehicles() || changed;
  changed = Home() || changed;
  const float pay = m_.loans.PaymentDue();
  if (pay != lastLoan) {
    lastLoan = pay;
    One(FinanceType::loanExpense, pay != 0.0f);
    changed = true;
  }
  changed = Activities() || changed;
  const CharacterHolder& roster = m_.characters;
  // Either a new partner or a new married status rebuilds the line. The flag alone decides whether
  // there is one; whether the partner's slot can be read is checked when the row is drawn.
  if (roster.partnerID != lastPartnerID || roster.PlayerIsMarried != lastMarriedStatus) {
    lastPartnerID = roster.partnerID;
    lastMarriedStatus = roster.PlayerIsMarried;
    One(FinanceType::lifePartnerContribution, roster.PlayerIsMarried, true);
    changed = true;
  }
  bool reshow = false;
  if (roster.TotalCharacterExpenses != lastTotalchildexpense) {
    lastTotalchildexpense = roster.TotalCharacterExpenses;
    One(FinanceType::childExpenses, lastTotalchildexpense > 0.0f);
    changed = reshow = true;
  }
  const float result = m_.business.CurrentEarningPerMonth;
  // The flag makes the first look count as a change even if the result equals the starting copy. A
  // profit goes to the income column and a loss to the expense column, while zero leaves no line.
  if (!businessSeen_ || result != lastBusinessProfitLoss) {
    businessSeen_ = true;
    lastBusinessProfitLoss = result;
    One(FinanceType::BussinessTransactions, result != 0.0f, result > 0.0f);
    changed = reshow = true;
  }
  // The columns are rebuilt once, after all the checks, and before the panel is activated again,
  // so that it opens on the new rows.
  if (changed) Columns();
  if (reshow) FincanceDetailsReshow();
}

// Lines keep the order of entries_, so a row's place depends on its kind and not on when it
// changed. The vectors are refilled in place because the lists' row binders hold references to
// them.
void FinanceDetailer::Columns() {
  income_.clear();
  expense_.clear();
  for (const auto& lines : entries_) {
    for (const FinanceLine& line : lines) (line.income ? income_ : expense_).push_back(line);
  }
  ++revision_;
  // The holders are set by FinanceReport's constructor; the test lets the columns be built before
  // a list is attached.
  if (IncomeHolder) IncomeHolder->SetCount(income_.size());
  if (ExpenseHolder) ExpenseHolder->SetCount(expense_.size());
}

void FinanceDetailer::FincanceDetailsReshow() {
  // Activates the panel only if it is already showing, so a change in child costs or business
  // never pulls the player away from another screen.
  if (FinanceDetailsObj && FinanceDetailsObj->IsShown()) {
    m_.buttonMap.ActivatePanel(Panel::FinanceReport);
  }
}

FinanceReport::FinanceReport(ui::Screen& s, Managers& m) : detailer(m), m_(m) {
  // Gives the detailer the screen whose visibility it tests before reshowing the report.
  detailer.FinanceDetailsObj = &s;
  auto& chartCard = s.Add<ui::Group>("BalanceCard", ui::Layout::Card);
  chartCard.Add<ui::Label>("BalanceCaption", "Bank balance, last 24 months",
                           ui::TextStyle::Caption);
  BalanceChart = &chartCard.Add<ui::Chart>("BalanceChart", ui::ChartKind::Line);
  BalanceChart->emptyText = "Your first month is not booked yet";

  // Builds one column card, returns its list and hands the total's label back through the last
  // parameter. The row binder keeps a reference to the detailer's vector, so it reads the lines as
  // they are when a row is drawn.
  auto column = [this, &s](const char* card, const char* title, const char* listName,
                           const std::vector<FinanceLine>& lines, ui::Color colour,
                           ui::Label*& total) -> ui::List& {
    auto& c = s.Add<ui::Group>(card, ui::Layout::Card);
    c.Add<ui::Label>(std::string(card) + "Title", title, ui::TextStyle::Title);
    auto& list = c.Add<ui::List>(
        listName, EntryRow, lines.size(), [this, &lines, colour](ui::Widget& row, std::size_t i) {
          auto* upper = row.FindAs<ui::Label>("UpperPanelText");
          auto* lower = row.FindAs<ui::Label>("LowerPanelText");
          // An index past the end of the column leaves the row as it was instead of reading beyond
          // the vector.
          if (i >= lines.size()) return;
          const auto texts = FinanceEntryTexts(lines[i], m_, detailer.costs);
          upper->text = texts ? texts->title : "";
          lower->text = texts ? texts->amount : "";
          lower->color = colour;
        });
    list.estimatedRowHeight = 28.0f;
    total = &c.Add<ui::Label>(std::string(card) + "Total", "", ui::TextStyle::Caption);
    return list;
  };
  detailer.IncomeHolder = &column("IncomeColumn", "Income", "IncomeHolder", detailer.Income(),
                                  kIncomeColour, IncomeTotal);
  detailer.ExpenseHolder = &column("ExpenseColumn", "Expenses", "ExpenseHolder", detailer.Expense(),
                                   kExpenseColour, ExpenseTotal);
  BackButton(s, m.buttonMap, Panel::MoneyHub);
}

void FinanceReport::OnShow() {
  Rebind();
  Redraw();
}

void FinanceReport::Update() {
  const FinanceManager& f = m_.finance;
  // The booking counter catches a new month once the history is full and its size stays at 24. The
  // size catches a history that was emptied without a booking, such as from 5 months to 0.
  if (seenBookings_ != f.bookings || BalanceChart->values.size() != f.balanceHistory.size() ||
      seenIncome_ != f.totalIncome || seenExpense_ != f.totalExpense) {
    Redraw();
  }
}

// Every row draws afresh, as it does whenever the report is opened.
void FinanceReport::Rebind() {
  detailer.IncomeHolder->SetCount(detailer.Income().size());
  detailer.ExpenseHolder->SetCount(detailer.Expense().size());
}

void FinanceReport::Redraw() {
  const FinanceManager& f = m_.finance;
  // What is drawn is noted first, so that Update does not draw again until one of these values
  // moves.
  seenBookings_ = f.bookings;
  seenIncome_ = f.totalIncome;
  seenExpense_ = f.totalExpense;
  IncomeTotal->text = "Total " + MoneyForamt(f.totalIncome);
  ExpenseTotal->text = "Total " + MoneyForamt(f.totalExpense);
  BalanceChart->values = f.balanceHistory;
  // With no months booked there is no lowest or highest element to read, so the texts are cleared
  // and the function ends before the search.
  if (f.balanceHistory.empty()) {
    BalanceChart->highText.clear();
    BalanceChart->lowText.clear();
    return;
  }
  // For balances of 1,200, -300 and 900 the chart is marked with 1,200 as the high and -300 as the
  // low.
  const auto [low, high] = std::minmax_element(f.balanceHistory.begin(), f.balanceHistory.end());
  BalanceChart->highText = MoneyForamt(*high);
  BalanceChart->lowText = MoneyForamt(*low);
}

void BuildFinanceReport(ui::Root& root, Managers& m) {
  auto& s = AddPanel(root, m.buttonMap, "FinanceReport", "Finance report", Panel::FinanceReport);
  // The managers keep a plain pointer to the attached report, which the screen holds.
  m.financeReport = &s.Attach<FinanceReport>(s, m);
}

}  // namespace orv
