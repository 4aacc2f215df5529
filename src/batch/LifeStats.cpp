#include "batch/LifeStats.h"

#include <algorithm>
#include <utility>

#include "game/Managers.h"

namespace orv::batch {

namespace {

constexpr int kStartAge = 18;

Snapshot SnapshotOf(const Managers& m) { return {m.finance.BankBalance, NetWorth(m)}; }

bool OwnsHome(const Managers& m) { return m.property.HasHome() && !m.property.itsRented; }

// Friends in the contact list now.
int FriendsNow(const Managers& m) {
  const CharacterHolder& c = m.characters;
  int n = 0;
  for (std::size_t i = 0; i < c.relationType.size(); ++i) {
    const bool gone = i < c.OutOfContacts.size() && c.OutOfContacts[i];
    if (!gone && c.relationType[i] == RelationType::Friend) ++n;
  }
  return n;
}

}  // namespace

double NetWorth(const Managers& m) {
  double worth = m.finance.BankBalance;
  if (OwnsHome(m)) worth += m.property.Home()->PropertyCost;
  for (int id : m.vehicles.MyVehicleList) {
    if (m.vehicles.Known(id)) worth += m.vehicles.VehicleAt(id).CostPrice;
  }
  for (int id = 0; id < m.business.Count(); ++id) {
    if (m.business.Owned(id)) worth += m.business.BusinessCost[BusinessHolder::At(id)];
  }
  return worth - std::max(0.0f, m.loans.LeftOverDebt);
}

void LifeStats::Begin(const Managers& m) {
  lastAge_ = kStartAge;
  r_.balanceByAge.assign(1, m.finance.BankBalance);
  // What the life starts with was not earned in it.
  lifeCoins_ = m.player.LifeCoins;
  childCount_ = m.characters.ChildCount;
  married_ = m.characters.PlayerIsMarried;
  See(m);
}

void LifeStats::Month(const Managers& m) {
  if (m.jobs.ActiveJobs.empty()) ++r_.monthsUnemployed;
  if (m.player.IsHomeLess) ++r_.monthsHomeless;
  // A month whose payment the balance could not cover leaves the debt where it was.
  const LoanManager& loan = m.loans;
  if (lastDebt_ > 0.0f && loan.LeftOverDebt == lastDebt_ && loan.MonthLeft == lastMonthsLeft_ &&
      !loanMissed_) {
    loanMissed_ = true;
    ++r_.loansDefaulted;
  }
  See(m);
  Ages(m);
}

void LifeStats::End(const Managers& m, std::string cause) {
  See(m);
  Ages(m);
  r_.ageAtEnd = m.player.age;
  r_.cause = std::move(cause);
  r_.atEnd = SnapshotOf(m);
}

void LifeStats::See(const Managers& m) {
  // Loans: a debt that appears or grows is a new loan.
  const LoanManager& loan = m.loans;
  if (loan.LeftOverDebt > 0.0f && loan.LeftOverDebt > lastDebt_) {
    ++r_.loansTaken;
    loanMissed_ = false;
  }
  lastDebt_ = loan.LeftOverDebt;
  lastMonthsLeft_ = loan.MonthLeft;

  // Homes, vehicles and businesses: each one bought counts once.
  if (OwnsHome(m)) {
    if (ownedHome_ != m.property.myProperty) ++r_.homesOwned;
    ownedHome_ = m.property.myProperty;
  } else {
    ownedHome_ = -1;
  }
  for (int id : m.vehicles.MyVehicleList) {
    if (std::find(vehicles_.begin(), vehicles_.end(), id) == vehicles_.end()) ++r_.vehiclesOwned;
  }
  vehicles_ = m.vehicles.MyVehicleList;
  businesses_.resize(static_cast<std::size_t>(m.business.Count()), false);
  for (int id = 0; id < m.business.Count(); ++id) {
    const bool owned = m.business.Owned(id);
    if (owned && !businesses_[BusinessHolder::At(id)]) ++r_.businesses;
    businesses_[BusinessHolder::At(id)] = owned;
  }

  // The best job held so far.
  for (int id : m.jobs.ActiveJobs) {
    const Job& job = m.jobs.JobAt(id);
    if (job.Salary > r_.bestSalary) {
      r_.bestSalary = job.Salary;
      r_.bestJob = job.JobTitle;
    }
  }
  int degrees = 0;
  for (bool graduated : m.education.itsGraduated) degrees += graduated ? 1 : 0;
  r_.degrees = std::max(r_.degrees, degrees);

  // Family: friends at most at once; each wedding, each marriage ended, each child.
  const CharacterHolder& c = m.characters;
  r_.friends = std::max(r_.friends, FriendsNow(m));
  if (c.PlayerIsMarried && !married_) ++r_.marriages;
  if (!c.PlayerIsMarried && married_) ++r_.divorces;
  married_ = c.PlayerIsMarried;
  if (c.ChildCount > childCount_) r_.children += c.ChildCount - childCount_;
  childCount_ = c.ChildCount;

  r_.yearsInJail = std::max(r_.yearsInJail, m.crime.JailedTime);
  if (m.player.LifeCoins > lifeCoins_) r_.lifeCoins += m.player.LifeCoins - lifeCoins_;
  lifeCoins_ = m.player.LifeCoins;
}

void LifeStats::Ages(const Managers& m) {
  // Each birthday passed since the last reading (a term in jail may pass several at once).
  const int age = m.player.age;
  if (age <= lastAge_) return;
  lastAge_ = age;
  const double balance = m.finance.BankBalance;
  while (static_cast<int>(r_.balanceByAge.size()) <= age - kStartAge) {
    r_.balanceByAge.push_back(balance);
  }
  const Snapshot now = SnapshotOf(m);
  if (age >= 25 && !r_.at25) r_.at25 = now;
  if (age >= 40 && !r_.at40) r_.at40 = now;
  if (age >= 60 && !r_.at60) r_.at60 = now;
}

}  // namespace orv::batch
