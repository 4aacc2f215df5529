/*
 * Keeps the bank balance and the totals behind it. Update compares each input with its last seen
 * copy and has IncomeAndExpensCalculator rebuild the totals when one differs; the monthly booking
 * then adds and subtracts those stored totals without working them out again. So the totals have
 * to be current before AddToBankBalance runs, which Update sees to during play and
 * IdleTimeBackCalculation by calling the calculator itself. Single payments change the balance
 * directly and leave the monthly totals alone.
 */
#include "money/FinanceManager.h"

#include "core/FieldVisitors.h"
#include "engine/registry/Registry.h"
#include "game/Managers.h"

namespace orv {

// Being thread_local, the pointer is separate for each thread and stays null on a thread that has
// not set it.
thread_local FinanceManager* FinanceManager::Instance = nullptr;

void FinanceManager::Start() {
  m_.events.OnNewMonth.Subscribe("FinanceManager.AddToBankBalance", [this] { AddToBankBalance(); });
  m_.events.OnNewMonth.Subscribe("FinanceManager.CheckGymAndFoodCharges",
                                 [this] { CheckGymAndFoodCharges(); });
}

float FinanceManager::LoanMonthlyPayment() const { return m_.loans.PaymentDue(); }
bool FinanceManager::PlayerIsMarried() const { return m_.characters.PlayerIsMarried; }
int FinanceManager::PartnerID() const { return m_.characters.partnerID; }
float FinanceManager::ChildCareExpenses() const { return m_.characters.TotalCharacterExpenses; }
float FinanceManager::BusinessResult() const { return m_.business.CurrentEarningPerMonth; }

// Starts both sums again from zero, so calling it twice in a row gives the same totals. Besides
// the totals it may correct the roster's partnerID.
void FinanceManager::IncomeAndExpensCalculator() {
  totalIncome = 0.0f;
  for (float x : listOfJobIncome) totalIncome += x;
  // The spouse brings half of their salary.
  CharacterHolder& roster = m_.characters;
  if (roster.PlayerIsMarried) {
    for (std::size_t slot = 0; slot < roster.relationType.size(); ++slot) {
      // Only the first slot marked as life partner counts. A spouse whose job pays 3,000 adds
      // 1,500; a job number that is negative or past the job list adds nothing.
      if (roster.relationType[slot] != RelationType::LifePartner) continue;
      if (slot < roster.Occupation.size()) {
        const int job = roster.Occupation[slot];
        if (job >= 0 && static_cast<std::size_t>(job) < m_.jobs.JobList.size()) {
          totalIncome += m_.jobs.JobAt(job).Salary / 2.0f;
        }
      }
      // Brings partnerID in line with the slot found. When Update's partner check made this call,
      // the new number is noticed on the next frame and causes one more recomputation, after which
      // it settles.
      if (roster.partnerID != static_cast<int>(slot)) roster.partnerID = static_cast<int>(slot);
      break;
    }
  }
  totalExpense = 0.0f;
  for (float x : listOfExpense) totalExpense += x;
  for (float x : listVehicleExpeses) totalExpense += x;
  const ActionManager& plans = m_.actions;
  totalExpense += plans.gymCost;
  totalExpense += plans.FoodCost;
  totalExpense += plans.LibraryCost;
  totalExpense += plans.SalonCost;
  totalExpense += currentPropertyExpenses;
  totalExpense += LoanMonthlyPayment();
  totalExpense += ChildCareExpenses();
  // A business result counts on one side only: 200 raises income by 200, -200 raises expense by
  // 200, and zero touches neither.
  const float business = BusinessResult();
  if (business > 0.0f) {
    totalIncome += business;
  } else if (business < 0.0f) {
    totalExpense += -business;
  }
  TotalProfit = totalIncome - totalExpense;
}

void FinanceManager::Update() {
  // Stores the new value as it reports the difference, so a change is reported once.
  auto changed = [](auto& copy, auto now) {
    if (copy == now) return false;
    copy = now;
    return true;
  };
  const ActionManager& plans = m_.actions;
  // The home's monthly cost follows the home and its rented flag.
  if (auto cost = m_.property.HomeExpenseChange()) currentPropertyExpenses = *cost;
  // One recomputation per group that changed, as the groups are watched apart.
  if (changed(VehicleExpenseslength, static_cast<int>(listVehicleExpeses.size()))) {
    IncomeAndExpensCalculator();
  }
  if (changed(lastPropertyExpens, currentPropertyExpenses)) IncomeAndExpensCalculator();
  {
    // Both copies are refreshed before the test. Calling changed inside the || would skip the
    // second after a hit and leave its copy stale, costing another recomputation a frame later.
    const bool a = changed(incomeLength, static_cast<int>(listOfJobIncome.size()));
    const bool b = changed(expenseLength, static_cast<int>(listOfExpense.size()));
    if (a || b) IncomeAndExpensCalculator();
  }
  if (changed(LastLoanExpense, LoanMonthlyPayment())) IncomeAndExpensCalculator();
  {
    const bool a = changed(lastgymAmount, plans.gymCost);
    const bool b = changed(lastFoodAmount, plans.FoodCost);
    const bool c = changed(lastLibraryCost, plans.LibraryCost);
    const bool d = changed(lastSalonCost, plans.SalonCost);
    if (a || b || c || d) IncomeAndExpensCalculator();
  }
  {
    const bool a = changed(lastPartnerID, PartnerID());
    const bool b = changed(LastMarriedStatus, PlayerIsMarried());
    const bool c = changed(LastTotalChildCareExpenses, ChildCareExpenses());
    if (a || b || c) IncomeAndExpensCalculator();
  }
  if (changed(LastBussinesProfitLoss, BusinessResult())) IncomeAndExpensCalculator();
  {
    // Also catches totals that were set other than by the calculator, so that the profit still
    // matches them.
    const bool a = changed(lastincome, totalIncome);
    const bool b = changed(lastExpens, totalExpense);
    if (a || b) TotalProfit = totalIncome - totalExpense;
  }
}

// Both payment operations ask for a save, also when a deduction was not made; the end of
// the frame writes it once for all the payments of the frame.
void FinanceManager::DeductThisAmount(float amount) {
  // An amount equal to the balance is still paid: 500 from 500 leaves 0, while 501 leaves the 500
  // untouched. The caller gets no result, so it has to compare the balance itself to know.
  if (amount <= BankBalance) BankBalance -= amount;
  m_.saves.RequestSave();
}

void FinanceManager::AddThisAmount(float amount) {
  BankBalance += amount;
  m_.saves.RequestSave();
}

void FinanceManager::AddToBankBalance() {
  if (totalIncome > 0.0f) BankBalance += totalIncome;
  // The expense is taken whether or not the balance covers it, so a booking can leave the balance
  // below zero, unlike DeductThisAmount.
  if (totalExpense > 0.0f) BankBalance -= totalExpense;
  // Makes room first, so the history never grows past its limit here: the 25th booking drops the
  // first month and the size stays 24.
  if (balanceHistory.size() == kHistoryMonths) balanceHistory.erase(balanceHistory.begin());
  balanceHistory.push_back(BankBalance);
  ++bookings;
  m_.lifeLog.PayDay(totalIncome, totalExpense, BankBalance);
  if (!m_.player.AskedForReview && BankBalance >= 500000.0f) m_.dialogs.ShowReviewAsk();
}

void FinanceManager::CheckGymAndFoodCharges() {
  ActionManager& plans = m_.actions;
  // A balance exactly equal to the cost keeps the gym. The food flag below is assigned on each
  // call, so it clears again once the balance covers the food cost.
  if (BankBalance < plans.gymCost) plans.StopGym();
  m_.player.IsFoodless = BankBalance < plans.FoodCost;
}

void FinanceManager::IdleTimeBackCalculation() {
  // The booking uses the stored totals, so they are refreshed first rather than left to the next
  // Update.
  IncomeAndExpensCalculator();
  AddToBankBalance();
}

void FinanceManager::Register(Registry& r) {
  BindFields(r, *this);
  r.Op("FinanceManager.DeductThisAmount", [this](float a) { DeductThisAmount(a); });
  r.Op("FinanceManager.AddThisAmount", [this](float a) { AddThisAmount(a); });
  r.Op("FinanceManager.AddToBankBalance", [this] { AddToBankBalance(); });
  r.Op("FinanceManager.CheckGymAndFoodCharges", [this] { CheckGymAndFoodCharges(); });
  r.Op("FinanceManager.IdleTimeBackCalculation", [this] { IdleTimeBackCalculation(); });
  r.Op("FinanceManager.IncomeAndExpensCalculator", [this] { IncomeAndExpensCalculator(); });
}

}  // namespace orv
