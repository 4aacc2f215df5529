// The month's progress (experience, course countdowns, graduation and what it grants), the
// week schedule's job and course rows, quitting, and the salaries the ledger books.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CareerGame.h"
#include "career/TaskButton.h"

namespace orv {
namespace {

using testing::CareerGame;
using testing::MakeCourse;
using testing::MakeJob;

// The values are the positions of the records in SmallCatalogue and serve as job and course ids,
// so a record added or moved there needs the same change here. The enums are unscoped so that they
// convert to the int ids the game keeps.
enum JobIds { kCook = 0, kStudent, kWaiter };
enum CourseIds { kDegree = 0, kMaster, kDiploma, kCertificate, kWorkshop };

// Holds one course of each kind, so a rule that depends on the kind can be tested by course id
// alone, and puts the student between two paid jobs, so that a mix-up of ids and positions shows.
DesignData SmallCatalogue() {
  return testing::WithCatalogue({MakeJob("Cook", 0, 2000), MakeJob("Student", -1, 0),
                                 MakeJob("Waiter", 0, 1500, JobType::PartTime)},
                                {MakeCourse("Degree", EducationType::Bachelor, 100),
                                 MakeCourse("Master", EducationType::Master, 100, kDegree),
                                 MakeCourse("Diploma", EducationType::LongCourse, 100),
                                 MakeCourse("Certificate", EducationType::ShortCourse, 100),
                                 MakeCourse("Workshop", EducationType::Other, 100)});
}

struct Small : CareerGame {
  Small() : CareerGame(SmallCatalogue()) {}
};

TEST(MonthlyProgress, EveryHeldJobGainsAMonthAndKeepsItAfterQuitting) {
  Small t;
  // The held jobs are set directly, without applying, so the test depends on the monthly update
  // alone.
  t.jobs().ActiveJobs = {kCook, kWaiter};
  for (int i = 0; i < 3; ++i) t.m().week.AnUpdate();
  EXPECT_EQ(t.jobs().Experiance, (std::vector<int>{3, 0, 3}));
  t.jobs().ActiveJobs = {kCook};
  t.m().week.AnUpdate();
  // Only the Cook goes on from 3 to 4. The Waiter's 3 months stay although the job is no longer
  // held, because experience is kept per catalogue job and not per active job.
  EXPECT_EQ(t.jobs().Experiance, (std::vector<int>{4, 0, 3}));
}

TEST(MonthlyProgress, GraduationRaisesIqByKindAtOnce) {
  const struct {
    int course;
    int iq;
  } cases[] = {{kDegree, 20}, {kMaster, 30}, {kDiploma, 5}, {kCertificate, 0}, {kWorkshop, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.course);
    // A new game for each case keeps the points of one course from adding to those of the next.
    Small t;
    t.p().Smart = 40;
    t.edu().ActiveCourse = {c.course};
    // With one month left, a single update takes the course to 0 and completes it.
    t.Left(c.course) = 1;
    t.m().week.AnUpdate();
    EXPECT_EQ(t.p().Smart, 40 + c.iq);
    EXPECT_TRUE(t.Graduated(c.course));
    EXPECT_TRUE(t.edu().ActiveCourse.empty());
    EXPECT_EQ(t.Left(c.course), 0);
    EXPECT_FALSE(t.p().drivingLicense);
  }
}

TEST(MonthlyProgress, ACourseCountsDownItsWholeLength) {
  Small t;
  t.edu().ActiveCourse = {kDegree};
  t.Left(kDegree) = 36;
  // Runs 35 updates, which take the 36 months down to 1 without completing anything. The update
  // after the loop is the 36th and brings the degree and its 20 points.
  for (int month = 1; month < 36; ++month) t.m().week.AnUpdate();
  EXPECT_EQ(t.Left(kDegree), 1);
  EXPECT_FALSE(t.Graduated(kDegree));
  EXPECT_EQ(t.p().Smart, 0);
  t.m().week.AnUpdate();
  EXPECT_TRUE(t.Graduated(kDegree));
  EXPECT_EQ(t.p().Smart, 20);
}

TEST(MonthlyProgress, OnlyTheDrivingCourseGrantsTheLicence) {
  CareerGame t;
  // The ids below are fixed numbers of the full catalogue, so the test stops here if the driving
  // course has moved.
  ASSERT_EQ(t.edu().CourseAt(31).CourseTitle, "Driving School");
  // The direct neighbours of the driving course are completed first, which would expose an id that
  // is off by one in either direction.
  for (int id : {30, 32}) {
    t.edu().ActiveCourse = {id};
    t.Left(id) = 1;
    t.m().week.AnUpdate();
    EXPECT_TRUE(t.Graduated(id));
    EXPECT_FALSE(t.p().drivingLicense) << id;
  }
  t.edu().ActiveCourse = {31};
  t.Left(31) = 1;
  t.m().week.AnUpdate();
  EXPECT_TRUE(t.Graduated(31));
  EXPECT_TRUE(t.p().drivingLicense);
  EXPECT_EQ(t.p().Smart, 0);
}

TEST(MonthlyProgress, OneGraduationAMonthHoldsBackTheCoursesAfterIt) {
  Small t;
  t.jobs().ActiveJobs = {kCook};
  // The certificate is counted down before the degree completes; the workshop and the
  // diploma, after it, wait.
  t.edu().ActiveCourse = {kCertificate, kDegree, kWorkshop, kDiploma};
  t.Left(kCertificate) = 4;
  t.Left(kDegree) = 1;
  t.Left(kWorkshop) = 1;
  t.Left(kDiploma) = 7;
  // The courses are handled in the order they are booked: the certificate goes from 4 to 3, the
  // degree from 1 to 0, and the month's countdown stops at that graduation.
  t.m().week.AnUpdate();
  EXPECT_TRUE(t.Graduated(kDegree));
  EXPECT_FALSE(t.Graduated(kWorkshop));
  EXPECT_EQ(t.Left(kCertificate), 3);
  EXPECT_EQ(t.Left(kWorkshop), 1);
  EXPECT_EQ(t.Left(kDiploma), 7);
  // Removing the degree from the middle keeps the order of the others. That matters because the
  // order decides which courses are counted down before the next graduation.
  EXPECT_EQ(t.edu().ActiveCourse, (std::vector<int>{kCertificate, kWorkshop, kDiploma}));
  EXPECT_EQ(t.Experience(kCook), 1) << "experience grows in a graduation month too";
  EXPECT_EQ(t.p().Smart, 20);

  // The workshop, which ended in the same month as the degree, completes a month later.
  t.m().week.AnUpdate();
  EXPECT_TRUE(t.Graduated(kWorkshop));
  EXPECT_EQ(t.Left(kCertificate), 2);
  // The workshop's graduation holds the diploma back for a second month. Only the third update, in
  // which nothing completes, takes it from 7 to 6.
  EXPECT_EQ(t.Left(kDiploma), 7);
  t.m().week.AnUpdate();
  EXPECT_EQ(t.Left(kCertificate), 1);
  EXPECT_EQ(t.Left(kDiploma), 6);
  EXPECT_EQ(t.edu().ActiveCourse, (std::vector<int>{kCertificate, kDiploma}));
}

TEST(MonthlyProgress, RunsFirstInEveryNewMonth) {
  Small t;
  t.Days(1);  // the launch's new month
  t.jobs().ActiveJobs = {kCook};
  t.edu().ActiveCourse = {kMaster};
  t.Left(kMaster) = 1;
  t.p().BornSmart = 100;
  t.p().Smart = 40;
  // Asks for the smartness target to be worked out on the next frame, so that it already stands at
  // 100 when the month changes and the drift has something to move toward.
  t.p().UpdateNow = true;
  t.Frames(1);
  ASSERT_EQ(t.p().MinSmartnessThrushhold, 100);
  t.NextMonth();
  EXPECT_EQ(t.Experience(kCook), 1);
  EXPECT_TRUE(t.Graduated(kMaster));
  // 70 after the jump, then the month's drift of 2 toward the target.
  EXPECT_EQ(t.p().Smart, 72);
  t.Frames(1);
  // The 30 points of the master's degree also show in the part of smartness credited to education,
  // read after one more frame.
  EXPECT_EQ(t.p().SmartFromEducation, 30);
}

// The job and course rows of the week screen.
TEST(ScheduleRows, ShowHoursAndTimeSpentOrLeft) {
  Small t;
  t.m().finance.BankBalance = 1000;
  ApplyForJob(t.m(), kCook);
  EnrolInCourse(t.m(), kDegree);
  t.Show(29);
  auto row = [&](int i, const char* label) {
    return t.Label("WeekManager/ProcessHolder[" + std::to_string(i) + "]/" + label);
  };
  EXPECT_EQ(t.ui().FindAs<ui::List>("WeekManager/ProcessHolder")->RowCount(), 2u);
  EXPECT_EQ(row(0, "nameText"), "Cook");
  EXPECT_EQ(row(0, "UpperPanelText"), "40 Hour/Week");
  EXPECT_EQ(row(0, "LowerPanelText"), "Total Time Spend");
  EXPECT_EQ(row(0, "requirementText"), "0 Month");
  EXPECT_EQ(row(1, "nameText"), "Degree");
  EXPECT_EQ(row(1, "UpperPanelText"), "25 Hour/Week");
  EXPECT_EQ(row(1, "LowerPanelText"), "Total Time Left");
  EXPECT_EQ(row(1, "requirementText"), "3 Years");
  // The full week has 80 free hours. The Cook's 40 and the degree's 25 leave 15.
  EXPECT_EQ(t.p().WeekTime, 15);

  // A zero part is dropped and each unit has its own singular: 24 months give no month part, and
  // 13 use the singular twice. Both rows get the same number, since job and course share the
  // wording.
  const struct {
    int months;
    const char* text;
  } cases[] = {{5, "5 Months"},
               {13, "1 Year & 1 Month"},
               {30, "2 Years & 6 Months"},
               {1, "1 Month"},
               {24, "2 Years"}};
  for (const auto& c : cases) {
    t.Experience(kCook) = c.months;
    t.Left(kDegree) = c.months;
    t.Frames(1);
    EXPECT_EQ(row(0, "requirementText"), c.text);
    EXPECT_EQ(row(1, "requirementText"), c.text);
  }

  // A job taken later rebuilds the job rows after the course row.
  ApplyForJob(t.m(), kWaiter);
  // The Waiter needs 20 hours and only 15 are free, so the application is refused. Setting the
  // free time to exactly 20 afterwards is enough.
  EXPECT_EQ(t.Info(), "Insufficient Time");
  t.p().WeekTime = 20;
  ApplyForJob(t.m(), kWaiter);
  t.Frames(1);
  EXPECT_EQ(row(0, "nameText"), "Degree");
  EXPECT_EQ(row(1, "nameText"), "Cook");
  EXPECT_EQ(row(2, "nameText"), "Waiter");
  EXPECT_EQ(row(2, "UpperPanelText"), "20 Hour/Week");
  EXPECT_EQ(row(2, "requirementText"), "0 Month");
}

TEST(ScheduleRows, QuittingEndsTheJobOrCourseAndRefundsNothing) {
  Small t;
  t.m().finance.BankBalance = 100;
  ApplyForJob(t.m(), kCook);
  EnrolInCourse(t.m(), kDegree);
  t.Show(29);
  t.Experience(kCook) = 7;
  t.Left(kDegree) = 20;
  t.Frames(1);
  ASSERT_TRUE(t.Click("WeekManager/ProcessHolder[0]/OnClickQuit"));
  EXPECT_TRUE(t.jobs().ActiveJobs.empty());
  // The click ends the job at once, but the rows and the free hours are read only after a frame
  // has run.
  t.Frames(1);
  EXPECT_EQ(t.Experience(kCook), 7);
  EXPECT_EQ(t.ui().FindAs<ui::List>("WeekManager/ProcessHolder")->RowCount(), 1u);
  // Only the degree's 25 hours are still booked, so 55 of the 80 are free again.
  EXPECT_EQ(t.p().WeekTime, 55);
  EXPECT_TRUE(t.m().finance.listOfJobIncome.empty());

  // The same path now reaches the degree, because its row moved up when the Cook's row went.
  ASSERT_TRUE(t.Click("WeekManager/ProcessHolder[0]/OnClickQuit"));
  t.Frames(1);
  EXPECT_TRUE(t.edu().ActiveCourse.empty());
  EXPECT_EQ(t.ui().FindAs<ui::List>("WeekManager/ProcessHolder")->RowCount(), 0u);
  EXPECT_EQ(t.p().WeekTime, 80);
  // The degree cost the whole 100, and quitting it gives nothing back.
  EXPECT_EQ(t.m().finance.BankBalance, 0.0f);
  // The months left stay until the next enrolment, which starts over.
  EXPECT_EQ(t.Left(kDegree), 20);
  // A course that is no longer active is not counted down, so the 20 months stand still until
  // enrolling again sets the full 36.
  t.m().week.AnUpdate();
  EXPECT_EQ(t.Left(kDegree), 20);
  t.m().finance.BankBalance = 100;
  EnrolInCourse(t.m(), kDegree);
  EXPECT_EQ(t.Left(kDegree), 36);
}

// The schedule rebuilds rows only when a count changes; a row whose job or course was swapped
// for another removes itself when its month count next changes.
TEST(ScheduleRows, ARowOfSomethingNoLongerBookedRemovesItself) {
  Small t;
  t.jobs().ActiveJobs = {kCook};
  t.edu().ActiveCourse = {kDegree};
  t.Show(29);
  auto* rows = t.ui().FindAs<ui::List>("WeekManager/ProcessHolder");
  ASSERT_EQ(rows->RowCount(), 2u);
  // One job and one course are swapped for others, so both counts stay at 1 and the next frame
  // leaves the old rows in place.
  t.jobs().ActiveJobs = {kWaiter};
  t.edu().ActiveCourse = {kDiploma};
  t.Frames(1);
  EXPECT_EQ(rows->RowCount(), 2u);
  // The change from 0 to 3 makes the Cook's row look again, find its job no longer held and remove
  // itself. The degree's row has seen no change yet and stays until its own months are altered.
  t.Experience(kCook) = 3;
  t.Frames(1);
  EXPECT_EQ(rows->RowCount(), 1u);
  EXPECT_EQ(t.Label("WeekManager/ProcessHolder[0]/nameText"), "Degree");
  t.Left(kDegree) = 10;
  t.Frames(1);
  EXPECT_EQ(rows->RowCount(), 0u);
}

TEST(Salaries, ReachTheLedgerAndAreBookedAtTheNewMonth) {
  Small t;
  t.Days(1);  // the launch's new month
  ApplyForJob(t.m(), kCook);
  ApplyForJob(t.m(), kWaiter);
  t.Frames(1);
  // The ledger lists one salary per held job, in the order the jobs were taken. The balance stays
  // at 0 until the month changes.
  EXPECT_EQ(t.m().finance.listOfJobIncome, (std::vector<float>{2000, 1500}));
  EXPECT_EQ(t.m().finance.totalIncome, 3500.0f);
  EXPECT_EQ(t.m().finance.BankBalance, 0.0f);
  t.NextMonth();
  EXPECT_EQ(t.m().finance.BankBalance, 3500.0f);
  EXPECT_EQ(t.Experience(kCook), 1);

  // Quit the cook's job: from the next month on only the waiter's pay comes in.
  t.jobs().ActiveJobs = {kWaiter};
  t.Frames(1);
  EXPECT_EQ(t.m().finance.listOfJobIncome, std::vector<float>{1500});
  EXPECT_EQ(t.m().finance.totalIncome, 1500.0f);
  t.NextMonth();
  // The 3500 of the first month plus the Waiter's 1500 make 5000. A Cook still on the payroll
  // would have brought it to 7000.
  EXPECT_EQ(t.m().finance.BankBalance, 5000.0f);
}

}  // namespace
}  // namespace orv
