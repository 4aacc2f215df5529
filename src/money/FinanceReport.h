#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/ui/Widget.h"
#include "money/FinanceManager.h"

namespace orv {

struct Managers;

// What the report and the ledger read of a vehicle and of a home of the catalogues.
struct VehicleCost {
  std::string VehicleName;
  float MaintainCost = 0.0f;
};
struct HomeCost {
  std::string PropertyName;
  float Rent = 0.0f;
  float PropertyMaintenanceCost = 0.0f;
};
// Looks a vehicle or a home up by its id; nothing when the id is not in the catalogue (or
// the catalogue is not part of the game).
struct AssetCosts {
  std::function<std::optional<VehicleCost>(int VehicleID)> vehicle;
  std::function<std::optional<HomeCost>(int PropertyID)> property;

  std::optional<VehicleCost> Vehicle(int id) const { return vehicle ? vehicle(id) : std::nullopt; }
  std::optional<HomeCost> Property(int id) const { return property ? property(id) : std::nullopt; }
};
// The one place the home and vehicle catalogues meet the report (and, for the vehicles,
// the ledger's maintenance array).
AssetCosts AssetCostsOf(const Managers& m);

// One line of the report: its kind and, for jobs, vehicles and the home, the record's id.
struct FinanceLine {
  FinanceType Category = FinanceType::job;
  int FinanceID = -1;
  bool income = false;  // which column it stands in
  friend bool operator==(const FinanceLine&, const FinanceLine&) = default;
};

// A row's title and amount (the amount already in the money text).
struct FinanceTexts {
  std::string title;
  std::string amount;
};
// What a row of this line shows; nothing when its condition fails (the row then keeps the
// template's texts).
std::optional<FinanceTexts> FinanceEntryTexts(const FinanceLine& line, const Managers& m,
                                              const AssetCosts& costs);

// The report's refresher. It runs every frame whether or not the report is shown, keeps
// one line per ledger line (rebuilding a kind's lines only when that kind changed), and on
// the way keeps the ledger's vehicle array current. (The ledger's home expense is kept by
// the home's own check, which the ledger asks every frame.)
class FinanceDetailer {
 public:
  explicit FinanceDetailer(Managers& m);
  void Update();
  // Opens the report again when it is shown, so that every row draws afresh.
  void FincanceDetailsReshow();

  // The lines of a kind, in the order made.
  const std::vector<FinanceLine>& Entries(FinanceType kind) const {
    return entries_[static_cast<std::size_t>(kind)];
  }
  // Both columns, kinds in FinanceType order.
  const std::vector<FinanceLine>& Income() const { return income_; }
  const std::vector<FinanceLine>& Expense() const { return expense_; }
  // Counts the rebuilds, so that a watcher rebinds its rows only after one.
  std::uint64_t Revision() const { return revision_; }

  AssetCosts costs;
  ui::Screen* FinanceDetailsObj = nullptr;
  ui::List* IncomeHolder = nullptr;
  ui::List* ExpenseHolder = nullptr;

  // The inputs as last seen; they start at values play cannot produce, so that the first
  // frame builds every line that applies, also after a load.
  int joblength = -1;
  bool vehiclesSeen = false;
  std::vector<int> lastVehicles;
  float lastBusinessProfitLoss = 0.0f;  // any value can occur: see businessSeen_
  int lastPartnerID = -2;
  bool lastMarriedStatus = false;
  float lastTotalchildexpense = -1.0f;
  float lastFoodCost = -1.0f;
  float lastGymCost = -1.0f;
  float lastLibraryCost = -1.0f;
  float lastSalonCost = -1.0f;
  float lastLoan = -1.0f;
  int lastProperty = -1000000;
  bool LastPropertyStatus = false;

 private:
  std::vector<FinanceLine>& Kind(FinanceType kind) {
    return entries_[static_cast<std::size_t>(kind)];
  }
  // Makes the kind's one line, or none.
  void One(FinanceType kind, bool make, bool income = false, int id = -1);
  bool Jobs();
  bool Vehicles();
  bool Home();
  bool Activities();
  void Columns();

  Managers& m_;
  bool businessSeen_ = false;
  std::array<std::vector<FinanceLine>, 13> entries_;  // by FinanceType value (no 0)
  std::vector<FinanceLine> income_;
  std::vector<FinanceLine> expense_;
  std::uint64_t revision_ = 0;
};

// The finance report's screen (panel 15): the balance chart and the two columns. It holds
// the refresher, which the game runs every frame (Game::Frame), shown or not.
class FinanceReport : public ui::Behaviour {
 public:
  FinanceReport(ui::Screen& screen, Managers& m);
  void OnShow() override;
  void Update() override;

  FinanceDetailer detailer;
  ui::Chart* BalanceChart;
  ui::Label* IncomeTotal;
  ui::Label* ExpenseTotal;

 private:
  void Rebind();
  void Redraw();
  Managers& m_;
  std::uint64_t seenRevision_ = 0;
  std::uint64_t seenBookings_ = 0;
  float seenIncome_ = 0.0f;
  float seenExpense_ = 0.0f;
};

// Builds panel 15 and the refresher that outlives it.
void BuildFinanceReport(ui::Root& root, Managers& m);

}  // namespace orv
