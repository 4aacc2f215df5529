#include <algorithm>

#include "batch/policies/Plays.h"
#include "batch/policies/Policies.h"
#include "business/BusinessRules.h"
#include "game/Managers.h"
#include "money/LoanRules.h"

namespace orv::batch {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Works part-time and reads for IQ until it can buy a business, then runs businesses:
// promotes them, buys management (which frees the week), staff and branches, studies business
// for the IQ the larger ones ask, borrows against the month's result to buy the next one.
class EntrepreneurPolicy final : public Policy {
 public:
  void Act(LifeContext& life) override {
    Managers& m = life.m;
    plays::SeeDoctorWhenIll(life);
    plays::KeepWell(life, kHappiness);
    plays::Read(life);
    const float reserve = plays::Reserve(m, kReserveMonths);
    BusinessDesk d = BusinessDeskOf(m);
    Promote(d);
    Upgrade(d, reserve);
    Expand(life, reserve);
    // Free hours go to a job, as many as the businesses leave.
    plays::Work(life, plays::HonestFields());
    if (AnyOwned(m.business)) {
      if (!plays::StudyCourse(life, "ba_business", reserve)) {
        plays::StudyCourse(life, "ma_business", reserve);
      }
    }
    plays::Home(life, plays::Reserve(m, 24));
  }

 private:
  static constexpr int kHappiness = 35;
  // A new business brings little for its first year: two years of the month's expense stay.
  static constexpr int kReserveMonths = 24;
  static constexpr float kDiscount = 50.0f;  // the slider's top: the strongest boost it gives

  static bool AnyOwned(const BusinessHolder& b) {
    for (int id = 0; id < b.Count(); ++id) {
      if (b.Owned(id)) return true;
    }
    return false;
  }

  // The cheapest business not owned whose IQ the player has; -1 when none.
  static int NextBusiness(const BusinessHolder& b, int smart) {
    int best = -1;
    for (int id = 0; id < b.Count(); ++id) {
      if (b.Owned(id) || b.BusinessIqReq[At(id)] > smart) continue;
      if (best < 0 || b.BusinessCost[At(id)] < b.BusinessCost[At(best)]) best = id;
    }
    return best;
  }

  static void Promote(BusinessDesk& d) {
    BusinessHolder& b = d.business;
    for (int id = 0; id < b.Count(); ++id) {
      if (!b.Owned(id)) continue;
      const Promotion p = PromotionOf(b, id, kDiscount, 0.0f);
      if (b.BusinessPopularityBooster[At(id)] < p.TotalBoost) ApplyPromotion(d, id, p);
    }
  }

  // Management first (it gives the week back), then staff, then branches; one a month.
  static void Upgrade(BusinessDesk& d, float reserve) {
    BusinessHolder& b = d.business;
    for (int id = 0; id < b.Count(); ++id) {
      if (!b.Owned(id)) continue;
      const std::size_t i = At(id);
      const UpgradeCosts c = UpgradeCostsOf(b.BusinessCost[i], b.BranchesCount[i], 0.0f);
      auto buy = [&](BusinessUpgrade kind, float cost) {
        if (cost <= 0.0f || d.balance - cost < reserve) return false;
        return PerformUpgrade(d, id, static_cast<int>(kind), cost).ok;
      };
      if (!b.BusinessPassiveMode[i]) {
        buy(BusinessUpgrade::Management, c.management);
        return;
      }
      if (!b.StaffUpgraded[i]) {
        if (buy(BusinessUpgrade::Staff, c.staff)) return;
        continue;
      }
      if (b.BranchesCount[i] < BusinessHolder::kMaxBranches &&
          buy(BusinessUpgrade::NewBranch, c.branch)) {
        return;
      }
    }
  }

  // Buys the next business, borrowing what is missing when the month's result allows.
  static void Expand(LifeContext& life, float reserve) {
    Managers& m = life.m;
    BusinessHolder& b = m.business;
    const int id = NextBusiness(b, m.player.Smart);
    if (id < 0) return;
    // The businesses owned are all managed before another takes the week.
    for (int own = 0; own < b.Count(); ++own) {
      if (b.Owned(own) && !b.BusinessPassiveMode[At(own)]) return;
    }
    const float price = b.BusinessCost[At(id)];
    if (m.finance.BankBalance - reserve < price) Borrow(m, price + reserve);
    if (m.finance.BankBalance - reserve < price) return;
    if (m.player.WeekTime < BusinessHolder::kActiveWeekHours && !m.jobs.ActiveJobs.empty()) {
      const std::vector<int> held = m.jobs.ActiveJobs;
      for (int job : held) plays::QuitJob(m, job);
      plays::NextFrame(life);
    }
    BusinessDesk d = BusinessDeskOf(m);
    BuyBusiness(d, id);
  }

  // The largest loan over the longest term the month's result carries, when it brings the
  // balance to `wanted`.
  static void Borrow(Managers& m, float wanted) {
    if (m.loans.HasLoan() || m.finance.TotalProfit <= 0.0f) return;
    LoanApplication a;
    OpenApplication(a, m.loans, m.finance.TotalProfit);
    if (m.finance.BankBalance + a.MaxLoanAmount < wanted) return;
    // The steppers, as the screen's buttons press them (a tenth of the amount a press).
    for (int press = 0; press < 20 && a.SelectedLoanAmount < a.MaxLoanAmount; ++press) {
      NextAmount(a, m.loans);
    }
    while (a.SelectedDuration < a.MaxDurationInMonth) NextDuration(a);
    Recompute(a, m.loans);
    LoanDesk d = LoanDeskOf(m);
    ApplyForLoan(d, a);
  }
};

}  // namespace

std::unique_ptr<Policy> MakeEntrepreneurPolicy() { return std::make_unique<EntrepreneurPolicy>(); }

}  // namespace orv::batch
