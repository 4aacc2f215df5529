#include <algorithm>

#include "batch/policies/Plays.h"
#include "batch/policies/Policies.h"
#include "business/BusinessRules.h"
#include "game/Managers.h"
#include "money/LoanRules.h"

namespace orv::batch {

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// Works and saves as the diligent policy does (reading for IQ beside it) until it can buy a
// business together with its management, which gives most of the week back; then runs its
// businesses: promotes them, buys staff and branches, studies business for the IQ the larger
// ones ask, and borrows against the month's result to buy the next one.
class EntrepreneurPolicy final : public Policy {
 public:
  void Act(LifeContext& life) override {
    Managers& m = life.m;
    if (fields_.empty()) fields_ = plays::DrawHonestFields(life.rng);
    plays::SeeDoctorWhenIll(life);
    plays::KeepWell(life, kHappiness);
    plays::Read(life);
    const float reserve = plays::Reserve(m, kReserveMonths);
    BusinessDesk d = BusinessDeskOf(m);
    Promote(d);
    Upgrade(d, reserve);
    Expand(life, reserve);
    plays::Work(life, fields_);
    const int next = NextBusiness(m.business, kMaxIQ);
    if (next >= 0 && m.business.BusinessIqReq[At(next)] > m.player.Smart) {
      if (!plays::StudyCourse(life, "ba_business", reserve)) {
        plays::StudyCourse(life, "ma_business", reserve);
      }
    } else {
      plays::Study(life, {fields_.front()}, reserve);
    }
    plays::Home(life, plays::Reserve(m, 12));
  }

 private:
  static constexpr int kHappiness = 35;
  static constexpr int kReserveMonths = 6;
  static constexpr int kMaxIQ = 1000;
  static constexpr float kDiscount = 50.0f;  // the slider's top: the strongest boost it gives

  std::vector<int> fields_;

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

  // Buys the next business with its management at once, borrowing what is missing when the
  // month's result allows. Not while a course or an unmanaged business holds the week.
  static void Expand(LifeContext& life, float reserve) {
    Managers& m = life.m;
    BusinessHolder& b = m.business;
    const int id = NextBusiness(b, m.player.Smart);
    if (id < 0 || !m.education.ActiveCourse.empty()) return;
    for (int own = 0; own < b.Count(); ++own) {
      if (b.Owned(own) && !b.BusinessPassiveMode[At(own)]) return;
    }
    const float price = b.BusinessCost[At(id)];
    const float management = UpgradeCostsOf(price, 1, 0.0f).management;
    const float wanted = price + management + reserve;
    if (m.finance.BankBalance < wanted) Borrow(m, wanted);
    if (m.finance.BankBalance < wanted) return;
    int jobHours = 0;
    for (int job : m.jobs.ActiveJobs) jobHours += m.jobs.JobAt(job).GetWeekCost();
    if (m.week.FreeHours() + jobHours < BusinessHolder::kActiveWeekHours) return;
    if (m.player.WeekTime < BusinessHolder::kActiveWeekHours && !m.jobs.ActiveJobs.empty()) {
      const std::vector<int> held = m.jobs.ActiveJobs;
      for (int job : held) plays::QuitJob(m, job);
      plays::NextFrame(life);
    }
    BusinessDesk d = BusinessDeskOf(m);
    if (!BuyBusiness(d, id).ok) return;
    PerformUpgrade(d, id, static_cast<int>(BusinessUpgrade::Management), management);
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
