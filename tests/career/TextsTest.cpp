// The career texts: experience and duration wording, requirement lines, the card texts and
// the hours and lengths of every kind of job and course.
#include <gtest/gtest.h>

#include "CareerGame.h"
#include "career/CareerRules.h"
#include "career/CareerTexts.h"
#include "career/TaskButton.h"

namespace orv {
namespace {

using testing::CareerGame;
using testing::MakeCourse;
using testing::MakeJob;

// Below 12 months the text is one bracket of months; from 12 on, the years get their own closed
// bracket and any remainder follows with a second closing bracket. For 18 months that is 1 year
// with 6 left over: " (1 Year) & 6 Month's)". The plural differs by place: a lone month reads "1
// Month's", but a remainder of one reads "1 Month". The leading space belongs to the text, because
// the requirement line puts it straight after the job's name.
TEST(CareerTexts, ExperienceTextReadsMonthsThenYearsWithTheirOddBrackets) {
  const struct {
    int months;
    const char* text;
  } cases[] = {
      {0, " (0 Month's)"},
      {1, " (1 Month's)"},
      {6, " (6 Month's)"},
      {11, " (11 Month's)"},
      {12, " (1 Year)"},
      {13, " (1 Year) & 1 Month)"},
      {18, " (1 Year) & 6 Month's)"},
      {23, " (1 Year) & 11 Month's)"},
      {24, " (2 Year's)"},
      {25, " (2 Year's) & 1 Month)"},
      {26, " (2 Year's) & 2 Month's)"},
      {60, " (5 Year's)"},
      {121, " (10 Year's) & 1 Month)"},
  };
  for (const auto& c : cases) EXPECT_EQ(ExperienceText(c.months), c.text) << c.months;
}

// Here the singular covers both 0 and 1, and exact multiples of 12 drop the month part. So 24
// gives "2 Years", while 30, which is 2 times 12 plus 6, gives "2 Years & 6 Months". Unlike the
// experience text, this one has no brackets and no leading space.
TEST(CareerTexts, DurationTextCountsYearsAndMonths) {
  const struct {
    int months;
    const char* text;
  } cases[] = {
      {0, "0 Month"},
      {1, "1 Month"},
      {2, "2 Months"},
      {5, "5 Months"},
      {11, "11 Months"},
      {12, "1 Year"},
      {13, "1 Year & 1 Month"},
      {14, "1 Year & 2 Months"},
      {23, "1 Year & 11 Months"},
      {24, "2 Years"},
      {25, "2 Years & 1 Month"},
      {30, "2 Years & 6 Months"},
      {36, "3 Years"},
  };
  for (const auto& c : cases) EXPECT_EQ(DurationText(c.months), c.text) << c.months;
}

// One way of putting a requirement line together, and the line it makes.
struct RequirementCase {
  const char* what;
  // An index into the jobs of the catalogue built by the test; -1 asks for no job. Index 0 is a
  // real job, so it must not be taken for "none".
  int first;
  int firstMonths;
  int second;
  int secondMonths;
  // An index into the catalogue's courses, again with -1 for none.
  int course;
  bool licence;
  const char* text;
};

// The two jobs are alternatives and share a line, joined by "  OR  " with two spaces on each side.
// The course and the licence are further demands, and each starts a new line with " & " when
// something stands before it. The empty form has a space before its colon and the filled form has
// none, so the two openings can't share one constant.
TEST(CareerTexts, JobRequirementTextJoinsJobsCourseAndLicence) {
  Catalogue c;
  // The rows refer to these jobs by position, so changing their order changes the expected names.
  c.jobs = {MakeJob("Clerk", 0, 1000), MakeJob("Cashier", 0, 1000)};
  c.courses = {MakeCourse("First Aid Certificate", EducationType::ShortCourse, 400)};
  const RequirementCase cases[] = {
      {"nothing", -1, 0, -1, 0, -1, false, "Requirement : None"},
      {"one job", 0, 6, -1, 0, -1, false, "Requirement: Clerk (6 Month's)"},
      {"two jobs", 0, 24, 1, 12, -1, false, "Requirement: Clerk (2 Year's)  OR  Cashier (1 Year)"},
      {"a course", -1, 0, -1, 0, 0, false, "Requirement: First Aid Certificate"},
      {"a licence", -1, 0, -1, 0, -1, true, "Requirement: Driving License"},
      {"job and course", 0, 18, -1, 0, 0, false,
       "Requirement: Clerk (1 Year) & 6 Month's)\n & First Aid Certificate"},
      {"job and licence", 0, 6, -1, 0, -1, true,
       "Requirement: Clerk (6 Month's)\n & Driving License"},
      {"course and licence", -1, 0, -1, 0, 0, true,
       "Requirement: First Aid Certificate\n & Driving License"},
      {"everything", 0, 25, 1, 6, 0, true,
       "Requirement: Clerk (2 Year's) & 1 Month)  OR  Cashier (6 Month's)\n & First Aid "
       "Certificate\n & Driving License"},
      // The second job alone does not make the line; with something else it is listed.
      {"second job only", -1, 0, 1, 12, -1, false, "Requirement : None"},
      {"second job and course", -1, 0, 1, 12, 0, false,
       "Requirement: Cashier (1 Year)\n & First Aid Certificate"},
      {"second job and licence", -1, 0, 1, 6, -1, true,
       "Requirement: Cashier (6 Month's)\n & Driving License"},
  };
  for (const auto& k : cases) {
    // A new job for each row keeps one row's requirements out of the next. Its own title,
    // "Manager", appears in none of the expected lines.
    Job job = MakeJob("Manager", 0, 5000);
    job.RequirementJob = k.first;
    job.PreExperiance = k.firstMonths;
    job.RequirementJob2 = k.second;
    job.PreExperiance2 = k.secondMonths;
    job.RequirementEducation = k.course;
    job.DrivingLicenceRequired = k.licence;
    EXPECT_EQ(JobRequirementText(c, job), k.text) << k.what;
  }
}

TEST(CareerTexts, CourseRequirementTextNamesThePrerequisite) {
  Catalogue c;
  // The last argument of the second course is its prerequisite's index in this same list, here 0
  // for the bachelor. The first course passes none and so reads "None". Both forms keep the space
  // before the colon, unlike a job's filled line.
  c.courses = {MakeCourse("Bachelor of Business", EducationType::Bachelor, 24000),
               MakeCourse("Master of Business Administration", EducationType::Master, 45000, 0)};
  EXPECT_EQ(CourseRequirementText(c, c.courses[0]), "Requirement : None");
  EXPECT_EQ(CourseRequirementText(c, c.courses[1]), "Requirement : Bachelor of Business");
}

// The kinds are plain numbers so that rows can also hold values the switch to hours and months has
// no entry for. Such a course falls back to 20 hours and 6 months, and such a job to 40 hours, the
// same as kinds 1 and 3.
TEST(CareerTexts, WeekCostAndDurationOfEveryKind) {
  const struct {
    int kind;
    int hours;
    int months;
  } courses[] = {
      {1, 25, 36},
      {2, 30, 24},
      {3, 20, 12},
      {4, 15, 6},
      {5, 10, 3},
      // A kind the table does not know.
      {0, 20, 6},
      {6, 20, 6},
  };
  for (const auto& c : courses) {
    Education e;
    e.Category = static_cast<EducationType>(c.kind);
    EXPECT_EQ(e.GetWeekCost(), c.hours) << "course kind " << c.kind;
    EXPECT_EQ(e.GetDuration(), c.months) << "course kind " << c.kind;
  }
  const struct {
    int kind;
    int hours;
  } jobs[] = {{1, 40}, {2, 20}, {3, 40}, {0, 40}, {7, 40}};
  for (const auto& j : jobs) {
    Job job;
    job.Category = static_cast<JobType>(j.kind);
    // This value has an exact float form, so comparing with plain equality is sound.
    job.Salary = 1234.5f;
    job.JobTitle = "Porter";
    EXPECT_EQ(job.GetWeekCost(), j.hours) << "job kind " << j.kind;
    EXPECT_EQ(job.GetSalary(), 1234.5f);
    EXPECT_EQ(job.GetJobTitle(), "Porter");
  }
}

// The cards of the built-in catalogue, as the job board and the education screen show them.
TEST(CareerCards, JobAndCourseCardsShowPayHoursAndRequirement) {
  CareerGame t;
  t.Show(13);
  // Builds a path such as "JobBoard/jobJunior[1]/nameText". Name and panel text come back as a
  // pair, so a mismatch in either shows both.
  const auto card = [&](const std::string& list, int row) {
    const std::string at = "JobBoard/" + list + "[" + std::to_string(row) + "]/";
    return std::make_pair(t.Label(at + "nameText"), t.Label(at + "UpperPanelText"));
  };
  // The first internship, part-time and full-time jobs of the catalogue.
  EXPECT_EQ(card("jobInternship", 0),
            std::make_pair(std::string("Dishwasher"),
                           std::string("(Salary : $900 / Months)\n(40 Hour / Week)\n\n"
                                       "Requirement : None")));
  EXPECT_EQ(card("jobPartTime", 0),
            std::make_pair(std::string("Waiter"),
                           std::string("(Salary : $1.40K / Months)\n(20 Hour / Week)\n\n"
                                       "Requirement : None")));
  EXPECT_EQ(card("jobJunior", 0),
            std::make_pair(std::string("Line Cook"),
                           std::string("(Salary : $2.90K / Months)\n(40 Hour / Week)\n\n"
                                       "Requirement: Dishwasher (6 Month's)\n & Food Safety "
                                       "Training")));
  // The 18 months asked of a Line Cook appear as one year and six months, and the course moves to
  // its own line, just as in the requirement rows above.
  EXPECT_EQ(card("jobJunior", 1).second,
            "(Salary : $5.20K / Months)\n(40 Hour / Week)\n\nRequirement: Line Cook (1 Year) & 6 "
            "Month's)\n & Culinary Arts Diploma");

  t.Show(12);
  EXPECT_EQ(t.Label("EducationHolder/University[0]/nameText"), "Master of Business Administration");
  EXPECT_EQ(t.Label("EducationHolder/University[0]/UpperPanelText"),
            "(Cost : $45.00K)\n(30 Hour / Week)\n\nRequirement : Bachelor of Business");
  // Amounts in the thousands are cut to two decimals with a K, so 1200 reads "$1.20K", while the
  // 900 of the first internship is written whole.
  EXPECT_EQ(t.Label("EducationHolder/Training[3]/UpperPanelText"),
            "(Cost : $1.20K)\n(10 Hour / Week)\n\nRequirement : None");
  EXPECT_EQ(t.ui().FindAs<ui::Button>("EducationHolder/Training[3]/OnClickApply")->text, "Enrol");
}

// A card takes its colour when shown and keeps it until it is shown again.
TEST(CareerCards, ColourFollowsTheQualificationsWhenTheScreenIsShown) {
  std::vector<Job> jobs = {MakeJob("Porter", 0, 900, JobType::Internship),
                           MakeJob("Student", -1, 0, JobType::Internship),
                           MakeJob("Foreman", 0, 3500)};
  // Points at Porter, index 0 of this list. Together with the 6 months below, it makes Foreman the
  // one job here that asks for experience.
  jobs[2].RequirementJob = 0;
  jobs[2].PreExperiance = 6;
  CareerGame t(testing::WithCatalogue(std::move(jobs),
                                      {MakeCourse("Safety Training", EducationType::Other, 100)}));
  // Looks the image up again on each call, so every check reads the colour as it is at that
  // moment.
  auto tint = [&](const std::string& path) {
    return t.ui().FindAs<ui::Image>(path + "/btnColor")->tint;
  };
  // The two colours are taken from the card itself, so a change of palette doesn't break the test.
  // The cast isn't checked at run time: the widget at this path must carry a TaskButton.
  const auto* looks =
      static_cast<const TaskButton*>(t.ui().Find("JobBoard/jobInternship[0]")->GetBehaviour());
  const ui::Color yes = looks->AvailableJobColor;
  const ui::Color no = looks->UnavailableJobColor;
  // With equal colours, the comparisons below could not tell available from unavailable.
  ASSERT_NE(yes, no);

  t.Show(13);
  EXPECT_EQ(tint("JobBoard/jobInternship[0]"), yes);
  EXPECT_EQ(tint("JobBoard/jobJunior[0]"), no);

  // Qualifying now does not repaint a card already on screen...
  t.Experience(0) = 6;
  // A frame has to pass here, or a card that repainted itself on each update would go unnoticed.
  t.Frames(1);
  EXPECT_EQ(tint("JobBoard/jobJunior[0]"), no);
  // ...showing the screen again does.
  t.Show(13);
  EXPECT_EQ(tint("JobBoard/jobJunior[0]"), yes);

  // Holding a job makes its card unavailable; a criminal record does not change the colour.
  t.jobs().ActiveJobs = {0};
  // The sentence is dated to the current year so that the record counts now. The check on job 2
  // further down confirms that it does block Foreman, whose card still keeps the available colour.
  t.m().crime.JailedTime = 2;
  t.m().crime.LastJailedYear = t.m().timeCode.year;
  t.Show(13);
  EXPECT_EQ(tint("JobBoard/jobInternship[0]"), no);
  EXPECT_EQ(tint("JobBoard/jobJunior[0]"), yes);
  EXPECT_FALSE(CriminalRecordCheck(DeskOf(t.m()), 2).ok);

  // Course cards: available while affordable.
  t.Show(12);
  EXPECT_EQ(tint("EducationHolder/Training[0]"), no);
  // The course costs 100, so a balance of exactly the price is enough. The screen is shown again
  // afterwards because the card would otherwise keep its old colour.
  t.m().finance.BankBalance = 100;
  t.Show(12);
  EXPECT_EQ(tint("EducationHolder/Training[0]"), yes);
}

}  // namespace
}  // namespace orv
