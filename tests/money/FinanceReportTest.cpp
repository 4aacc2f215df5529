#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "core/FieldVisitors.h"
#include "flow/FlowGame.h"
#include "money/FinanceReport.h"
#include "money/MoneyFormat.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

// The report over a running game, the report on screen.
class Report : public ::testing::Test {
 protected:
  void SetUp() override {
    t.Days(1);
    t.m().actions.FoodCost = 400.0f;  // a new life's food plan
    t.m().buttonMap.ActivatePanel(Panel::FinanceReport);
    t.Frames(1);
  }
  FinanceDetailer& d() { return t.m().financeReport->detailer; }

  // Every row of a column as "title = amount", as drawn.
  std::vector<std::string> Column(const char* list) {
    auto* l = t.ui().FindAs<ui::List>(std::string("FinanceReport/") + list);
    std::vector<std::string> out;
    if (!l) return {"<no list>"};
    for (std::size_t i = 0; i < l->RowCount(); ++i) {
      const std::string row = std::string("FinanceReport/") + list + "[" + std::to_string(i) + "]/";
      out.push_back(t.Label(row + "UpperPanelText") + " = " + t.Label(row + "LowerPanelText"));
    }
    return out;
  }

  TestGame t;
};

TEST_F(Report, EachKindOfLineHasItsRow) {
  Managers& m = t.m();
  m.actions.gymCost = 400.0f;
  m.actions.LibraryCost = 50.0f;
  m.actions.SalonCost = 75.0f;
  m.loans.LeftOverDebt = 10400.0f;  // a loan running: 12 months of 866.67
  m.loans.MonthLeft = 12;
  m.loans.MonthyPaymentAmount = 866.67f;
  m.characters.TotalCharacterExpenses = 300.0f;
  t.Frames(1);
  EXPECT_EQ(Column("ExpenseHolder"),
            (std::vector<std::string>{"Loan Debt = $867", "Gym Charges = $400", "Food Cost = $400",
                                      "Library Charges = $050", "Salon Cost = $075",
                                      "Total Child-Care Expense = $300"}));
  EXPECT_TRUE(Column("IncomeHolder").empty());
  // Lines that end take their rows with them.
  m.loans = LoanManager{};
  m.characters.TotalCharacterExpenses = 0.0f;
  m.actions.LibraryCost = 0.0f;
  t.Frames(1);
  EXPECT_EQ(
      Column("ExpenseHolder"),
      (std::vector<std::string>{"Gym Charges = $400", "Food Cost = $400", "Salon Cost = $075"}));
}

TEST_F(Report, JobRowsFollowTheHeldJobs) {
  Managers& m = t.m();
  const Job& first = m.jobs.JobAt(0);
  const Job& second = m.jobs.JobAt(1);
  m.jobs.ActiveJobs = {0};
  t.Frames(1);
  EXPECT_EQ(Column("IncomeHolder").size(), 1u);
  // A second job adds its row at once; quitting the first rebuilds the rows.
  m.jobs.ActiveJobs = {0, 1};
  t.Frames(1);
  const auto row = [](const Job& j) { return j.JobTitle + "(JOB) = " + MoneyForamt(j.Salary); };
  EXPECT_EQ(Column("IncomeHolder"), (std::vector<std::string>{row(first), row(second)}));
  m.jobs.ActiveJobs = {1};
  t.Frames(1);
  EXPECT_EQ(Column("IncomeHolder"), (std::vector<std::string>{row(second)}));
}

TEST_F(Report, TheBusinessResultStandsInTheColumnOfItsSign) {
  struct Case {
    float result;
    std::vector<std::string> income, expense;
  };
  const Case cases[] = {
      {-1500.0f, {}, {"Food Cost = $400", "Loss(Business) = $1.50K"}},
      {2500.0f, {"Profit(Business) = $2.50K"}, {"Food Cost = $400"}},
      {0.0f, {}, {"Food Cost = $400"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.result);
    t.m().business.CurrentEarningPerMonth = c.result;
    t.Frames(1);
    EXPECT_EQ(Column("IncomeHolder"), c.income);
    EXPECT_EQ(Column("ExpenseHolder"), c.expense);
  }
}

// The spouse's row: their name and half their salary; a married flag without a partner's
// slot keeps the template rather than read past the roster.
TEST_F(Report, TheSpouseRowNamesThePartner) {
  Managers& m = t.m();
  CharacterHolder& roster = m.characters;
  roster.PlayerIsMarried = true;
  roster.partnerID = -1;
  t.Frames(1);
  EXPECT_EQ(Column("IncomeHolder"), (std::vector<std::string>{" = "}));
  roster.CharacterNames = {"Bo", "Ada"};
  roster.Occupation = {-1, 2};
  roster.partnerID = 1;
  t.Frames(1);
  EXPECT_EQ(Column("IncomeHolder"),
            (std::vector<std::string>{"Ada(Spouse Contribution) = " +
                                      MoneyForamt(m.jobs.JobAt(2).Salary / 2.0f)}));
  roster.PlayerIsMarried = false;
  t.Frames(1);
  EXPECT_TRUE(Column("IncomeHolder").empty());
}

// The monthly check ends an unaffordable gym plan: its row goes with it.
TEST_F(Report, TheGymRowGoesWhenTheMonthlyCheckEndsThePlan) {
  Managers& m = t.m();
  m.actions.gymCost = 400.0f;
  m.actions.gymHour = 4;
  m.actions.gymFit = 25;
  m.finance.BankBalance = 100.0f;
  t.Frames(1);
  ASSERT_EQ(d().Entries(FinanceType::gymFees).size(), 1u);
  m.timeCode.date = m.timeCode.NumberOfDays(m.timeCode.month);
  t.Days(1);
  t.Frames(1);
  EXPECT_EQ(m.actions.gymCost, 0.0f);
  EXPECT_TRUE(d().Entries(FinanceType::gymFees).empty());
  EXPECT_EQ(Column("ExpenseHolder"), (std::vector<std::string>{"Food Cost = $400"}));
}

// The game's homes, with a small vehicle catalogue standing in for the one the game will
// carry.
AssetCosts WithVehicles(const Managers& m) {
  AssetCosts c = AssetCostsOf(m);
  c.vehicle = [](int id) -> std::optional<VehicleCost> {
    if (id == 0) return VehicleCost{"Scooter", 30.0f};
    if (id == 1) return VehicleCost{"Sedan", 120.0f};
    return std::nullopt;
  };
  return c;
}

TEST_F(Report, MovingFromRentToOwningReplacesTheRentRowAndTheLedgersHomeExpense) {
  Managers& m = t.m();
  const Property& flat = *m.property.At(0);
  const Property& next = *m.property.At(1);
  m.property.myProperty = 0;
  m.property.itsRented = true;
  t.Frames(1);
  EXPECT_EQ(m.finance.currentPropertyExpenses, flat.Rent);
  EXPECT_EQ(Column("ExpenseHolder"),
            (std::vector<std::string>{
                flat.PropertyName + "(House Rent & Maintenance) = " + MoneyForamt(flat.Rent),
                "Food Cost = $400"}));
  EXPECT_EQ(m.finance.totalExpense, 400.0f + flat.Rent);
  m.property.myProperty = 1;
  m.property.itsRented = false;
  t.Frames(1);
  EXPECT_EQ(m.finance.currentPropertyExpenses, next.PropertyMaintenanceCost);
  EXPECT_EQ(Column("ExpenseHolder"),
            (std::vector<std::string>{next.PropertyName + "(House Maintenance) = " +
                                          MoneyForamt(next.PropertyMaintenanceCost),
                                      "Food Cost = $400"}));
  EXPECT_EQ(m.finance.totalExpense, 400.0f + next.PropertyMaintenanceCost);
  // Moving out: no home, no line, no cost.
  m.property.myProperty = PropertyHolder::kNoHome;
  t.Frames(1);
  EXPECT_EQ(m.finance.currentPropertyExpenses, 0.0f);
  EXPECT_EQ(Column("ExpenseHolder"), (std::vector<std::string>{"Food Cost = $400"}));
}

// Without the vehicle catalogue the refresher knows nothing of vehicles: it makes no rows
// for them and leaves the ledger's array to whoever keeps it.
TEST_F(Report, WithoutTheVehicleCatalogueTheLedgersArrayIsLeftAlone) {
  Managers& m = t.m();
  d().costs.vehicle = {};  // a report that knows no vehicle catalogue
  m.finance.listVehicleExpeses = {40.0f};
  m.vehicles.MyVehicleList = {2};
  t.Frames(2);
  EXPECT_EQ(m.finance.listVehicleExpeses, (std::vector<float>{40.0f}));
  EXPECT_EQ(Column("ExpenseHolder"), (std::vector<std::string>{"Food Cost = $400"}));
}

// An owned home whose id and status are those a fresh refresher could take for "seen" still
// gets its row on the first frame (a save loaded with home 0, owned).
TEST(ReportAfterALoad, TheFirstFrameMakesTheHomesRowWhateverItIs) {
  TestGame t;
  t.m().property.myProperty = 0;
  t.m().property.itsRented = false;
  t.Frames(1);
  const auto& lines = t.m().financeReport->detailer.Entries(FinanceType::Property);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0].FinanceID, 0);
}

TEST_F(Report, TheVehicleRowsAndTheLedgersArrayFollowTheOwnedVehicles) {
  Managers& m = t.m();
  d().costs = WithVehicles(m);
  m.vehicles.MyVehicleList = {1, 0};
  t.Frames(1);
  EXPECT_EQ(m.finance.listVehicleExpeses, (std::vector<float>{120.0f, 30.0f}));
  EXPECT_EQ(Column("ExpenseHolder"),
            (std::vector<std::string>{"Sedan(Vehicle) = $120", "Scooter(Vehicle) = $030",
                                      "Food Cost = $400"}));
  // A vehicle the catalogue does not hold: the rows and the array stay as they were.
  m.vehicles.MyVehicleList = {1, 0, 7};
  t.Frames(1);
  EXPECT_EQ(m.finance.listVehicleExpeses, (std::vector<float>{120.0f, 30.0f}));
  m.vehicles.MyVehicleList = {0};
  t.Frames(1);
  EXPECT_EQ(m.finance.listVehicleExpeses, (std::vector<float>{30.0f}));
  EXPECT_EQ(Column("ExpenseHolder"),
            (std::vector<std::string>{"Scooter(Vehicle) = $030", "Food Cost = $400"}));
  // Another vehicle in its place, as a load can leave it: the count alone did not change.
  m.vehicles.MyVehicleList = {1};
  t.Frames(1);
  EXPECT_EQ(m.finance.listVehicleExpeses, (std::vector<float>{120.0f}));
}

// The refresher runs with the report closed, and rebuilds a kind only when it changed.
TEST_F(Report, TheRowsAreKeptWhileTheReportIsClosedAndRebuiltOnlyOnAChange) {
  Managers& m = t.m();
  m.buttonMap.ActivatePanel(Panel::MainScreen);
  t.Frames(1);
  const auto before = d().Revision();
  t.Frames(30);
  EXPECT_EQ(d().Revision(), before);
  m.actions.SalonCost = 75.0f;
  t.Frames(1);
  EXPECT_EQ(d().Revision(), before + 1);
  m.buttonMap.ActivatePanel(Panel::FinanceReport);
  t.Frames(1);
  EXPECT_EQ(Column("ExpenseHolder"),
            (std::vector<std::string>{"Food Cost = $400", "Salon Cost = $075"}));
}

// The chart holds the balance after each monthly booking, the last 24 months, labelled at
// its highest and lowest in the money text.
TEST_F(Report, TheBalanceChartShowsTheLastTwoYearsOfBookings) {
  Managers& m = t.m();
  auto* chart = t.ui().FindAs<ui::Chart>("FinanceReport/BalanceChart");
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->chart, ui::ChartKind::Line);
  const std::size_t already = chart->values.size();
  EXPECT_EQ(already, m.finance.balanceHistory.size());
  m.finance.BankBalance = 0.0f;
  m.finance.listOfJobIncome = {1400.0f};  // 1000 a month with the food
  t.Frames(1);
  for (int month = 0; month < 30; ++month) m.finance.AddToBankBalance();
  t.Frames(1);
  ASSERT_EQ(chart->values.size(), 24u);
  EXPECT_EQ(chart->values.front(), 7000.0f);
  EXPECT_EQ(chart->values.back(), 30000.0f);
  EXPECT_EQ(chart->highText, "$30.00K");
  EXPECT_EQ(chart->lowText, "$7.00K");
  // A new life starts an empty chart.
  ResetForNewLife(m.finance);
  t.Frames(1);
  EXPECT_TRUE(chart->values.empty());
  EXPECT_TRUE(chart->highText.empty());
}

// The chart outlives the game: at a relaunch it is read back from the pay days the life log
// holds, the months as the log wrote them.
TEST(ReportAfterARelaunch, TheBalanceChartStillShowsTheMonthsBooked) {
  testing::FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
  Managers& m = g.m();
  m.finance.listOfJobIncome = {1234.5f};
  for (int month = 0; month < 3; ++month) ASSERT_NO_FATAL_FAILURE(g.Month());
  g.Frames(60);  // the month's save
  auto texts = [&g] {
    g.m().buttonMap.ActivatePanel(Panel::FinanceReport);
    g.Frames(1);
    const auto& chart = g.Get<ui::Chart>("FinanceReport/BalanceChart");
    std::vector<std::string> out;
    for (float v : chart.values) out.push_back(MoneyForamt(v));
    out.push_back(chart.lowText + " to " + chart.highText);
    return out;
  };
  const std::vector<std::string> before = texts();
  ASSERT_EQ(before.size(), 4u);
  g.Launch();
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  EXPECT_EQ(texts(), before);
  // A new life starts an empty chart, and so does its relaunch.
  g.m().dialogs.showStartNewLifePrompt();
  ASSERT_TRUE(g.Press("StartNewLifePrompt/StartLifeButton"));
  ASSERT_NO_FATAL_FAILURE(g.Create("Bea", 1, 1, false));
  g.Frames(5);
  EXPECT_EQ(texts(), std::vector<std::string>{" to "});
  g.Launch();
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  EXPECT_EQ(texts(), std::vector<std::string>{" to "});
}

}  // namespace
}  // namespace orv
