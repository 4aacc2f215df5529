/*
 * Runs the monthly simulation of the player's businesses on parallel arrays indexed by business
 * id. The design arrays are filled once in the constructor, and the length of BusinessCost sets
 * how long the per-life arrays are on a new life or after a load. Each month popularity drives
 * growth, growth moves the customer count within the capacity, and customers give the profit. The
 * capacity is a stored result, so staffUpgrade has to run after a change of branches or staff
 * before the month sees it.
 */
#include "business/BusinessHolder.h"

#include <algorithm>

#include "core/FieldVisitors.h"
#include "core/Saturate.h"
#include "engine/registry/Registry.h"

namespace orv {

// The designs go in before the reset, which sizes the life's arrays by BusinessCost and copies the
// base capacities.
BusinessHolder::BusinessHolder(const std::vector<Business>& designs) {
  for (const Business& b : designs) {
    BussinessLogos.push_back(b.BussinessLogos);
    BusinessCost.push_back(b.BusinessCost);
    BusinessIqReq.push_back(b.BusinessIqReq);
    BusinessNames.push_back(b.BusinessNames);
    DefaultStartCustomerAllowed.push_back(b.DefaultStartCustomerAllowed);
    ProfitPerCustomer.push_back(b.ProfitPerCustomer);
  }
  ResetForNewLife(*this);
}

void BusinessHolder::Register(Registry& r) {
  BindFields(r, *this);
  r.Op("BusinessHolder.businessScriptPerMonth", [this] { businessScriptPerMonth(); });
  r.Op("BusinessHolder.BusinessWeekTimeCalculation", [this] { BusinessWeekTimeCalculation(); });
  // The method indexes its arrays unchecked, so the id is tested here; a bad one does nothing.
  r.Op("BusinessHolder.staffUpgrade", [this](int id) {
    if (Valid(id)) staffUpgrade(id);
  });
  r.Op("BusinessHolder.GetBussinessWeekTime",
       [this](int id) { return Valid(id) ? GetBussinessWeekTime(id) : 0; });
}

int BusinessHolder::GetBussinessWeekTime(int Id) const {
  return BusinessPassiveMode[At(Id)] ? kPassiveWeekHours : kActiveWeekHours;
}

// Rebuilt from zero on each call: one active and one passive business, both open, give 50 + 10 =
// 60.
void BusinessHolder::BusinessWeekTimeCalculation() {
  int hours = 0;
  for (int i = 0; i < Count(); ++i) {
    if (Owned(i) && !Closed(i)) hours += GetBussinessWeekTime(i);
  }
  TotalBusinessWeekTime = hours;
}

void BusinessHolder::staffUpgrade(int ID) {
  const std::size_t i = At(ID);
  // Computed from the base, so repeated calls don't compound: base 200 with upgraded staff and 3
  // branches gives 200 * 2 * 3 = 1200.
  MonthlyCustomersAllowed[i] = Saturated(static_cast<std::int64_t>(DefaultStartCustomerAllowed[i]) *
                                         (StaffUpgraded[i] ? 2 : 1) * BranchesCount[i]);
}

void BusinessHolder::businessScriptPerMonth() {
  const int n = Count();
  BusinessWeekTimeCalculation();
  for (int id = 0; id < n; ++id) {
    const std::size_t i = At(id);
    // Worked out wide: a written popularity or booster may sit at the int limit.
    std::int64_t popularity = static_cast<std::int64_t>(BusinessPopularity[i]) - 5;
    // A closed business loses 35 points a month in all, before any booster.
    if (BusinessIsShutdown[i]) popularity -= 30;
    if (BusinessPopularityBooster[i] > 0) popularity += BusinessPopularityBooster[i];
    BusinessPopularity[i] = static_cast<int>(std::clamp<std::int64_t>(popularity, 0, 100));
  }
  // Popularity 45 with capacity 1000 gives 45 * 83 / 100 = 37 new customers. A product below 100
  // rounds to 0, which counts as decline in the next loop.
  for (int id = 0; id < n; ++id) {
    const std::size_t i = At(id);
    // The twelfth of the capacity is taken first, each division in whole numbers.
    CustomerGrwothRate[i] =
        Owned(id) ? Saturated(static_cast<std::int64_t>(BusinessPopularity[i]) *
                              (MonthlyCustomersAllowed[i] / 12) / 100)
                  : 0;
  }
  for (int id = 0; id < n; ++id) {
    if (!Owned(id)) continue;
    const std::size_t i = At(id);
    int& customers = MonthlyCustomersCurrent[i];
    if (Closed(id)) {
      customers = 0;
    } else if (CustomerGrwothRate[i] <= 0) {
      // Decline follows capacity, not current customers: capacity 1000 loses 25 a month.
      NegativeGrowthRate[i] = MonthlyCustomersAllowed[i] / 40;
      customers = SaturatingAdd(customers, -static_cast<std::int64_t>(NegativeGrowthRate[i]));
    } else {
      customers = SaturatingAdd(customers, CustomerGrwothRate[i]);
      NegativeGrowthRate[i] = 0;
    }
    // The inner max keeps the upper bound from falling below 0, which std::clamp requires.
    customers = std::clamp(customers, 0, std::max(0, MonthlyCustomersAllowed[i]));
  }
  CurrentEarningPerMonth = 0.0f;
  for (int id = 0; id < n; ++id) {
    if (!Owned(id) || Closed(id)) continue;
    const std::size_t i = At(id);
    float result = ProfitPerCustomer[i] * static_cast<float>(MonthlyCustomersCurrent[i]) -
                   AdvertisementBudget[i];
    if (BusinessDiscounts[i] >= 1) {
      result -= ProfitPerCustomer[i] * static_cast<float>(BusinessDiscounts[i]) / 100.0f;
    }
    TotalProfit[i] = result;
    CurrentEarningPerMonth += result;
  }
}

void BusinessHolder::Restored() {
  const std::size_t n = BusinessCost.size();
  auto fit = [n](auto& v, auto value) { v.resize(n, value); };
  fit(BusinessIsActive, false);
  fit(BusinessPassiveMode, false);
  fit(BranchesCount, 1);
  fit(StaffUpgraded, false);
  // A capacity missing from the file is the base one; the detail screen recomputes it.
  const std::size_t had = MonthlyCustomersAllowed.size();
  MonthlyCustomersAllowed.resize(n);
  for (std::size_t i = had; i < n; ++i) MonthlyCustomersAllowed[i] = DefaultStartCustomerAllowed[i];
  fit(MonthlyCustomersCurrent, 0);
  fit(CustomerGrwothRate, 0);
  fit(NegativeGrowthRate, 0);
  fit(TotalProfit, 0.0f);
  fit(BusinessPopularity, 0);
  fit(BusinessPopularityBooster, 0);
  fit(BusinessDiscounts, 0);
  fit(AdvertisementBudget, 0.0f);
  fit(BusinessIsShutdown, false);
  // Branches are 1 to 5 in play; a count outside that would price a branch off the table.
  for (int& b : BranchesCount) b = std::clamp(b, 1, kMaxBranches);
}

}  // namespace orv
