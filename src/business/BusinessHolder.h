#pragma once

#include <string>
#include <vector>

#include "business/BusinessData.h"
#include "core/FieldList.h"

namespace orv {

class Registry;

// The four businesses, one array entry each, indexed by business id: what the designer set
// up (price, IQ, base capacity, profit per customer), what the player bought, and the
// monthly simulation of customers, popularity and results.
class BusinessHolder {
 public:
  // Weekly hours of an open business, and of one with the management upgrade.
  static constexpr int kActiveWeekHours = 50;
  static constexpr int kPassiveWeekHours = 10;
  static constexpr int kMaxBranches = 5;

  explicit BusinessHolder(const std::vector<Business>& designs = {});

  void Register(Registry& r);
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("BusinessHolder.TotalEarning", TotalEarning);
    v("BusinessHolder.CurrentEarningPerMonth", CurrentEarningPerMonth, Reset(0.0f),
      Saved("CurrentEarningPerMonth"));
    v("BusinessHolder.TotalBusinessWeekTime", TotalBusinessWeekTime, Reset(0),
      Saved("TotalBusinessWeekTime"));
    v("BusinessHolder.CurrentBusinessViewID", CurrentBusinessViewID);
    v("BusinessHolder.BusinessCost", BusinessCost);
    v("BusinessHolder.BusinessIqReq", BusinessIqReq);
    v("BusinessHolder.BusinessNames", BusinessNames);
    v("BusinessHolder.DefaultStartCustomerAllowed", DefaultStartCustomerAllowed);
    v("BusinessHolder.ProfitPerCustomer", ProfitPerCustomer);
    v("BusinessHolder.BusinessIsActive", BusinessIsActive, ResetBy([this] { return Flags(false); }),
      Saved("BusinessIsActive"));
    v("BusinessHolder.BusinessPassiveMode", BusinessPassiveMode,
      ResetBy([this] { return Flags(false); }), Saved("BusinessPassiveMode"));
    v("BusinessHolder.BranchesCount", BranchesCount, ResetBy([this] { return Counts(1); }),
      Saved("BranchesCount"));
    v("BusinessHolder.StaffUpgraded", StaffUpgraded, ResetBy([this] { return Flags(false); }),
      Saved("StaffUpgraded"));
    v("BusinessHolder.MonthlyCustomersAllowed", MonthlyCustomersAllowed,
      ResetBy([this] { return DefaultStartCustomerAllowed; }), Saved("MonthlyCustomersAllowed"));
    v("BusinessHolder.MonthlyCustomersCurrent", MonthlyCustomersCurrent,
      ResetBy([this] { return Counts(0); }), Saved("MonthlyCustomersCurrent"));
    v("BusinessHolder.CustomerGrwothRate", CustomerGrwothRate,
      ResetBy([this] { return Counts(0); }), Saved("CustomerGrwothRate"));
    v("BusinessHolder.NegativeGrowthRate", NegativeGrowthRate,
      ResetBy([this] { return Counts(0); }), Saved("NegativeGrowthRate"));
    v("BusinessHolder.TotalProfit", TotalProfit, ResetBy([this] { return Amounts(); }),
      Saved("TotalProfit"));
    v("BusinessHolder.BusinessPopularity", BusinessPopularity,
      ResetBy([this] { return Counts(0); }), Saved("BusinessPopularity"));
    v("BusinessHolder.BusinessPopularityBooster", BusinessPopularityBooster,
      ResetBy([this] { return Counts(0); }), Saved("BusinessPopularityBooster"));
    v("BusinessHolder.BusinessDiscounts", BusinessDiscounts, ResetBy([this] { return Counts(0); }),
      Saved("BusinessDiscounts"));
    v("BusinessHolder.AdvertisementBudget", AdvertisementBudget,
      ResetBy([this] { return Amounts(); }), Saved("AdvertisementBudget"));
    v("BusinessHolder.BusinessIsShutdown", BusinessIsShutdown,
      ResetBy([this] { return Flags(false); }), Saved("BusinessIsShutdown"));
    v("BusinessHolder.UpdateTypeABusinessNow", UpdateTypeABusinessNow);
  }

  // The monthly simulation: weekly hours, popularity, growth, customers and results, each
  // step over all businesses in id order.
  void businessScriptPerMonth();
  // The hours a week of the businesses owned and open.
  void BusinessWeekTimeCalculation();
  // The capacity of business ID: its base, doubled by the staff upgrade, times its branches.
  void staffUpgrade(int ID);
  int GetBussinessWeekTime(int Id) const;

  int Count() const { return static_cast<int>(BusinessCost.size()); }
  bool Valid(int id) const { return id >= 0 && id < Count(); }
  bool Owned(int id) const { return Valid(id) && BusinessIsActive[At(id)]; }
  bool Closed(int id) const { return Valid(id) && BusinessIsShutdown[At(id)]; }
  // A restored save may carry arrays of another length (an older or a damaged file): each is
  // cut or padded to one entry per business, padding with a new life's values, and branch
  // counts are kept to 1..5.
  void Restored();

  float TotalEarning = 0.0f;
  float CurrentEarningPerMonth = 0.0f;
  int TotalBusinessWeekTime = 0;
  int CurrentBusinessViewID = 0;
  // Design data, one entry per business.
  std::vector<std::string> BussinessLogos;
  std::vector<float> BusinessCost;
  std::vector<int> BusinessIqReq;
  std::vector<std::string> BusinessNames;
  std::vector<int> DefaultStartCustomerAllowed;
  std::vector<float> ProfitPerCustomer;
  // The life's businesses.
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
  bool UpdateTypeABusinessNow = false;

  static std::size_t At(int id) { return static_cast<std::size_t>(id); }

 private:
  std::vector<bool> Flags(bool value) const {
    return std::vector<bool>(BusinessCost.size(), value);
  }
  std::vector<int> Counts(int value) const { return std::vector<int>(BusinessCost.size(), value); }
  std::vector<float> Amounts() const { return std::vector<float>(BusinessCost.size(), 0.0f); }
};

}  // namespace orv
