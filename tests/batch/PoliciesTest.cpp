/*
 * Plays whole lives under the named policies and checks what they bring about, that the books stay
 * in step with the jobs held, and that a seed fixes the life. PolicyLife drives the game: Days()
 * runs to the next month, Act() gives the policy its turn, and UntilAge() repeats both until the
 * age is reached or the life ends. The checks then read the managers' state directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>

#include "batch/PolicyLife.h"
#include "career/Catalogue.h"

namespace orv::testing {
namespace {

// Looks at experience gained and not at the jobs now held, so a job since left still counts.
// Experiance is indexed by JobID.
bool HeldAJobOf(Managers& m, int field) {
  for (const Job& job : m.jobs.JobList) {
    if (job.Category2 == field && m.jobs.Experiance[static_cast<std::size_t>(job.JobID)] > 0)
      return true;
  }
  return false;
}

// A rented home can count as having one, so renting has to be ruled out separately.
bool OwnsHome(Managers& m) { return m.property.HasHome() && !m.property.itsRented; }

bool ManagedBusiness(Managers& m) {
  for (int id = 0; id < m.business.Count(); ++id) {
    if (m.business.Owned(id) && m.business.BusinessPassiveMode[static_cast<std::size_t>(id)])
      return true;
  }
  return false;
}

struct Outcome {
  const char* policy;
  int age;  // played until this age
  // UntilAge() stops early when the life ends, so false here means dead before that age, with
  // holds judged on the state the life ended in.
  bool alive;
  const char* what;
  std::function<bool(Managers&)> holds;
};

// What each policy has achieved a few decades in, over a few lives of men and women.
TEST(Policies, EachReachesWhatItPlaysFor) {
  const Outcome outcomes[] = {
      {"idle", 30, false, "never worked and owns nothing",
       [](Managers& m) { return m.jobs.ActiveJobs.empty() && !OwnsHome(m); }},
      {"diligent", 32, true, "works, studied and owns a home",
       [](Managers& m) {
         return !m.jobs.ActiveJobs.empty() && m.education.AnyGraduated() && OwnsHome(m);
       }},
      {"social", 35, true, "is married with a child and has friends",
       [](Managers& m) {
         const auto& r = m.characters;
         const bool friends = std::any_of(r.relationType.begin(), r.relationType.end(),
                                          [](RelationType t) { return t == RelationType::Friend; });
         return r.PlayerIsMarried && r.ChildCount >= 1 && friends;
       }},
      {"entrepreneur", 40, true, "runs a managed business",
       [](Managers& m) { return ManagedBusiness(m); }},
      {"criminal", 40, true, "worked crime jobs and is free, the calendar running",
       [](Managers& m) { return HeldAJobOf(m, 7) && !m.timeCode.isPaused; }},
  };
  for (const Outcome& o : outcomes) {
    for (std::uint32_t seed = 1; seed <= 3; ++seed) {
      SCOPED_TRACE(std::string(o.policy) + " seed " + std::to_string(seed));
      // Seeds 1 and 3 give avatar 1, a man; seed 2 gives avatar 0, a woman.
      PolicyLife life(o.policy, seed, static_cast<int>(seed % 2));
      life.UntilAge(o.age);
      EXPECT_EQ(!life.Ended(), o.alive) << "age " << life.Age();
      EXPECT_TRUE(o.holds(life.m())) << o.what;
    }
  }
}

// Leaving a job and taking the next in one turn: the ledger and the week schedule follow
// the jobs held, month after month.
TEST(Policies, LedgerFollowsTheJobsAPolicyChanges) {
  PolicyLife life("diligent", 2);
  int switches = 0;
  std::vector<int> before = life.m().jobs.ActiveJobs;
  while (!life.Ended() && life.Age() < 30) {
    // Days() and Act() are called apart, where Month() would join them, so that the ledger is read
    // after a month of frames and before the policy can change jobs again.
    life.Days();
    Managers& m = life.m();
    if (m.jobs.ActiveJobs != before) ++switches;
    before = m.jobs.ActiveJobs;
    float salaries = 0.0f;
    for (int id : m.jobs.ActiveJobs) salaries += m.jobs.JobAt(id).Salary;
    const float booked =
        std::accumulate(m.finance.listOfJobIncome.begin(), m.finance.listOfJobIncome.end(), 0.0f);
    ASSERT_EQ(booked, salaries) << "month " << life.month;
    ASSERT_EQ(m.player.WeekTime, m.week.FreeHours()) << "month " << life.month;
    life.Act();
  }
  // With few or no job changes the monthly checks above would prove little.
  EXPECT_GE(switches, 3);
}

// A life is the same whenever it is played with the same seed: the policy's choices come
// from its own seeded source.
TEST(Policies, SameSeedSameLife) {
  for (const char* policy : {"social", "criminal"}) {
    SCOPED_TRACE(policy);
    PolicyLife a(policy, 7), b(policy, 7);
    a.UntilAge(30);
    b.UntilAge(30);
    // Floats are compared exactly: two runs of one seed have to take the same steps in the same
    // order.
    EXPECT_EQ(a.m().finance.BankBalance, b.m().finance.BankBalance);
    EXPECT_EQ(a.m().jobs.Experiance, b.m().jobs.Experiance);
    EXPECT_EQ(a.m().characters.Strength, b.m().characters.Strength);
    EXPECT_EQ(a.m().crime.JailedTime, b.m().crime.JailedTime);
  }
}

TEST(Policies, EveryNameMakesItsPolicy) {
  for (const std::string& name : batch::PolicyNames()) EXPECT_NE(batch::MakePolicy(name), nullptr);
  // An unknown name gives null and no default policy; PolicyLife aborts on it.
  EXPECT_EQ(batch::MakePolicy("reckless"), nullptr);
}

}  // namespace
}  // namespace orv::testing
