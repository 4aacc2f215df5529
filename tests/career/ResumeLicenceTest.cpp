// The resume (completed courses and jobs worked at least a month) and the licence office.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CareerGame.h"
#include "career/CareerScreens.h"
#include "career/TaskButton.h"

namespace orv {
namespace {

using testing::CareerGame;
using testing::MakeCourse;
using testing::MakeJob;

// The ids must keep the order of the lists in Small's constructor, because WithCatalogue sets each
// id to its index there.
enum JobIds { kCook = 0, kStudent, kWaiter, kChef };
enum CourseIds { kDegree = 0, kWorkshop, kDiploma };

// A catalogue small enough to write out every resume row in full, with no experience asked for by
// any of its jobs.
struct Small : CareerGame {
  Small()
      : CareerGame(testing::WithCatalogue(
            {MakeJob("Cook", 0, 2000), MakeJob("Student", -1, 0),
             MakeJob("Waiter", 0, 1500, JobType::PartTime), MakeJob("Chef", 0, 5000)},
            {MakeCourse("Degree", EducationType::Bachelor, 100),
             MakeCourse("Workshop", EducationType::Other, 100),
             MakeCourse("Diploma", EducationType::LongCourse, 100)})) {}

  // Reads the shown text of every row in order, so a test can compare the whole list at once and
  // catch extra or misplaced rows. The name must be that of a list on the resume, as the pointer
  // is used directly.
  std::vector<std::string> Rows(const std::string& list) {
    std::vector<std::string> out;
    auto* l = ui().FindAs<ui::List>("ResumeShow/" + list);
    for (std::size_t i = 0; i < l->RowCount(); ++i)
      out.push_back(Label("ResumeShow/" + list + "[" + std::to_string(i) + "]/txtShow"));
    return out;
  }
};

// Rows come in catalogue order, not in the order things were finished: the diploma is marked first
// below but listed after the degree.
TEST(Resume, ListsCompletedCoursesAndJobsWorkedAtLeastAMonth) {
  Small t;
  t.Experience(kCook) = 12;
  t.Experience(kChef) = 25;
  t.Graduated(kDiploma) = true;
  t.Graduated(kDegree) = true;
  t.edu().ActiveCourse = {kWorkshop};  // in progress: not on the resume
  t.jobs().ActiveJobs = {kChef};       // held now or left earlier: listed alike
  t.Show(14);
  EXPECT_EQ(t.Rows("educationHold"), (std::vector<std::string>{"Degree", "Diploma"}));
  EXPECT_EQ(t.Rows("jobHold"),
            (std::vector<std::string>{"Cook(1 Year)", "Chef(2 Years & 1 Month)"}));

  // Shown again it is made afresh.
  t.Experience(kCook) = 0;
  t.Experience(kWaiter) = 14;
  // The workshop is still among the active courses, so its row shows that the completed mark alone
  // decides what is listed.
  t.Graduated(kWorkshop) = true;
  t.Show(14);
  EXPECT_EQ(t.Rows("educationHold"), (std::vector<std::string>{"Degree", "Workshop", "Diploma"}));
  EXPECT_EQ(t.Rows("jobHold"),
            (std::vector<std::string>{"Waiter(1 Year & 2 Months)", "Chef(2 Years & 1 Month)"}));
}

// Whole years leave out the months, and each part has its own singular: 12 gives 1 Year, 13 adds 1
// Month, and 30 is 2 times 12 plus 6.
TEST(Resume, RowTextsUseTheDurationWording) {
  const struct {
    int months;
    const char* text;
  } cases[] = {{1, "Cook(1 Month)"},
               {5, "Cook(5 Months)"},
               {12, "Cook(1 Year)"},
               {13, "Cook(1 Year & 1 Month)"},
               {25, "Cook(2 Years & 1 Month)"},
               {30, "Cook(2 Years & 6 Months)"}};
  Small t;
  for (const auto& c : cases) {
    t.Experience(kCook) = c.months;
    // One game serves all the rows, since showing the panel makes the list again from the new
    // experience.
    t.Show(14);
    EXPECT_EQ(t.Rows("jobHold"), std::vector<std::string>{c.text});
  }
}

// Taking a job is not enough for the resume. The job is left through its row in the week before a
// month has passed, so its experience is still 0.
TEST(Resume, AJobQuitAfterNoMonthsIsNotListed) {
  Small t;
  ApplyForJob(t.m(), kWaiter);
  // The week has to be drawn first, as the quit button belongs to the row of the job just taken.
  t.Show(29);
  ASSERT_TRUE(t.Click("WeekManager/ProcessHolder[0]/OnClickQuit"));
  t.Frames(1);
  EXPECT_TRUE(t.jobs().ActiveJobs.empty());
  t.Show(14);
  EXPECT_TRUE(t.Rows("jobHold").empty());
  EXPECT_TRUE(t.Rows("educationHold").empty());
}

// What the office reads, as the player stands.
const char* const kNeedsSchool =
    "Finish Driving School first (Career, Education); the licence then costs $200.";
const char* const kCanBuy = "Driving school done: your licence costs $200.";
const char* const kHeld = "You hold a driving licence.";

// One standing at the office with what it reads before and after the press. A refused purchase
// expects the balance and the licence unchanged.
struct LicenceCase {
  const char* what;
  bool licence;
  int graduated;  // a course id, or -1
  float balance;
  const char* message;
  bool licenceAfter;
  float balanceAfter;
  const char* reads;  // before the press
  const char* readsAfter;
};

TEST(LicenseCenter, SellsTheLicenceToWhoeverFinishedDrivingSchool) {
  // Course 31 is the driving school and 30 another training. A balance of 200 is just enough and
  // ends at 0, while 199 is refused and kept. The last row has neither school nor money and is
  // still told of its licence, so that check comes before the other two.
  const LicenceCase cases[] = {
      {"exactly 200", false, 31, 200, "You Got The Driving License", true, 0, kCanBuy, kHeld},
      {"plenty", false, 31, 1200, "You Got The Driving License", true, 1000, kCanBuy, kHeld},
      {"a dollar short", false, 31, 199, "Insufficient Funds", false, 199, kCanBuy, kCanBuy},
      {"no driving school", false, -1, 5000, "Driving School(Training) Required", false, 5000,
       kNeedsSchool, kNeedsSchool},
      {"another training done", false, 30, 5000, "Driving School(Training) Required", false, 5000,
       kNeedsSchool, kNeedsSchool},
      {"licensed already", true, 31, 5000, "You Already Have Driving License", true, 5000, kHeld,
       kHeld},
      {"licensed without the school", true, -1, 0, "You Already Have Driving License", true, 0,
       kHeld, kHeld},
  };
  for (const LicenceCase& c : cases) {
    SCOPED_TRACE(c.what);
    CareerGame t;
    t.p().drivingLicense = c.licence;
    if (c.graduated >= 0) t.Graduated(c.graduated) = true;
    t.m().finance.BankBalance = c.balance;
    t.Show(17);
    auto* apply = t.ui().FindAs<ui::Button>("LicenseCenter/ApplyForDrivingLicense");
    EXPECT_EQ(apply->enabled, !c.licence) << "enabled exactly while there is no licence";
    EXPECT_EQ(t.Label("LicenseCenter/Intro"), c.reads);
    EXPECT_EQ(apply->text, c.licence ? "Licence held" : "Get my licence");
    // Called directly and not by a click, because the button is disabled for a player who holds
    // the licence and that answer could not be reached.
    t.m().licenseCenter->ApplyForDrivingLicense();
    EXPECT_EQ(t.Info(), c.message);
    EXPECT_EQ(t.p().drivingLicense, c.licenceAfter);
    EXPECT_EQ(t.m().finance.BankBalance, c.balanceAfter);
    // No frame has run since the call, so the button and the text must be up to date as soon as it
    // returns.
    EXPECT_EQ(apply->enabled, !c.licenceAfter);
    EXPECT_EQ(t.Label("LicenseCenter/Intro"), c.readsAfter);
  }
}

TEST(LicenseCenter, TheOfficeFollowsDrivingSchoolAndTheLicenceWhileOpen) {
  CareerGame t;
  t.Show(17);
  EXPECT_EQ(t.Label("LicenseCenter/Intro"), kNeedsSchool);
  t.Graduated(31) = true;
  // The records are changed behind the screen's back, and one frame is enough for the open office
  // to pick them up.
  t.Frames(1);
  EXPECT_EQ(t.Label("LicenseCenter/Intro"), kCanBuy);
  t.p().drivingLicense = true;
  t.Frames(1);
  EXPECT_EQ(t.Label("LicenseCenter/Intro"), kHeld);
  EXPECT_FALSE(t.Click("LicenseCenter/ApplyForDrivingLicense"));
}

TEST(LicenseCenter, TheButtonBuysTheLicenceAndDrivingJobsOpen) {
  CareerGame t;
  const int driver = t.JobId("delivery_driver");
  // Without a licence the job is refused, which makes the same call succeeding at the end proof
  // that the purchase opened it.
  ApplyForJob(t.m(), driver);
  EXPECT_EQ(t.Info(), "Driving license required");
  t.CloseInfo();

  t.Graduated(31) = true;
  // Exactly the price, so the purchase must leave 0.
  t.m().finance.BankBalance = 200;
  t.Show(17);
  ASSERT_TRUE(t.Click("LicenseCenter/ApplyForDrivingLicense"));
  EXPECT_EQ(t.Info(), "You Got The Driving License");
  EXPECT_EQ(t.m().finance.BankBalance, 0.0f);
  EXPECT_FALSE(t.Click("LicenseCenter/ApplyForDrivingLicense")) << "disabled once bought";
  t.CloseInfo();
  ApplyForJob(t.m(), driver);
  EXPECT_EQ(t.Info(), "You got the job");

  // A licence granted while the office is open: the button still answers.
  CareerGame u;
  u.Show(17);
  u.p().drivingLicense = true;
  // No frame runs between the grant and the click, so the button has not yet been disabled. The
  // press must then answer with a message.
  ASSERT_TRUE(u.Click("LicenseCenter/ApplyForDrivingLicense"));
  EXPECT_EQ(u.Info(), "You Already Have Driving License");
}

TEST(LicenseCenter, ARequiredCourseOutsideTheCatalogueDoesNothing) {
  // The catalogue has three courses with ids 0 to 2, so 3 is the first past the end, 40 lies far
  // beyond it and -1 means none is set.
  for (int required : {-1, 3, 40}) {
    SCOPED_TRACE(required);
    CareerGame t(testing::WithCatalogue({MakeJob("Cook", 0, 2000), MakeJob("Student", -1, 0)},
                                        {MakeCourse("Degree", EducationType::Bachelor, 100),
                                         MakeCourse("Workshop", EducationType::Other, 100),
                                         MakeCourse("Diploma", EducationType::LongCourse, 100)},
                                        required));
    t.m().finance.BankBalance = 500;
    t.Show(17);
    t.m().licenseCenter->ApplyForDrivingLicense();
    // No message at all is expected, not even a refusal, and the licence and the 500 stay as they
    // were.
    EXPECT_EQ(t.Info(), std::nullopt);
    EXPECT_FALSE(t.p().drivingLicense);
    EXPECT_EQ(t.m().finance.BankBalance, 500.0f);
  }
}

}  // namespace
}  // namespace orv
