#include "batch/policies/Plays.h"

#include <algorithm>
#include <string_view>

#include "assets/PropertyRules.h"
#include "career/CareerRules.h"
#include "career/ProcessButton.h"
#include "engine/random/Random.h"
#include "game/Game.h"
#include "player/Hospital.h"
#include "player/SelfCareRules.h"
#include "player/SelfCareScreens.h"

namespace orv::batch::plays {

float MonthlyExpense(const Managers& m) { return std::max(m.finance.totalExpense, 0.0f); }

namespace {

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// The fitness the age asks for from the next birthday on, so a plan is ready before it.
int FitnessAskedAt(int age) {
  if (age <= 29) return 30;
  if (age <= 49) return 45;
  return 60;
}

// A stat drifts two points round its target: the target keeps this much above the floor.
constexpr int kDriftMargin = 4;
// A plan the month's income does not carry is kept only while the balance pays it this long.
constexpr float kRunwayMonths = 36.0f;

int PlanIndex(const CarePlan* plans, int n, float cost) {
  for (int i = 0; i < n; ++i) {
    if (static_cast<float>(plans[i].cost) == cost) return i;
  }
  return -1;
}

// A job of the first field counts as paying this much more than one of another.
constexpr float kFieldPreference = 100000.0f;

// A job of the first field is preferred while the life can live on it: its salary covers
// the month, or the balance covers two years of what it lacks.
float Score(const Managers& m, const Job& job, const std::vector<int>& fields) {
  if (fields.empty() || job.Category2 != fields.front()) return job.Salary;
  const float lacking = MonthlyExpense(m) - job.Salary;
  const bool livable = lacking <= 0.0f || m.finance.BankBalance >= 24.0f * lacking;
  return job.Salary + (livable ? kFieldPreference : 0.0f);
}

// While the month's income does not carry the expense and the balance is short of this many
// months of it, the plans that can wait are stopped.
constexpr float kLeanMonths = 12.0f;
bool Lean(const Managers& m) {
  const float expense = MonthlyExpense(m);
  return m.finance.totalIncome < expense && m.finance.BankBalance < kLeanMonths * expense;
}

int CourseByKey(const Managers& m, std::string_view key) {
  const auto& courses = m.data.catalogue.courses;
  for (std::size_t i = 0; i < courses.size(); ++i) {
    if (courses[i].key == key) return static_cast<int>(i);
  }
  return -1;
}

bool Graduated(const Managers& m, int course) {
  return course >= 0 && At(course) < m.education.itsGraduated.size() &&
         m.education.itsGraduated[At(course)];
}

// Enrols in `course`, or in its prerequisite while that is not done. True when it enrolled.
bool EnrolToward(Managers& m, int course, float reserve) {
  if (course < 0 || Graduated(m, course)) return false;
  const Education& c = m.education.CourseAt(course);
  if (c.RequirementEducation >= 0 && !Graduated(m, c.RequirementEducation)) {
    return EnrolToward(m, c.RequirementEducation, reserve);
  }
  if (m.education.InProgress(course)) return false;
  if (m.finance.BankBalance - static_cast<float>(c.CostPrice) < reserve) return false;
  CareerDesk desk = DeskOf(m);
  return Enrol(desk, course).ok;
}

// Whether leaving the held job `held` for `better` would strand a higher rung of the first
// field that asks for months in `held` (and takes no other way the life already has).
bool RungNeeds(const Managers& m, int held, int better, const std::vector<int>& fields) {
  if (fields.empty()) return false;
  const JobHolder& jobs = m.jobs;
  auto months = [&](int id) { return jobs.Experiance[At(id)]; };
  const float floor = jobs.JobAt(better).Salary;
  for (const Job& rung : jobs.JobList) {
    if (rung.Category2 != fields.front() || rung.Salary <= floor) continue;
    const bool first = rung.RequirementJob == held && months(held) < rung.PreExperiance;
    const bool second = rung.RequirementJob2 == held && months(held) < rung.PreExperiance2;
    if (!first && !second) continue;
    const int other = first ? rung.RequirementJob2 : rung.RequirementJob;
    const int otherMonths = first ? rung.PreExperiance2 : rung.PreExperiance;
    if (other == better || (other >= 0 && months(other) >= otherMonths)) continue;
    return true;
  }
  return false;
}

}  // namespace

const std::vector<int>& HonestFields() {
  static const std::vector<int> fields = {0, 1, 2, 3, 4, 5, 6};
  return fields;
}

std::vector<int> DrawHonestFields(Random& rng) {
  const auto& honest = HonestFields();
  std::vector<int> fields = {honest[At(rng.Int(0, static_cast<int>(honest.size())))]};
  for (int f : honest) {
    if (f != fields.front()) fields.push_back(f);
  }
  return fields;
}

float Reserve(const Managers& m, int months) {
  return MonthlyExpense(m) * static_cast<float>(months);
}

void KeepWell(LifeContext& life, int happiness, int fitness) {
  Managers& m = life.m;
  if (!m.food || !m.gym) return;
  const ActionManager& a = m.actions;
  const Player& p = m.player;
  const int fitNeed =
      std::max({FitnessAskedAt(p.age + 1), p.MinimumFitnesByAge, fitness}) + kDriftMargin;
  const int friends = std::max(p.HappinessFromFriends, 0);
  const int freeHours = p.WeekTime + a.gymHour;
  constexpr int kFoods = static_cast<int>(std::size(kFoodPlans));
  constexpr int kGyms = static_cast<int>(std::size(kGymPlans));
  const int food = PlanIndex(kFoodPlans, kFoods, a.FoodCost);
  const int gym = a.gymCost > 0.0f ? PlanIndex(kGymPlans, kGyms, a.gymCost) : -1;

  struct Pair {
    int food, gym, fit, happy, hours, cost;
  };
  auto pair = [&](int f, int g) {
    const CarePlan* gp = g >= 0 ? &kGymPlans[g] : nullptr;
    return Pair{f,
                g,
                kFoodPlans[f].boost + (gp ? gp->boost : 0),
                kFoodPlans[f].happiness + friends,
                gp ? gp->hours : 0,
                kFoodPlans[f].cost + (gp ? gp->cost : 0)};
  };
  auto good = [&](const Pair& x, int fit, int happy) {
    return x.fit >= fit && x.happy >= happy && x.hours <= freeHours;
  };
  // What the balance carries: a few months of the pair, or the month's income covers it.
  const float income = m.finance.totalIncome;
  const float others = MonthlyExpense(m) - a.FoodCost - a.gymCost;
  auto affordable = [&](const Pair& x) {
    const float cost = static_cast<float>(x.cost);
    return income - others >= cost || m.finance.BankBalance >= kRunwayMonths * cost;
  };
  if (food >= 0) {
    const Pair now = pair(food, gym);
    if (good(now, fitNeed, happiness) && affordable(now)) return;
  }
  // The cheapest pair that keeps the life well, else the cheapest that keeps it alive
  // (no obesity, no depression).
  const Pair* chosen = nullptr;
  std::vector<Pair> pairs;
  for (int f = 0; f < kFoods; ++f) {
    for (int g = -1; g < kGyms; ++g) pairs.push_back(pair(f, g));
  }
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const Pair& x, const Pair& y) { return x.cost < y.cost; });
  for (const Pair& x : pairs) {
    if (good(x, fitNeed, happiness) && affordable(x)) {
      chosen = &x;
      break;
    }
  }
  if (!chosen) {
    for (const Pair& x : pairs) {
      if (good(x, 22 + kDriftMargin, 25 + kDriftMargin)) {
        chosen = &x;
        break;
      }
    }
  }
  if (!chosen) return;
  if (chosen->food != food) m.food->FoodPlan(kFoodPlans[chosen->food]);
  if (chosen->gym != gym) {
    if (chosen->gym < 0) {
      m.gym->StopGym();
    } else {
      m.gym->Plan(kGymPlans[chosen->gym]);
    }
  }
}

void SeeDoctorWhenIll(LifeContext& life) {
  Managers& m = life.m;
  if (!m.hospital) return;
  // The first press diagnoses, the second pays for the treatment.
  for (int press = 0; press < 2 && m.player.IsIll(); ++press) m.hospital->CheckUpDoctor();
}

namespace {
// A plan that can wait (the library's, the salon's): taken when the balance holds six months
// of what its screen asks, stopped while money runs short.
template <class S>
void KeepOptionalPlan(Managers& m, S* screen, float running, void (S::*stop)(),
                      const CarePlan& plan) {
  if (!screen) return;
  if (running > 0.0f) {
    if (Lean(m)) (screen->*stop)();
    return;
  }
  if (Lean(m) || m.finance.BankBalance < 6.0f * static_cast<float>(plan.costAsked)) return;
  screen->Plan(plan);
}
}  // namespace

void Read(LifeContext& life) {
  Managers& m = life.m;
  KeepOptionalPlan(m, m.library, m.actions.LibraryCost, &Library::StopLibrary, kLibraryPlans[1]);
}

void Groom(LifeContext& life) {
  Managers& m = life.m;
  KeepOptionalPlan(m, m.salon, m.actions.SalonCost, &Salon::StopSalon, kSalonPlans[1]);
}

float BestHeldSalary(const Managers& m) {
  float best = 0.0f;
  for (int id : m.jobs.ActiveJobs) best = std::max(best, m.jobs.JobAt(id).Salary);
  return best;
}

void NextFrame(LifeContext& life) { life.game.Frame(0.0); }

bool QuitJob(Managers& m, int jobId) {
  if (!m.week.ProcessHolder) return false;
  for (ui::Widget* row : m.week.ProcessHolder->Children()) {
    auto* p = dynamic_cast<ProcessButton*>(row->GetBehaviour());
    if (!p || !p->ItsJob || p->TaskID != jobId) continue;
    p->OnClickQuit();
    return true;
  }
  return false;
}

void Work(LifeContext& life, const std::vector<int>& fields, int maxHours) {
  Managers& m = life.m;
  JobHolder& jobs = m.jobs;
  float held = 0.0f;
  for (int id : jobs.ActiveJobs) held = std::max(held, Score(m, jobs.JobAt(id), fields));
  const CareerDesk desk = DeskOf(m);
  int best = -1;
  float bestScore = held;
  for (int field : fields) {
    for (int id : jobs.currentAvailableJobs.ListOf(field)) {
      const Job& job = jobs.JobAt(id);
      if (job.Salary <= 0.0f || job.GetWeekCost() > maxHours) continue;
      const float score = Score(m, job, fields);
      if (score <= bestScore) continue;
      if (!JobRequirementCheck(desk, id).ok || !CriminalRecordCheck(desk, id).ok) continue;
      best = id;
      bestScore = score;
    }
  }
  if (best < 0) return;
  for (int id : jobs.ActiveJobs) {
    if (RungNeeds(m, id, best, fields)) return;
  }
  int heldHours = 0;
  for (int id : jobs.ActiveJobs) heldHours += jobs.JobAt(id).GetWeekCost();
  if (m.week.FreeHours() + heldHours < jobs.JobAt(best).GetWeekCost()) return;
  // One job at a time: the better one replaces what is held.
  if (!jobs.ActiveJobs.empty()) {
    const std::vector<int> before = jobs.ActiveJobs;
    for (int id : before) QuitJob(m, id);
    NextFrame(life);
  }
  CareerDesk take = DeskOf(m);
  TakeJob(take, best);
}

void Study(LifeContext& life, const std::vector<int>& fields, float reserve) {
  Managers& m = life.m;
  if (!m.education.ActiveCourse.empty() || fields.empty()) return;
  const float held = BestHeldSalary(m);
  // The lowest rung above the job held whose course (or licence) is still missing.
  const Job* next = nullptr;
  for (const Job& job : m.jobs.JobList) {
    if (job.Category2 != fields.front() || job.Salary <= held) continue;
    const bool course = job.RequirementEducation >= 0 && !Graduated(m, job.RequirementEducation);
    const bool licence = job.DrivingLicenceRequired && !m.player.drivingLicense;
    if (!course && !licence) continue;
    if (!next || job.Salary < next->Salary) next = &job;
  }
  if (!next) return;
  if (next->RequirementEducation >= 0 && EnrolToward(m, next->RequirementEducation, reserve)) {
    return;
  }
  if (next->DrivingLicenceRequired && !m.player.drivingLicense) {
    EnrolToward(m, m.data.catalogue.DrivingCourse, reserve);
  }
}

bool StudyCourse(LifeContext& life, const char* key, float reserve) {
  Managers& m = life.m;
  const int course = CourseByKey(m, key);
  if (course < 0 || Graduated(m, course)) return false;
  if (m.education.ActiveCourse.empty()) EnrolToward(m, course, reserve);
  return true;
}

void Home(LifeContext& life, float reserve) {
  Managers& m = life.m;
  PropertyHolder& h = m.property;
  PropertyDesk desk = PropertyDeskOf(m);
  const auto& homes = h.properties;
  if (homes.empty()) return;
  const int rooms = m.characters.ChildCount + 1;
  auto cheapest = [&](bool byRent) {
    int best = -1;
    for (std::size_t i = 0; i < homes.size(); ++i) {
      if (homes[i].NumberOfRooms < rooms) continue;
      const float price = byRent ? homes[i].Rent : homes[i].PropertyCost;
      const float bestPrice =
          best < 0 ? 0.0f : (byRent ? homes[At(best)].Rent : homes[At(best)].PropertyCost);
      if (best < 0 || price < bestPrice) best = static_cast<int>(i);
    }
    return best;
  };
  const Property* home = h.Home();
  const bool owned = home && !h.itsRented;
  if (owned && home->NumberOfRooms >= rooms) return;
  const int buy = cheapest(false);
  if (buy >= 0) {
    const float budget = m.finance.BankBalance - reserve + (owned ? PropertyAgeValue(h) : 0.0f);
    if (homes[At(buy)].PropertyCost <= budget) {
      if (owned) SaleHouse(desk, h.myProperty);
      BuyCode(desk, buy);
      return;
    }
  }
  if (owned) return;
  // Renting: a home with the rooms wanted, or any roof at all.
  const int rent = cheapest(true);
  if (rent >= 0 && (!home || home->NumberOfRooms < rooms)) {
    if (RentCode(desk, rent).ok) return;
  }
  if (!h.HasHome()) {
    int any = 0;
    for (std::size_t i = 1; i < homes.size(); ++i) {
      if (homes[i].Rent < homes[At(any)].Rent) any = static_cast<int>(i);
    }
    RentCode(desk, any);
  }
}

}  // namespace orv::batch::plays
