#pragma once

#include <vector>

#include "core/FieldList.h"

namespace orv {

class Registry;

// The four businesses, one array entry each. The business rules join later; for now it is
// the record the save, the week and the ledger read.
class BusinessHolder {
 public:
  void Register(Registry& r);
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("BusinessHolder.CurrentEarningPerMonth", CurrentEarningPerMonth, Reset(0.0f),
      Saved("CurrentEarningPerMonth"));
    v("BusinessHolder.TotalBusinessWeekTime", TotalBusinessWeekTime, Reset(0),
      Saved("TotalBusinessWeekTime"));
    v("BusinessHolder.BusinessIsActive", BusinessIsActive, Saved("BusinessIsActive"));
    v("BusinessHolder.BusinessPassiveMode", BusinessPassiveMode, Saved("BusinessPassiveMode"));
    v("BusinessHolder.BranchesCount", BranchesCount, Saved("BranchesCount"));
    v("BusinessHolder.StaffUpgraded", StaffUpgraded, Saved("StaffUpgraded"));
    v("BusinessHolder.MonthlyCustomersAllowed", MonthlyCustomersAllowed,
      Saved("MonthlyCustomersAllowed"));
    v("BusinessHolder.MonthlyCustomersCurrent", MonthlyCustomersCurrent,
      Saved("MonthlyCustomersCurrent"));
    v("BusinessHolder.CustomerGrwothRate", CustomerGrwothRate, Saved("CustomerGrwothRate"));
    v("BusinessHolder.NegativeGrowthRate", NegativeGrowthRate, Saved("NegativeGrowthRate"));
    v("BusinessHolder.TotalProfit", TotalProfit, Saved("TotalProfit"));
    v("BusinessHolder.BusinessPopularity", BusinessPopularity, Saved("BusinessPopularity"));
    v("BusinessHolder.BusinessPopularityBooster", BusinessPopularityBooster,
      Saved("BusinessPopularityBooster"));
    v("BusinessHolder.BusinessDiscounts", BusinessDiscounts, Saved("BusinessDiscounts"));
    v("BusinessHolder.AdvertisementBudget", AdvertisementBudget, Saved("AdvertisementBudget"));
    v("BusinessHolder.BusinessIsShutdown", BusinessIsShutdown, Saved("BusinessIsShutdown"));
  }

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
