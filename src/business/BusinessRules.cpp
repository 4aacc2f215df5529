/*
 * Decides whether a business may be bought, upgraded, promoted, opened or shut, and applies the
 * change to the BusinessHolder behind a BusinessDesk. Each action tests its conditions before it
 * pays or sets anything, and reports through a Verdict. Actions that can change weekly hours read
 * TotalBusinessWeekTime first and hand that old figure to FollowHours once the holder has a new
 * total. UpgradeCostsOf and PromotionOf only calculate, so a screen can show figures before
 * anything is committed.
 */
#include "business/BusinessRules.h"

#include <cmath>

#include "game/Managers.h"

namespace orv {

namespace {
const char* const kNoFunds = "Insufficient Funds";
const char* const kNoTime = "Insufficient Time";

// Each new branch costs a larger share of the price than the one before.
bool BranchFactor(int branches, float& factor) {
  // The table has five entries, so kMaxBranches must not exceed 5 or the index below runs past its
  // end. Counts of 0 and 1 share the first factor; 4 branches use index 3, which is 1.8.
  static const float kFactors[] = {3.0f, 2.6f, 2.2f, 1.8f, 1.4f};
  if (branches > BusinessHolder::kMaxBranches) return false;
  factor = kFactors[branches <= 1 ? 0 : branches - 1];
  return true;
}

// The week's free hours follow a change of the businesses' hours at once, as any other
// booking's do: a second booking before the next frame sees what this one took.
void FollowHours(BusinessDesk& d, int hoursBefore) {
  // Works in both directions: a total going from 100 to 60 gives -40, so weekTime gains 40 hours.
  d.weekTime -= d.business.TotalBusinessWeekTime - hoursBefore;
}
}  // namespace

BusinessDesk BusinessDeskOf(Managers& m) {
  return BusinessDesk{m.business, m.player.WeekTime, m.player.Smart, m.finance.BankBalance,
                      [&m](float amount) { m.finance.DeductThisAmount(amount); }};
}

Verdict BuyBusiness(BusinessDesk& d, int id) {
  BusinessHolder& b = d.business;
  if (!b.Valid(id) || b.Owned(id)) return Verdict::No();
  const std::size_t i = BusinessHolder::At(id);
  if (b.BusinessCost[i] > d.balance) return Verdict::No(kNoFunds);
  if (d.weekTime < BusinessHolder::kActiveWeekHours) return Verdict::No(kNoTime);
  if (d.smart < b.BusinessIqReq[i]) return Verdict::No("Low IQ");
  // Read before the purchase, since FollowHours needs the total as it stood without this business.
  const int hoursBefore = b.TotalBusinessWeekTime;
  d.pay(b.BusinessCost[i]);
  b.BusinessIsActive[i] = true;
  b.businessScriptPerMonth();
  FollowHours(d, hoursBefore);
  return Verdict::Yes();
}

UpgradeCosts UpgradeCostsOf(float price, int branches, float branchBefore) {
  UpgradeCosts c;
  c.staff = price / 1.6f;
  c.management = price / 1.8f;
  float factor = 0.0f;
  // A price of 100000 with 2 branches gives 100000 / 2.6 = 38461.54, cut to 38461; the staff price
  // would be 62500.
  c.branch = BranchFactor(branches, factor) ? std::trunc(price / factor) : branchBefore;
  return c;
}

Verdict PerformUpgrade(BusinessDesk& d, int id, int purchaseID, float cost) {
  BusinessHolder& b = d.business;
  if (!b.Owned(id) || cost > d.balance) return Verdict::No();
  const std::size_t i = BusinessHolder::At(id);
  const int hoursBefore = b.TotalBusinessWeekTime;
  switch (static_cast<BusinessUpgrade>(purchaseID)) {
    case BusinessUpgrade::Staff:
      if (b.StaffUpgraded[i]) return Verdict::No();
      d.pay(cost);
      b.StaffUpgraded[i] = true;
      break;
    case BusinessUpgrade::Management:
      if (b.BusinessPassiveMode[i]) return Verdict::No();
      d.pay(cost);
      b.BusinessPassiveMode[i] = true;
      // Only this upgrade recomputes the hours; for the other two FollowHours subtracts zero.
      b.BusinessWeekTimeCalculation();
      break;
    case BusinessUpgrade::NewBranch:
      if (b.BranchesCount[i] >= BusinessHolder::kMaxBranches) return Verdict::No();
      d.pay(cost);
      b.BranchesCount[i] += 1;
      break;
    default:
      return Verdict::No();
  }
  // The capacity and the week's hours follow at once, so a month simulated or a booking made
  // before any screen redraws counts them.
  FollowHours(d, hoursBefore);
  b.staffUpgrade(id);
  b.UpdateTypeABusinessNow = true;
  return Verdict::Yes();
}

Promotion PromotionOf(const BusinessHolder& b, int id, float d, float a) {
  Promotion p;
  if (!b.Valid(id)) return p;
  const std::size_t i = BusinessHolder::At(id);
  // Both casts and both divisions by 4 drop the fraction: d = 30 and a = 50 give boosts of 7 and
  // 12, 19 in total.
  p.LocalDiscount = static_cast<int>(d);
  p.PopularityDiscount = p.LocalDiscount / 4;
  p.PopularityAdvertise = static_cast<int>(a) / 4;
  p.TotalBoost = p.PopularityDiscount + p.PopularityAdvertise;
  // With a profit of 10 per customer, 200 starting customers and a = 50, the bracket is 3000 and
  // the cost 1500.
  p.CostOfAdvertise =
      a *
      (b.ProfitPerCustomer[i] * static_cast<float>(b.DefaultStartCustomerAllowed[i]) * 2.0f *
       75.0f / 100.0f) /
      100.0f;
  return p;
}

Verdict ApplyPromotion(BusinessDesk& d, int id, const Promotion& p) {
  BusinessHolder& b = d.business;
  if (!b.Valid(id)) return Verdict::No();
  if (p.CostOfAdvertise > d.balance) return Verdict::No(kNoFunds);
  const std::size_t i = BusinessHolder::At(id);
  // These replace the earlier promotion rather than add to it.
  b.BusinessPopularityBooster[i] = p.TotalBoost;
  b.BusinessDiscounts[i] = p.LocalDiscount;
  b.AdvertisementBudget[i] = p.CostOfAdvertise;
  b.UpdateTypeABusinessNow = true;
  return Verdict::Yes();
}

Verdict OpenShutBusiness(BusinessDesk& d, int id) {
  BusinessHolder& b = d.business;
  if (!b.Owned(id)) return Verdict::No();
  const std::size_t i = BusinessHolder::At(id);
  const int hoursBefore = b.TotalBusinessWeekTime;
  Verdict v = Verdict::Yes();
  // Closing needs no hours; reopening does, and exactly enough is accepted.
  if (!b.BusinessIsShutdown[i]) {
    b.BusinessIsShutdown[i] = true;
  } else if (d.weekTime >= b.GetBussinessWeekTime(id)) {
    b.BusinessIsShutdown[i] = false;
  } else {
    v = Verdict::No(kNoTime);
  }
  b.BusinessWeekTimeCalculation();
  FollowHours(d, hoursBefore);
  return v;
}

}  // namespace orv
