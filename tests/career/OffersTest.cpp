// The month's job offers: one draw per job of a field, the eight field lists, the board's
// field buttons and the list of one field, and the all-jobs and course lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "CareerGame.h"

namespace orv {
namespace {

using testing::CareerGame;
using testing::MakeCourse;
using testing::MakeJob;

// Job ids of a field in catalogue order, the student record left out.
std::vector<int> JobsOfField(const Catalogue& c, int field) {
  std::vector<int> ids;
  // The ids come out in the order of the jobs, and the tests compare them as whole vectors, so an
  // offer list with the right jobs in another order fails too.
  for (const Job& j : c.jobs)
    if (j.Category2 == field) ids.push_back(j.JobID);
  return ids;
}

// Counts the records whose field lies in 0 to 7. The student's field is -1, so it is left out, and
// the result is also the number of random values one generation of the offers uses up.
int OfferedJobCount(const Catalogue& c) {
  return static_cast<int>(std::count_if(c.jobs.begin(), c.jobs.end(), [](const Job& j) {
    return j.Category2 >= 0 && j.Category2 <= 7;
  }));
}

// Queues one value for each job that draws, so a single call feeds exactly one
// RandomCurrentListGenerate. A generator that drew more or less often would not match the queue,
// which the callers check through Queued.
void RigAll(CareerGame& t, int value) {
  for (int i = 0; i < OfferedJobCount(t.m().data.catalogue); ++i) t.random.Push(value);
}

TEST(JobOffers, EveryFieldListHoldsItsOwnJobsInCatalogueOrder) {
  CareerGame t;
  const Catalogue& c = t.m().data.catalogue;
  // The size of the full catalogue is pinned before anything is rigged, because the number of
  // queued values and the later count of 66 offers both follow from it.
  ASSERT_EQ(OfferedJobCount(c), 66);
  // A draw of 1 is within the 55 that still counts as an offer, so each job of a field must turn
  // up and the lists can be compared with the whole catalogue.
  RigAll(t, 1);
  t.jobs().RandomCurrentListGenerate();
  EXPECT_EQ(t.random.Queued(), 0u) << "one draw per job of a field";
  for (int field = 0; field < 8; ++field) {
    EXPECT_EQ(t.jobs().currentAvailableJobs.ListOf(field), JobsOfField(c, field)) << field;
  }
  // Field 6 is called "other" among the fields and fills the sales list.
  EXPECT_EQ(t.jobs().currentAvailableJobs.lists[6], JobsOfField(c, 6));
  // A job id doubles as the index into the catalogue's jobs, here and in the tests below, so the
  // ids have to stay equal to the positions.
  EXPECT_EQ(t.m().data.catalogue.jobs[static_cast<std::size_t>(JobsOfField(c, 6)[0])].JobTitle,
            "Shop Assistant");

  // A month of high draws empties every list: nothing is carried over.
  RigAll(t, 99);
  // The lists are still full from the first run. If this call added to them without emptying them
  // first, the old 66 offers would remain although none of the new draws succeeds.
  t.jobs().RandomCurrentListGenerate();
  for (const auto& list : t.jobs().currentAvailableJobs.lists) EXPECT_TRUE(list.empty());
  EXPECT_TRUE(t.random.TakeErrors().empty());
}

// The draws go to the jobs in catalogue order, skipping the student: Cook gets 55 and is offered,
// Clerk 56 and is not, Teller 1 and is, Guard 99 and is not. If the student drew as well, Clerk
// would get the 1 and Teller the 99, and list 6 would hold job 2 in place of job 3.
TEST(JobOffers, FiftyFiveIsOfferedFiftySixIsNotAndTheStudentDrawsNothing) {
  std::vector<Job> jobs = {MakeJob("Cook", 0, 1000), MakeJob("Student", -1, 0),
                           MakeJob("Clerk", 6, 1000), MakeJob("Teller", 6, 1000),
                           MakeJob("Guard", 7, 1000)};
  CareerGame t(testing::WithCatalogue(std::move(jobs), {}));
  auto& offers = t.jobs().currentAvailableJobs;
  for (int v : {55, 56, 1, 99}) t.random.Push(v);
  t.jobs().RandomCurrentListGenerate();
  EXPECT_EQ(t.random.Queued(), 0u);
  EXPECT_EQ(offers.lists[0], std::vector<int>{0});
  EXPECT_EQ(offers.lists[6], std::vector<int>{3});
  EXPECT_TRUE(offers.lists[7].empty());
  EXPECT_TRUE(t.random.TakeErrors().empty());

  // The draw is from 1 to 99: 0 and 100 are outside what the game asks for.
  for (int v : {0, 100, 100, 100}) t.random.Push(v);
  t.jobs().RandomCurrentListGenerate();
  // Four jobs draw, and each of the four queued values lies just outside 1 to 99, so there is one
  // error per draw.
  EXPECT_EQ(t.random.TakeErrors().size(), 4u);
}

TEST(JobOffers, OverManyMonthsEachJobIsOfferedAboutFiftyFivePercentOfTheTime) {
  CareerGame t;
  // Nothing is queued in this test, so the draws come from the seeded generator. The fixed seed
  // makes each run give the same counts, and the tolerances below cannot fail by chance on one run
  // and pass on the next.
  t.random.Seed(20240607);
  const Catalogue& c = t.m().data.catalogue;
  // One counter per job, indexed by job id. The student has a counter too, so that its staying at
  // zero can be checked.
  std::vector<int> offered(c.jobs.size(), 0);
  const int months = 1200;
  for (int month = 0; month < months; ++month) {
    t.jobs().RandomCurrentListGenerate();
    for (const auto& list : t.jobs().currentAvailableJobs.lists)
      for (int id : list) ++offered[static_cast<std::size_t>(id)];
  }
  long total = 0;
  for (const Job& j : c.jobs) {
    const int n = offered[static_cast<std::size_t>(j.JobID)];
    if (j.Category2 < 0) {
      EXPECT_EQ(n, 0) << j.JobTitle;
      continue;
    }
    total += n;
    // The draw has 99 possible values and 55 of them succeed, so the expected share is 55/99,
    // about 0.556, and not 0.55. Over 1200 months one job's share has a standard deviation of
    // about 0.014, which makes 0.07 a margin of nearly five deviations.
    EXPECT_NEAR(n / double(months), 55.0 / 99.0, 0.07) << j.JobTitle;
  }
  // Pooling the 66 jobs gives 79200 draws and a deviation of about 0.002, so this much tighter
  // bound can notice a small shift of the threshold that the bound per job would let through.
  EXPECT_NEAR(total / double(months * OfferedJobCount(c)), 55.0 / 99.0, 0.01);
}

TEST(JobOffers, EveryNewMonthDrawsTheOffersAgain) {
  CareerGame t;
  // Counts the offers afresh on each call, so the same lambda serves both months.
  auto listed = [&] {
    int n = 0;
    for (const auto& list : t.jobs().currentAvailableJobs.lists) n += int(list.size());
    return n;
  };
  // Each month draws the adoption profiles on offer before the job offers.
  t.random.Push(3);
  RigAll(t, 1);
  t.NextMonth();
  EXPECT_EQ(t.random.Queued(), 0u);
  EXPECT_EQ(listed(), 66);
  // This second month also shows the order of the draws. If the job offers were drawn first, the 3
  // would go to the first job, which would then be offered, and the count would be 1 instead of 0.
  t.random.Push(3);
  RigAll(t, 99);
  t.NextMonth();
  EXPECT_EQ(t.random.Queued(), 0u);
  EXPECT_EQ(listed(), 0);
}

TEST(JobBoard, FieldButtonsOpenTheOffersOfThatField) {
  CareerGame t;
  RigAll(t, 1);
  t.jobs().RandomCurrentListGenerate();
  const Catalogue& c = t.m().data.catalogue;
  for (int field = 0; field < 8; ++field) {
    SCOPED_TRACE(field);
    // The click of the previous turn left panel 20 open, so the board has to be shown again before
    // its next button can be pressed.
    t.Show(13);
    ASSERT_TRUE(t.Click("JobBoard/openjobPortal" + std::to_string(field)));
    t.Frames(1);
    EXPECT_EQ(t.m().buttonMap.ActivePanel(), 20);
    EXPECT_EQ(t.jobs().currentAvailableJobs.currentcateGory, field);
    const std::vector<int> ids = JobsOfField(c, field);
    auto* list = t.ui().FindAs<ui::List>("JobCategory/jobpads");
    // The row count is asserted before the labels are read, so the loop below only asks for rows
    // that exist.
    ASSERT_EQ(list->RowCount(), ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
      EXPECT_EQ(t.Label("JobCategory/jobpads[" + std::to_string(i) + "]/nameText"),
                c.jobs[static_cast<std::size_t>(ids[i])].JobTitle);
    }
  }
  // Shown again, the list is made afresh rather than added to.
  t.Show(20);
  t.Show(20);
  // Field 7 was the last one opened, so its offers are the ones shown. A list that was added to on
  // each showing would hold them several times over.
  EXPECT_EQ(t.ui().FindAs<ui::List>("JobCategory/jobpads")->RowCount(), JobsOfField(c, 7).size());
}

TEST(JobBoard, AFieldOutsideTheEightKeepsTheCurrentOneButStillOpensTheList) {
  CareerGame t;
  auto& offers = t.jobs().currentAvailableJobs;
  offers.openjobPortal(4);
  EXPECT_EQ(offers.currentcateGory, 4);
  // The values -1 and 8 are the nearest ones outside 0 to 7 on either side, and field 4, set
  // before the loop, must survive them.
  for (int v : {-1, 8, 100}) {
    // Another panel is opened first. Without this, panel 20 would still be active from the call
    // before, and the check below would pass even if openjobPortal opened nothing.
    t.Show(2);
    offers.openjobPortal(v);
    EXPECT_EQ(offers.currentcateGory, 4) << v;
    EXPECT_EQ(t.m().buttonMap.ActivePanel(), 20) << v;
  }
  // Both ends of the range are accepted, which together with -1 and 8 fixes the limits exactly.
  offers.openjobPortal(0);
  EXPECT_EQ(offers.currentcateGory, 0);
  offers.openjobPortal(7);
  EXPECT_EQ(offers.currentcateGory, 7);
}

TEST(JobBoard, TheOffersOfAFieldAreOnlyThoseDrawnThisMonth) {
  std::vector<Job> jobs = {MakeJob("Cook", 0, 1000), MakeJob("Student", -1, 0),
                           MakeJob("Waiter", 0, 1200, JobType::PartTime), MakeJob("Chef", 0, 3000),
                           MakeJob("Clerk", 1, 1000)};
  CareerGame t(testing::WithCatalogue(std::move(jobs), {}));
  // Cook draws 70 and is left out, Waiter 20 and Chef 55 are offered, and Clerk's 1 puts it in
  // field 1. The student takes no value, so field 0 is left with two rows.
  for (int v : {70, 20, 55, 1}) t.random.Push(v);
  t.jobs().RandomCurrentListGenerate();
  t.jobs().currentAvailableJobs.openjobPortal(0);
  t.Frames(1);
  EXPECT_EQ(t.ui().FindAs<ui::List>("JobCategory/jobpads")->RowCount(), 2u);
  EXPECT_EQ(t.Label("JobCategory/jobpads[0]/nameText"), "Waiter");
  EXPECT_EQ(t.Label("JobCategory/jobpads[1]/nameText"), "Chef");
  // A card of the list takes the job like any other.
  t.m().finance.BankBalance = 0;
  ASSERT_TRUE(t.Click("JobCategory/jobpads[0]/OnClickApply"));
  EXPECT_EQ(t.Info(), "You got the job");
  // The card in row 0 takes job 2, the Waiter. A card that passed on its row number would have
  // taken job 0, the Cook, which is not even on offer.
  EXPECT_EQ(t.jobs().ActiveJobs, std::vector<int>{2});
}

TEST(JobBoard, AllJobsAndCourseListsSortByKind) {
  CareerGame t;
  const Catalogue& c = t.m().data.catalogue;
  t.Show(13);
  // These lists go by the kind of job and not by the month's draws. Nothing is rigged here, and
  // still each job of the kind is expected, in catalogue order.
  const struct {
    const char* list;
    JobType kind;
  } lists[] = {{"jobInternship", JobType::Internship},
               {"jobPartTime", JobType::PartTime},
               {"jobJunior", JobType::FullTIme}};
  std::size_t cards = 0;
  for (const auto& l : lists) {
    std::vector<std::string> want;
    for (const Job& j : c.jobs)
      if (j.Category == l.kind) want.push_back(j.JobTitle);
    auto* list = t.ui().FindAs<ui::List>(std::string("JobBoard/") + l.list);
    ASSERT_EQ(list->RowCount(), want.size()) << l.list;
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(t.Label(std::string("JobBoard/") + l.list + "[" + std::to_string(i) + "]/nameText"),
                want[i]);
    }
    cards += want.size();
  }
  // A job has one kind, so it can be counted in one list at most. The sum therefore reaches the
  // catalogue's size only if no job, the student included, is missing from the three lists.
  EXPECT_EQ(cards, c.jobs.size());

  t.Show(12);
  const struct {
    const char* list;
    EducationType kind;
  } courseLists[] = {{"College", EducationType::Bachelor},
                     {"University", EducationType::Master},
                     {"LongCourses", EducationType::LongCourse},
                     {"ShortCourses", EducationType::ShortCourse},
                     {"Training", EducationType::Other}};
  for (const auto& l : courseLists) {
    std::vector<std::string> want;
    for (const Education& e : c.courses)
      if (e.Category == l.kind) want.push_back(e.CourseTitle);
    auto* list = t.ui().FindAs<ui::List>(std::string("EducationHolder/") + l.list);
    ASSERT_EQ(list->RowCount(), want.size()) << l.list;
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_EQ(t.Label(std::string("EducationHolder/") + l.list + "[" + std::to_string(i) +
                        "]/nameText"),
                want[i]);
    }
  }
  // Ties the name to its place among the training courses, which the picture test below relies on
  // when it expects the car on this card.
  EXPECT_EQ(t.Label("EducationHolder/Training[3]/nameText"), "Driving School");
}

TEST(JobBoard, CardsCarryThePictureOfTheFieldOrTheKindOfCourse) {
  CareerGame t;
  t.Show(13);
  // Job cards take the picture of their field, with the briefcase for a job in none. Course cards
  // go by kind, but within the training list the fourth card has a car where the first has a gear.
  const struct {
    const char* card;
    const char* icon;
  } cases[] = {{"JobBoard/jobInternship[0]/Icon", "field/hospitality"},
               {"JobBoard/jobInternship[1]/Icon", "briefcase"},  // the student, in no field
               {"JobBoard/jobInternship[2]/Icon", "field/finance"},
               {"EducationHolder/College[0]/Icon", "cap"},
               {"EducationHolder/University[0]/Icon", "cap"},
               {"EducationHolder/ShortCourses[0]/Icon", "book"},
               {"EducationHolder/Training[3]/Icon", "car"},
               {"EducationHolder/Training[0]/Icon", "gear"}};
  // The cases mix cards of both panels, so both are shown before the pictures are read.
  t.Show(12);
  t.Show(13);
  for (const auto& c : cases) {
    auto* image = t.ui().FindAs<ui::Image>(c.card);
    ASSERT_NE(image, nullptr) << c.card;
    EXPECT_EQ(image->sprite, c.icon) << c.card;
  }
}

TEST(JobBoard, StartUpSetsTheCountsAndTheCourseLengths) {
  std::vector<Education> courses = {MakeCourse("Degree", EducationType::Bachelor, 100),
                                    MakeCourse("Master", EducationType::Master, 100, 0),
                                    MakeCourse("Diploma", EducationType::LongCourse, 100),
                                    MakeCourse("Certificate", EducationType::ShortCourse, 100),
                                    MakeCourse("Workshop", EducationType::Other, 100)};
  CareerGame t(testing::WithCatalogue({MakeJob("Cook", 0, 1000), MakeJob("Student", -1, 0)},
                                      std::move(courses)));
  // The student is counted as a job here and has its own slot of experience, although it never
  // takes part in the offers.
  EXPECT_EQ(t.jobs().numberOfTotalJobs, 2);
  EXPECT_EQ(t.jobs().Experiance, (std::vector<int>{0, 0}));
  EXPECT_EQ(t.edu().TotalCourse, 5);
  // With one course of each kind, in the order of the list above, each length can be read off
  // directly: 36 months for a bachelor, then 24, 12, 6 and 3.
  EXPECT_EQ(t.edu().TimeLeft, (std::vector<int>{36, 24, 12, 6, 3}));
  EXPECT_EQ(t.edu().itsGraduated, std::vector<bool>(5, false));
  EXPECT_TRUE(t.jobs().ActiveJobs.empty());
  EXPECT_TRUE(t.edu().ActiveCourse.empty());
}

}  // namespace
}  // namespace orv
