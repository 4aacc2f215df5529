// What the job and course cards and the week's rows say of the player's standing: what is
// still lacking (never at odds with the refusal), experience, what a course gives, progress.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CareerGame.h"
#include "SmallCatalogue.h"
#include "career/CardTexts.h"
#include "career/CareerRules.h"
#include "career/TaskButton.h"

namespace orv {
namespace {

using testing::CareerGame;
using testing::MakeCourse;
using namespace testing::small;

// The workshop stands for the driving school where a course grants the licence.
struct Driving : Small {
  // Hands the workshop's id over as the driving course. A plain Small leaves that id at -1, so its
  // workshop is an ordinary course.
  Driving() : Small(kWorkshop) {}
  const Catalogue& cat() { return m().data.catalogue; }
};

// The shortfalls are filled in by hand and the catalogue only supplies the titles, so this checks
// the wording alone, without a running game.
TEST(CardTexts, WhatAJobStillAsksForInWords) {
  const DesignData d = SmallCatalogue();
  struct Case {
    const char* what;
    bool held;
    int course;
    std::vector<MonthsShort> experience;
    bool licence;
    int recordYears;
    int hours;
    std::vector<std::string> lines;
  };
  // A course of -1 means no course is asked for. The held row also asks for a course, a licence
  // and 10 hours, yet expects no lines: holding the job silences every other shortfall. Two
  // entries of experience are alternatives and share one line joined by "or", and a count of 1
  // takes the singular.
  const Case cases[] = {
      {"nothing", false, -1, {}, false, 0, 0, {}},
      {"held: nothing more to ask", true, kCertificate, {}, true, 0, 10, {}},
      {"the course", false, kCertificate, {}, false, 0, 0, {"needs Certificate"}},
      {"a month short", false, -1, {{kIntern, 1}}, false, 0, 0, {"needs 1 more month as Intern"}},
      {"either of two jobs",
       false,
       -1,
       {{kIntern, 19}, {kClerk, 12}},
       false,
       0,
       0,
       {"needs 19 more months as Intern or 12 more months as Clerk"}},
      {"the licence", false, -1, {}, true, 0, 0, {"needs a driving licence"}},
      {"a year of the record", false, -1, {}, false, 1, 0, {"needs 1 more year out of jail"}},
      {"an hour", false, -1, {}, false, 0, 1, {"needs 1 more free hour a week"}},
      {"everything, in the check's order",
       false,
       kDegree,
       {{kIntern, 4}},
       true,
       3,
       25,
       {"needs Degree", "needs 4 more months as Intern", "needs a driving licence",
        "needs 3 more years out of jail", "needs 25 more free hours a week"}},
  };
  for (const Case& c : cases) {
    // Names the row in a failure message, since all rows share the same expectation below.
    SCOPED_TRACE(c.what);
    JobShortfall s;
    s.held = c.held;
    s.course = c.course;
    s.experience = c.experience;
    s.licence = c.licence;
    s.recordYears = c.recordYears;
    s.hours = c.hours;
    EXPECT_EQ(JobLacks(d.catalogue, s), c.lines);
  }
  // The separator stands between lines and not after the last, so a label gets no empty line at
  // its end.
  EXPECT_EQ(JoinLines({"needs Degree", "needs a driving licence"}),
            "needs Degree\nneeds a driving licence");

  // A held job shows its experience even at 0 months, while a job not held shows nothing at 0, so
  // its card stays free of an empty count.
  const struct {
    bool held;
    int months;
    const char* text;
  } experience[] = {{true, 0, "Your job: 0 months of experience"},
                    {true, 1, "Your job: 1 month of experience"},
                    {true, 30, "Your job: 30 months of experience"},
                    {false, 0, ""},
                    {false, 7, "7 months of experience"}};
  for (const auto& e : experience) EXPECT_EQ(JobExperienceText(e.held, e.months), e.text);
}

TEST(CardTexts, WhatACourseGivesAndHowFarItHasCome) {
  const DesignData d = SmallCatalogue(kWorkshop);
  // The certificate opens 3 jobs because Nurse, Paramedic and Analyst name it as their required
  // education. The degree is asked for by the Master course alone, and that is a course, not a
  // job, so its text has no such clause. The workshop is the driving course in this catalogue and
  // gives the licence instead of a certificate.
  const struct {
    int id;
    const char* text;
  } gives[] = {
      {kCertificate, "Length: 6 Months\nGives: a certificate, opens 3 jobs"},
      {kDegree, "Length: 3 Years\nGives: IQ +20, a bachelor's degree"},
      {kMaster, "Length: 2 Years\nGives: IQ +30, a master's degree"},
      {kDiploma, "Length: 1 Year\nGives: IQ +5, a diploma"},
      {kWorkshop, "Length: 3 Months\nGives: the driving licence"},
  };
  for (const auto& g : gives) EXPECT_EQ(CourseGivesText(d.catalogue, g.id), g.text);
  // Where it is not the driving school, a short course gives its certificate.
  EXPECT_EQ(CourseGivesText(SmallCatalogue().catalogue, kWorkshop),
            "Length: 3 Months\nGives: a certificate");

  // Fields not named in a row keep their defaults. The rows in progress and completed carry hours
  // or money still short but expect no lines, because a course already begun or finished asks for
  // nothing more. The months left matter to the status only while the course is in progress: 36
  // left with nothing begun gives an empty status.
  const struct {
    const char* what;
    CourseShortfall s;
    int left;
    const char* status;
    std::vector<std::string> lines;
  } cases[] = {
      {"open to enrol", {}, 6, "", {}},
      {"in progress", {.inProgress = true, .hours = 30}, 7, "in progress, 7 months left", {}},
      {"a month left", {.inProgress = true}, 1, "in progress, 1 month left", {}},
      {"completed", {.completed = true, .course = kDegree, .money = 10.0f}, 0, "completed", {}},
      {"everything short",
       {.course = kDegree, .money = 1200.0f, .hours = 5},
       36,
       "",
       {"needs Degree", "needs $1.20K more", "needs 5 more free hours a week"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(CourseStatusText(c.s, c.left), c.status);
    EXPECT_EQ(CourseLacks(d.catalogue, c.s), c.lines);
  }
}

// A copy of what applying and enrolling change, so that a trial leaves the game as it was.
struct Trial {
  // The desk is built on this object's copies of the jobs held, the education, the week, the
  // licence and the balance, and its paying function takes from the copied balance. That function
  // captures this, so a Trial must stay where it was made: the desk of a copy would still charge
  // the first object's balance.
  explicit Trial(const CareerDesk& d)
      : active(d.activeJobs),
        education(d.education),
        week(d.weekTime),
        licence(d.drivingLicense),
        balance(d.balance),
        desk{d.jobs, active, d.experience, education, d.crime,
             d.year, week,   licence,      balance,   [this](float a) { balance -= a; }} {}
  std::vector<int> active;
  EducationHolder education;
  int week;
  bool licence;
  float balance;
  // Declared last because members are initialised in order of declaration, and the desk is built
  // from the ones above.
  CareerDesk desk;
};

// Whatever the player's standing, a card lacks nothing exactly when pressing it would work.
TEST(CardTexts, ACardLacksNothingExactlyWhenItsPressWouldSucceed) {
  using Arrange = std::function<void(Driving&)>;
  // The values sit on the edges of the rules. Intern 5 is one month short of the Assistant's 6,
  // while Clerk 12 just meets the Supervisor's second way. A balance of 400 is the exact price of
  // the certificate, 4999 is one short of the Master's 5000, and 100 just pays for the workshop.
  // The fourth has jobs and a course already running, the last a recent time in jail.
  const Arrange standings[] = {
      [](Driving&) {},
      [](Driving& t) {
        t.Experience(kIntern) = 5;
        t.Experience(kClerk) = 12;
        t.m().finance.BankBalance = 400;
      },
      [](Driving& t) {
        t.Graduated(kCertificate) = true;
        t.Graduated(kDegree) = true;
        t.p().drivingLicense = true;
        t.Experience(kIntern) = 12;
        t.m().finance.BankBalance = 4999;
      },
      [](Driving& t) {
        t.jobs().ActiveJobs = {kIntern, kCourier};
        t.edu().ActiveCourse = {kDegree};
        t.p().WeekTime = 15;
        t.m().finance.BankBalance = 1e6f;
      },
      [](Driving& t) {
        t.m().crime.JailedTime = 2;
        t.m().crime.LastJailedYear = t.m().timeCode.year - 1;
        t.Experience(kClerk) = 12;
        t.p().WeekTime = 20;
        t.m().finance.BankBalance = 100;
      },
  };
  for (std::size_t i = 0; i < std::size(standings); ++i) {
    SCOPED_TRACE("standing " + std::to_string(i));
    // A new game for each standing, so that nothing arranged for one carries over to the next.
    Driving t;
    standings[i](t);
    // Taken after the standing is arranged, so that the shortfalls and the trials start from the
    // same state.
    const CareerDesk live = DeskOf(t.m());
    for (int id = 0; id < static_cast<int>(t.cat().jobs.size()); ++id) {
      SCOPED_TRACE(t.cat().jobs[static_cast<std::size_t>(id)].JobTitle);
      const JobShortfall s = JobShortfallOf(live, id);
      // Made anew for each id: a job taken in one trial would otherwise use up hours or a place
      // and change the answer for the next.
      Trial trial(live);
      // The held test is needed beside the empty list, because a held job lacks nothing in words
      // and yet cannot be taken again. The shortfall was worked out before the trial, so taking
      // the job cannot alter it.
      EXPECT_EQ(TakeJob(trial.desk, id).ok, !s.held && JobLacks(t.cat(), s).empty());
    }
    for (int id = 0; id < static_cast<int>(t.cat().courses.size()); ++id) {
      SCOPED_TRACE(t.cat().courses[static_cast<std::size_t>(id)].CourseTitle);
      const CourseShortfall s = CourseShortfallOf(live, id);
      Trial trial(live);
      // Completed and in progress are tested apart for the same reason: both give an empty list
      // although enrolling is refused.
      EXPECT_EQ(Enrol(trial.desk, id).ok,
                !s.completed && !s.inProgress && CourseLacks(t.cat(), s).empty());
    }
  }
}

TEST(CardTexts, AWeekRowFillsTowardWhatItLeadsTo) {
  const Education degree = MakeCourse("Degree", EducationType::Bachelor, 0);
  // The fill is the months done over the length: 27 left of 36 is 9 done, and 9 / 36 = 0.25. With
  // 40 left, more than the whole length, the count stays at 0 instead of going below it.
  const struct {
    int left;
    float fill;
    const char* text;
  } courses[] = {{36, 0.0f, "0 of 36 months done"},
                 {27, 0.25f, "9 of 36 months done"},
                 {0, 1.0f, "36 of 36 months done"},
                 {40, 0.0f, "0 of 36 months done"}};
  for (const auto& c : courses) {
    const RowProgress p = CourseRowProgress(degree, c.left);
    EXPECT_TRUE(p.shown);
    EXPECT_FLOAT_EQ(p.fill, c.fill);
    EXPECT_EQ(p.text, c.text);
  }

  // The intern's experience leads to the assistant and the paramedic (6 months), the runner
  // (12, as its second prerequisite job), the supervisor and the analyst (24, or 12 as a
  // clerk): the nearest not yet reached, the first in the catalogue on a tie, unless held or
  // met through the clerk.
  const struct {
    const char* what;
    int intern;
    int clerk;
    std::vector<int> held;
    bool shown;
    float fill;
    const char* text;
  } jobs[] = {
      {"the nearest first", 3, 0, {}, true, 0.5f, "3 of 6 months toward Assistant"},
      {"as the second prerequisite", 6, 0, {}, true, 0.5f, "6 of 12 months toward Runner"},
      {"a longer way", 18, 0, {}, true, 0.75f, "18 of 24 months toward Supervisor"},
      {"a held one is passed over",
       18,
       0,
       {kSupervisor},
       true,
       0.75f,
       "18 of 24 months toward Analyst"},
      {"met through the other job", 18, 12, {}, false, 0.0f, ""},
      {"all reached", 24, 0, {}, false, 0.0f, ""},
  };
  for (const auto& c : jobs) {
    SCOPED_TRACE(c.what);
    Small t;
    t.Experience(kIntern) = c.intern;
    t.Experience(kClerk) = c.clerk;
    t.jobs().ActiveJobs = c.held;
    const RowProgress p = JobRowProgress(DeskOf(t.m()), kIntern);
    EXPECT_EQ(p.shown, c.shown);
    EXPECT_EQ(p.text, c.text);
    // A row without a bar must also report an empty fill, so no old value can remain in it.
    EXPECT_FLOAT_EQ(p.fill, c.fill);
  }
  // A job nothing asks experience of has no bar.
  Small t;
  EXPECT_FALSE(JobRowProgress(DeskOf(t.m()), kBanker).shown);
}

// The built-in catalogue's cards and rows as the screens show them, following the player.
TEST(CareerCards, CardsAndRowsFollowThePlayersStanding) {
  CareerGame t;
  const int cook = t.JobId("line_cook");
  const int dishwasher = t.JobId("dishwasher");
  const int culinary = t.CourseId("lc_culinary");
  // Gives the widget itself, for its role or to keep hold of it, where t.Label gives just the
  // text.
  auto label = [&](const std::string& path) { return t.ui().FindAs<ui::Label>(path); };

  // The chef asks for the diploma and 18 months as a line cook.
  t.jobs().ActiveJobs = {cook};
  t.Experience(cook) = 14;
  t.Show(13);
  EXPECT_EQ(t.Label("JobBoard/jobJunior[0]/StatusText"), "Your job: 14 months of experience");
  EXPECT_EQ(t.Label("JobBoard/jobJunior[0]/LackText"), "");
  // The button says where the player stands: the job held is not offered again.
  auto button = [&](const std::string& path) { return t.ui().FindAs<ui::Button>(path); };
  // The ASSERT leaves this lambda alone, before the null pointer is used; the test itself goes on
  // with its next line.
  auto says = [&](const std::string& path, const char* text, bool enabled) {
    ui::Button* b = button(path);
    ASSERT_NE(b, nullptr) << path;
    EXPECT_EQ(b->text, text) << path;
    EXPECT_EQ(b->enabled, enabled) << path;
  };
  says("JobBoard/jobJunior[0]/OnClickApply", "Your job", false);
  // The chef's requirements are not met here, yet the button stays enabled: a shortfall is told by
  // the card and by the refusal, not by a disabled button.
  says("JobBoard/jobJunior[1]/OnClickApply", "Apply", true);
  t.jobs().ActiveJobs.clear();
  // The card is redrawn by a frame, so a change to the player's records needs one before its words
  // are read.
  t.Frames(1);
  says("JobBoard/jobJunior[0]/OnClickApply", "Apply", true);
  t.jobs().ActiveJobs = {cook};
  t.Frames(1);
  ui::Label* chef = label("JobBoard/jobJunior[1]/LackText");
  ASSERT_NE(chef, nullptr);
  // 18 months asked less the 14 worked leaves 4.
  EXPECT_EQ(chef->text, "needs Culinary Arts Diploma\nneeds 4 more months as Line Cook");
  EXPECT_EQ(chef->role, ui::TextRole::Refusal);
  // The words follow at once, while the card is on screen.
  t.Graduated(culinary) = true;
  t.Frames(1);
  EXPECT_EQ(chef->text, "needs 4 more months as Line Cook");

  // A course card: its length and gains, what is missing, then its progress.
  t.Graduated(culinary) = false;
  // The list holds long courses alone, in catalogue order, so the row is the number of long
  // courses before this one and not its course id.
  std::size_t row = 0;
  for (const Education& e : t.m().data.catalogue.courses) {
    if (e.CourseID == culinary) break;
    if (e.Category == EducationType::LongCourse) ++row;
  }
  const std::string card = "EducationHolder/LongCourses[" + std::to_string(row) + "]/";
  t.jobs().ActiveJobs.clear();
  t.Show(12);
  EXPECT_EQ(t.Label(card + "nameText"), "Culinary Arts Diploma");
  // rfind from position 0 checks the beginning of the text only, which leaves room for whatever
  // the card adds after the diploma.
  EXPECT_EQ(t.Label(card + "GivesText").rfind("Length: 1 Year\nGives: IQ +5, a diploma", 0), 0u);
  EXPECT_EQ(t.Label(card + "LackText"), "needs $5.50K more");
  t.m().finance.BankBalance = 6000;
  says(card + "OnClickApply", "Enrol", true);
  ASSERT_TRUE(t.Click(card + "OnClickApply"));
  EXPECT_EQ(t.Info(), "You have enrolled onto the Culinary Arts Diploma");
  t.Frames(1);
  EXPECT_EQ(t.Label(card + "StatusText"), "in progress, 12 months left");
  EXPECT_EQ(t.Label(card + "LackText"), "");
  says(card + "OnClickApply", "Enrolled", false);
  // One month left, so the next new month completes the course without playing through the whole
  // year.
  t.Left(culinary) = 1;
  t.NextMonth();
  // NextMonth stops once the month has been raised; one more frame lets the card show the result.
  t.Frames(1);
  EXPECT_EQ(t.Label(card + "StatusText"), "completed");
  EXPECT_EQ(label(card + "StatusText")->role, ui::TextRole::Achieved);
  says(card + "OnClickApply", "Completed", false);

  // The week: the dishwasher's months toward the line cook, a course toward its end.
  t.CloseInfo();
  t.jobs().ActiveJobs = {dishwasher};
  t.Experience(dishwasher) = 2;
  EnrolInCourse(t.m(), t.CourseId("tr_foodsafety"));
  t.Show(29);
  // Row 0 is the job and row 1 the course, as the texts checked below show.
  auto bar = [&](int i) {
    return t.ui().FindAs<ui::Image>("WeekManager/ProcessHolder[" + std::to_string(i) +
                                    "]/Progress");
  };
  auto barText = [&](int i) {
    return t.Label("WeekManager/ProcessHolder[" + std::to_string(i) + "]/ProgressText");
  };
  ASSERT_NE(bar(0), nullptr);
  EXPECT_TRUE(bar(0)->Visible());
  EXPECT_EQ(barText(0), "2 of 6 months toward Line Cook");
  EXPECT_FLOAT_EQ(bar(0)->fillAmount, 2.0f / 6.0f);
  EXPECT_EQ(barText(1), "0 of 3 months done");
  // One new month moves both rows by one: the job from 2 to 3 of 6, the course from 0 to 1 of 3.
  t.NextMonth();
  t.Frames(1);
  EXPECT_EQ(barText(0), "3 of 6 months toward Line Cook");
  EXPECT_EQ(barText(1), "1 of 3 months done");
  EXPECT_FLOAT_EQ(bar(1)->fillAmount, 1.0f / 3.0f);
}

}  // namespace
}  // namespace orv
