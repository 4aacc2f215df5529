#include "business/BusinessHolder.h"

#include "engine/registry/Registry.h"

namespace orv {

void BusinessHolder::Register(Registry& r) {
  const std::string p = "BusinessHolder.";
  r.Bind(p + "CurrentEarningPerMonth", CurrentEarningPerMonth);
  r.Bind(p + "TotalBusinessWeekTime", TotalBusinessWeekTime);
  r.Bind(p + "BusinessIsActive", BusinessIsActive);
  r.Bind(p + "BusinessPassiveMode", BusinessPassiveMode);
  r.Bind(p + "BranchesCount", BranchesCount);
  r.Bind(p + "StaffUpgraded", StaffUpgraded);
  r.Bind(p + "MonthlyCustomersAllowed", MonthlyCustomersAllowed);
  r.Bind(p + "MonthlyCustomersCurrent", MonthlyCustomersCurrent);
  r.Bind(p + "CustomerGrwothRate", CustomerGrwothRate);
  r.Bind(p + "NegativeGrowthRate", NegativeGrowthRate);
  r.Bind(p + "TotalProfit", TotalProfit);
  r.Bind(p + "BusinessPopularity", BusinessPopularity);
  r.Bind(p + "BusinessPopularityBooster", BusinessPopularityBooster);
  r.Bind(p + "BusinessDiscounts", BusinessDiscounts);
  r.Bind(p + "AdvertisementBudget", AdvertisementBudget);
  r.Bind(p + "BusinessIsShutdown", BusinessIsShutdown);
}

}  // namespace orv
