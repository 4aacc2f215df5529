// The career rules on a desk of plain values: no game, no screen, no dialog.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CareerGame.h"
#include "career/CareerRules.h"

namespace orv {
namespace {

using testing::MakeCourse;
using testing::MakeJob;

// Calls the career rules directly on a CareerDesk whose values live in a Life, then reads the
// outcome back from that Life. Each rule returns a Verdict with an answer and an optional text, so
// a refusal can be told apart from a silent refusal. The desk writes through to the Life it was
// made from, which is how a test sees jobs, hours, the licence and payments change. The last two
// tests run a headless CareerGame instead, to check that a graduation in the running game agrees
// with the same rules. The enum values double as indexes into the job list.
enum JobIds { kIntern = 0, kManager, kDriver };
// Course ids are positions in the list built by Courses(), so the two must keep the same order.
enum CourseIds { kWorkshop = 0, kDegree, kDriving };

// Compared as a whole with the verdict's text, so the line breaks count too.
const std::string kRecord =
    "Criminal Record Found!\nDon't get caught again in any criminal activity.\nLet some years "
    "pass, so employers can trust you.\nMeanwhile, you can apply for lower-salary jobs.";

std::vector<Job> Jobs() {
  std::vector<Job> j = {MakeJob("Intern", 0, 1000, JobType::PartTime), MakeJob("Manager", 1, 5000),
                        MakeJob("Driver", 0, 2000)};
  // The manager is the job that needs a course. Its requirement is a course index, so it has to
  // point at the degree's place in Courses().
  j[kManager].RequirementEducation = kDegree;
  j[kDriver].DrivingLicenceRequired = true;
  // The desk is given these lists directly, without WithCatalogue, so the ids are numbered here to
  // match the indexes.
  for (std::size_t i = 0; i < j.size(); ++i) j[i].JobID = static_cast<int>(i);
  return j;
}

std::vector<Education> Courses() {
  std::vector<Education> c = {MakeCourse("Workshop", EducationType::Other, 100),
                              MakeCourse("Degree", EducationType::Bachelor, 2000),
                              MakeCourse("Driving", EducationType::Other, 300)};
  // Same numbering as for the jobs: a course's id must be its index, because ids are used to index
  // TimeLeft and itsGraduated.
  for (std::size_t i = 0; i < c.size(); ++i) c[i].CourseID = static_cast<int>(i);
  return c;
}

// One life's career as plain values, and the desk over them.
struct Life {
  std::vector<Job> jobs = Jobs();
  // Must stay declared above education, which is built from it; members are initialised in the
  // order of declaration.
  std::vector<Education> courses = Courses();
  EducationHolder education{courses};
  CrimeManager crime;
  std::vector<int> activeJobs;
  // One entry for each job of Jobs(), indexed by job id. Adding a job there means a longer list
  // here.
  std::vector<int> experience = std::vector<int>(3, 0);
  // The free hours of the week. Taking a job or a course lowers them.
  int weekTime = 80;
  bool licence = false;
  float balance = 0.0f;
  // Every payment in order, so a test can tell one charge from two, or from none.
  std::vector<float> paid;

  // Starts the education holder before a test sets or reads its per-course lists by id.
  Life() { education.Start(); }
  CareerDesk Desk() {
    // The desk works on this Life's own members, and its payment callback captures this, so the
    // Life must outlive the desk and stay where it is. The year is fixed at 2034.
    return CareerDesk{jobs,
                      activeJobs,
                      experience,
                      education,
                      crime,
                      2034,
                      weekTime,
                      licence,
                      balance,
                      [this](float a) {
                        // Notes the amount and also takes it from the balance, so a later check on
                        // the same desk sees the money that is left.
                        paid.push_back(a);
                        balance -= a;
                      }};
  }
};

TEST(CareerRules, TakingAJobAsksTheHoursFirstThenBothChecksWithTheRecordLast) {
  struct Case {
    const char* what;
    int job;
    int weekTime;
    bool jailed;
    bool ok;
    std::optional<std::string> text;
  };
  // The manager is full time and needs 40 hours, so 39 is refused before the missing degree or the
  // record is looked at. With 80 hours both of those apply, and the record's text replaces the one
  // about qualification.
  const Case cases[] = {
      {"free and qualified", kIntern, 20, false, true, "You got the job"},
      {"an hour short, whatever else", kManager, 39, true, false, "Insufficient Time"},
      {"not qualified", kManager, 80, false, false, "You are not qualified for this job"},
      {"not qualified and a record: the record speaks", kManager, 80, true, false, kRecord},
      {"no licence", kDriver, 80, false, false, "Driving license required"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Life life;
    life.weekTime = c.weekTime;
    if (c.jailed) {
      // Released in 2033 with the desk at 2034 is one year ago, too recent for the manager's
      // salary of 5000.
      life.crime.JailedTime = 1;
      life.crime.LastJailedYear = 2033;
    }
    CareerDesk desk = life.Desk();
    const Verdict v = TakeJob(desk, c.job);
    EXPECT_EQ(v.ok, c.ok);
    EXPECT_EQ(v.text, c.text);
    EXPECT_EQ(life.activeJobs, c.ok ? std::vector<int>{c.job} : std::vector<int>{});
    // The one accepted row is the part-time intern at 20 hours a week: 20 free hours become 0. A
    // refusal leaves the hours as they were.
    EXPECT_EQ(life.weekTime, c.ok ? c.weekTime - 20 : c.weekTime);
  }
}

TEST(CareerRules, EnrollingPaysTheTuitionOnceAndARefusalPaysNothing) {
  Life life;
  // Enough for the degree at 2000, leaving 100, which is then too little for the driving course at
  // 300.
  life.balance = 2100.0f;
  CareerDesk desk = life.Desk();
  EXPECT_EQ(Enrol(desk, kDegree).text, "You have enrolled onto the Degree");
  EXPECT_EQ(life.paid, std::vector<float>{2000.0f});
  EXPECT_EQ(life.education.ActiveCourse, std::vector<int>{kDegree});
  EXPECT_EQ(life.education.TimeLeft[kDegree], 36);
  // The degree takes 25 hours a week: 80 - 25 = 55.
  EXPECT_EQ(life.weekTime, 55);

  const Verdict again = Enrol(desk, kDegree);
  EXPECT_FALSE(again.ok);
  EXPECT_EQ(again.text, "You are already pursuing this course");
  const Verdict poor = Enrol(desk, kDriving);
  EXPECT_FALSE(poor.ok);
  EXPECT_EQ(poor.text, "Insufficient Funds");
  // Still the single payment for the degree, so neither refusal charged anything.
  EXPECT_EQ(life.paid.size(), 1u);
  EXPECT_EQ(life.weekTime, 55);
}

TEST(CareerRules, TheLicenceOfficeRefusesInItsOrder) {
  struct Case {
    const char* what;
    bool licence;
    bool school;
    int course;
    float balance;
    bool ok;
    std::optional<std::string> text;
  };
  // Both silent rows have the school finished and 500 in the bank, so the course id alone can
  // cause the refusal. Valid ids here are 0 to 2, which makes 3 the first one past the end. The
  // last two rows put the price at 200, and having exactly that is enough.
  const Case cases[] = {
      {"held already, whatever else", true, false, -1, 0, false,
       "You Already Have Driving License"},
      {"no driving course in the catalogue: silent", false, true, -1, 500, false, std::nullopt},
      {"a course past the catalogue: silent", false, true, 3, 500, false, std::nullopt},
      {"school not finished", false, false, kDriving, 500, false,
       "Driving School(Training) Required"},
      {"school finished, a dollar short", false, true, kDriving, 199, false, "Insufficient Funds"},
      {"school finished, exactly the price", false, true, kDriving, 200, true,
       "You Got The Driving License"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Life life;
    life.licence = c.licence;
    life.education.itsGraduated[kDriving] = c.school;
    life.balance = c.balance;
    CareerDesk desk = life.Desk();
    const Verdict v = GetDrivingLicence(desk, c.course);
    EXPECT_EQ(v.ok, c.ok);
    EXPECT_EQ(v.text, c.text);
    // A licence already held survives a refusal, and a new one appears only with an accepted
    // request.
    EXPECT_EQ(life.licence, c.licence || c.ok);
    EXPECT_EQ(life.paid, c.ok ? std::vector<float>{kLicencePrice} : std::vector<float>{});
  }
}

TEST(CareerRules, DegreeIqBonusByKind) {
  // Fixes the numbers themselves; the next test compares the running game with this function, so
  // it would not notice a wrong value here.
  EXPECT_EQ(DegreeIQBonus(EducationType::Bachelor), 20);
  EXPECT_EQ(DegreeIQBonus(EducationType::Master), 30);
  EXPECT_EQ(DegreeIQBonus(EducationType::LongCourse), 5);
  EXPECT_EQ(DegreeIQBonus(EducationType::ShortCourse), 0);
  EXPECT_EQ(DegreeIQBonus(EducationType::Other), 0);
}

// The IQ a graduation adds at once is the IQ the stat target counts for that course.
TEST(CareerRules, GraduationAndTheIqTargetCountTheSameBonus) {
  for (EducationType kind : {EducationType::Bachelor, EducationType::Master,
                             EducationType::LongCourse, EducationType::ShortCourse}) {
    SCOPED_TRACE(static_cast<int>(kind));
    testing::CareerGame t(
        testing::WithCatalogue({MakeJob("Cook", 0, 1000)}, {MakeCourse("Course", kind, 100)}));
    t.edu().ActiveCourse = {0};
    // One step from the end, so a single update completes the course.
    t.Left(0) = 1;
    // Read before the update, because graduating adds the bonus at once.
    const int before = t.p().Smart;
    t.m().week.AnUpdate();
    ASSERT_TRUE(t.Graduated(0));
    // If the target counted another bonus than the graduation added, the two expectations below
    // would disagree.
    t.p().RecomputeTargets();
    EXPECT_EQ(t.p().Smart - before, DegreeIQBonus(kind));
    EXPECT_EQ(t.p().SmartFromEducation, DegreeIQBonus(kind));
  }
}

// The licence comes with whichever course the catalogue names as the driving school.
TEST(CareerRules, GraduatingFromTheCataloguesDrivingCourseGrantsTheLicence) {
  std::vector<Education> courses;
  // 33 courses make 32 the last valid id, so the driving course is tried both early in the list
  // and at its end.
  for (int i = 0; i < 33; ++i) {
    courses.push_back(MakeCourse("Course " + std::to_string(i), EducationType::Other, 100));
  }
  for (int driving : {2, 32}) {
    SCOPED_TRACE(driving);
    testing::CareerGame t(testing::WithCatalogue({MakeJob("Cook", 0, 1000)}, courses, driving));
    // Course 31 goes first and must not grant the licence, although the built-in catalogue has its
    // driving school at that index. The order matters: a licence granted earlier would still be
    // held when 31 is checked.
    for (int id : {31, driving}) {
      t.edu().ActiveCourse = {id};
      t.Left(id) = 1;
      t.m().week.AnUpdate();
      ASSERT_TRUE(t.Graduated(id));
      EXPECT_EQ(t.p().drivingLicense, id == driving) << id;
    }
  }
}

}  // namespace
}  // namespace orv
