#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/FieldList.h"

namespace orv {

struct Managers;
class Registry;

// Kinds of ledger line, as the finance report lists them.
enum class FinanceType {
  Vehicle = 1,
  job = 2,
  Property = 3,
  LivingOnRent = 4,
  loanExpense = 5,
  gymFees = 6,
  foodCost = 7,
  lifePartnerContribution = 8,
  libraryFees = 9,
  salonCost = 10,
  childExpenses = 11,
  BussinessTransactions = 12,
};

// The bank balance and the monthly ledger: every payment goes through it, and at each new
// month it books the month's income and expense.
class FinanceManager {
 public:
  // The one ledger of the running game; set by Game.
  static thread_local FinanceManager* Instance;

  explicit FinanceManager(Managers& m) : m_(m) {}

  // Subscribes the two new-month handlers.
  void Start();
  // Every frame: recomputes the totals when a watched input changed.
  void Update();

  void IncomeAndExpensCalculator();
  // Takes the amount only when the balance covers it.
  void DeductThisAmount(float amount);
  void AddThisAmount(float amount);
  void AddToBankBalance();
  void CheckGymAndFoodCharges();
  void IdleTimeBackCalculation();

  void Register(Registry& r);
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("FinanceManager.listOfJobIncome", listOfJobIncome);
    v("FinanceManager.totalIncome", totalIncome);
    v("FinanceManager.listOfExpense", listOfExpense);
    v("FinanceManager.listVehicleExpeses", listVehicleExpeses);
    v("FinanceManager.currentPropertyExpenses", currentPropertyExpenses);
    v("FinanceManager.totalExpense", totalExpense);
    v("FinanceManager.TotalProfit", TotalProfit);
    v("FinanceManager.BankBalance", BankBalance, Saved("BankBalance"));
    v("FinanceManager.balanceHistory", balanceHistory, Reset(Empty));
  }

  // Months of balance the finance report's chart shows.
  static constexpr std::size_t kHistoryMonths = 24;

  std::vector<float> listOfJobIncome;
  float totalIncome = 0.0f;
  std::vector<float> listOfExpense;
  std::vector<float> listVehicleExpeses;
  float currentPropertyExpenses = 0.0f;
  float totalExpense = 0.0f;
  float TotalProfit = 0.0f;
  float BankBalance = 0.0f;
  // The balance after each of the last kHistoryMonths monthly bookings, oldest first; kept
  // for the chart only, never saved.
  std::vector<float> balanceHistory;
  // Monthly bookings so far, so that a watcher sees a new month whatever the balance did.
  std::uint64_t bookings = 0;

  // The watched inputs as last seen.
  float lastgymAmount = 0.0f;
  float lastFoodAmount = 0.0f;
  float lastLibraryCost = 0.0f;
  float lastSalonCost = 0.0f;
  float LastTotalChildCareExpenses = 0.0f;
  float LastLoanExpense = 0.0f;
  float lastincome = 0.0f;
  float lastExpens = 0.0f;
  int expenseLength = 0;
  int incomeLength = 0;
  int VehicleExpenseslength = 0;
  float lastPropertyExpens = 0.0f;
  int lastPartnerID = -1;
  bool LastMarriedStatus = false;
  float LastBussinesProfitLoss = 0.0f;

 private:
  float LoanMonthlyPayment() const;
  bool PlayerIsMarried() const;
  int PartnerID() const;
  float ChildCareExpenses() const;
  float BusinessResult() const;

  Managers& m_;
};

}  // namespace orv
