#pragma once

#include <vector>

namespace orv {

class Registry;

// The four businesses, one array entry each. The business rules join later; for now it is
// the record the save, the week and the ledger read.
class BusinessHolder {
 public:
  void Register(Registry& r);

  float CurrentEarningPerMonth = 0.0f;
  int TotalBusinessWeekTime = 0;
  std::vector<bool> BusinessIsActive;
  std::vector<bool> BusinessPassiveMode;
  std::vector<int> BranchesCount;
  std::vector<bool> StaffUpgraded;
  std::vector<int> MonthlyCustomersAllowed;
  std::vector<int> MonthlyCustomersCurrent;
  std::vector<int> CustomerGrwothRate;
  std::vector<int> NegativeGrowthRate;
  std::vector<float> TotalProfit;
  std::vector<int> BusinessPopularity;
  std::vector<int> BusinessPopularityBooster;
  std::vector<int> BusinessDiscounts;
  std::vector<float> AdvertisementBudget;
  std::vector<bool> BusinessIsShutdown;
};

}  // namespace orv
