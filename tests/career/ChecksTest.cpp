// Who may take a job or enrol in a course: the job check, the criminal record, the course
// check, and what applying and enrolling do with them.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "CareerGame.h"
#include "SmallCatalogue.h"
#include "career/CareerRules.h"
#include "career/TaskButton.h"

namespace orv {
namespace {

using testing::CareerGame;
using namespace testing::small;

using Arrange = std::function<void(Small&)>;

// Runs the checks in two ways: alone, on a desk made from a small game, and through ApplyForJob
// and EnrolInCourse, which act on the game and show the answer in its info box. The table tests
// describe each case as a setup step, an id and the expected verdict, and hand the rows to
// ExpectCheck. The later tests follow whole applications, by clicking a card or calling the
// function, and look at the jobs, hours and money left behind. Free hours are read after a frame
// has run, or set by hand after one.
struct CheckCase {
  const char* what;
  int id;
  Arrange setup;
  bool answer;
  std::optional<std::string> message;  // the text of its answer
};

// Texts are compared whole. Several checks can fail for one job, so which of these comes back
// shows which step had the last word.
const std::string kNotQualified = "You are not qualified for this job";
const std::string kLicence = "Driving license required";
const std::string kRecord =
    "Criminal Record Found!\nDon't get caught again in any criminal activity.\nLet some years "
    "pass, so employers can trust you.\nMeanwhile, you can apply for lower-salary jobs.";

// Runs a check on the game's desk: its answer and its text; a check itself shows nothing.
void ExpectCheck(const CheckCase& c, Verdict (*check)(const CareerDesk&, int)) {
  SCOPED_TRACE(c.what);
  // A new game for every row, so no experience, course or jail term carries over.
  Small t;
  c.setup(t);
  // The desk is made after the setup, so it carries the year, balance and licence that the setup
  // has just put in place.
  const Verdict v = check(DeskOf(t.m()), c.id);
  EXPECT_EQ(v.ok, c.answer);
  EXPECT_EQ(v.text, c.message);
  EXPECT_EQ(t.Info(), std::nullopt) << "a check shows nothing";
}

// A job already held ends the check at once. The other steps all run, and a later failure replaces
// the text of an earlier one: with both the course and the licence missing, the licence's text is
// returned. Where two prerequisite jobs are named, meeting either is enough. A single prerequisite
// that falls short refuses without a text of its own, so an earlier text stays if there is one.
TEST(JobCheck, EachStepAndTheMessageOfTheLastFailingOne) {
  // Sets the months worked as intern and as clerk. The numbers are captured by value because the
  // setup runs long after this call has returned.
  auto months = [](int intern, int clerk) {
    return [=](Small& t) {
      t.Experience(kIntern) = intern;
      t.Experience(kClerk) = clerk;
    };
  };
  // Joins two setups into one and keeps copies of both, so calls can be nested to combine three.
  auto then = [](Arrange a, Arrange b) {
    return [=](Small& t) {
      a(t);
      b(t);
    };
  };
  const Arrange nothing = [](Small&) {};
  const Arrange licence = [](Small& t) { t.p().drivingLicense = true; };
  const Arrange certificate = [](Small& t) { t.Graduated(kCertificate) = true; };
  // The supervisor asks for 24 months as intern or 12 as clerk: 5 and 12 pass, 23 and 11 do not.
  // The paramedic combines a course, a licence and 6 months as intern, so its rows show which text
  // wins when several are missing.
  const CheckCase cases[] = {
      {"nothing asked", kIntern, nothing, true, std::nullopt},
      {"already held", kIntern,
       [](Small& t) {
         // The job asked for is second in the list, so looking at the first entry alone would miss
         // it.
         t.jobs().ActiveJobs = {kClerk, kIntern};
       },
       false, "You are already doing this job"},
      {"already held stops before the licence", kCourier,
       [](Small& t) { t.jobs().ActiveJobs = {kCourier}; }, false, "You are already doing this job"},
      {"course not completed", kNurse, nothing, false, kNotQualified},
      {"course in progress is not completed", kNurse,
       [](Small& t) { t.edu().ActiveCourse = {kCertificate}; }, false, kNotQualified},
      {"course completed", kNurse, certificate, true, std::nullopt},
      {"two prerequisites, the second met", kSupervisor, months(5, 12), true, std::nullopt},
      {"two prerequisites, the first met", kSupervisor, months(24, 0), true, std::nullopt},
      {"two prerequisites, neither met", kSupervisor, months(23, 11), false, kNotQualified},
      {"one prerequisite a month short", kAssistant, months(5, 40), false, std::nullopt},
      {"one prerequisite met", kAssistant, months(6, 0), true, std::nullopt},
      {"only a second prerequisite, short", kRunner, months(11, 0), false, std::nullopt},
      {"only a second prerequisite, met", kRunner, months(12, 0), true, std::nullopt},
      {"licence missing", kCourier, nothing, false, kLicence},
      {"licence held", kCourier, licence, true, std::nullopt},
      {"course missing and experience short: the course's message", kParamedic, licence, false,
       kNotQualified},
      {"course missing and no licence: the licence's message", kParamedic, months(6, 0), false,
       kLicence},
      {"everything missing: the licence's message", kParamedic, nothing, false, kLicence},
      {"only the single experience short: silent", kParamedic,
       then(then(certificate, licence), months(5, 0)), false, std::nullopt},
      {"everything met", kParamedic, then(then(certificate, licence), months(6, 0)), true,
       std::nullopt},
      {"course missing, experience met", kAnalyst, months(24, 0), false, kNotQualified},
      {"course met, neither prerequisite", kAnalyst, certificate, false, kNotQualified},
      {"course met, the second prerequisite", kAnalyst, then(certificate, months(0, 12)), true,
       std::nullopt},
  };
  for (const CheckCase& c : cases) ExpectCheck(c, JobRequirementCheck);
}

// The record bars a salary above 3000 while fewer than three years have passed since release.
// Released in 2032, a person is refused in 2034 (2 years) and accepted in 2035 (3 years).
TEST(CriminalRecord, AHigherSalaryWaitsThreeYearsAfterRelease) {
  // The three numbers are the time served, the year of release and the current year. A time of 0
  // means no record, whatever the year of release says.
  auto jailed = [](int years, int released, int now) {
    return [=](Small& t) {
      t.m().crime.JailedTime = years;
      t.m().crime.LastJailedYear = released;
      t.m().timeCode.year = now;
    };
  };
  // 3000 and 3001 sit on either side of the limit: the porter is accepted in the very year of
  // release, while the broker is still refused two years later.
  const CheckCase cases[] = {
      {"never jailed", kBanker, jailed(0, 2032, 2032), true, std::nullopt},
      {"3500 in the year of release", kBanker, jailed(2, 2032, 2032), false, kRecord},
      {"3500 a year later", kBanker, jailed(2, 2032, 2033), false, kRecord},
      {"3500 two years later", kBanker, jailed(2, 2032, 2034), false, kRecord},
      {"3500 three years later", kBanker, jailed(2, 2032, 2035), true, std::nullopt},
      {"3001 two years later", kBroker, jailed(1, 2032, 2034), false, kRecord},
      {"3000 in the year of release", kPorter, jailed(2, 2032, 2032), true, std::nullopt},
      {"3000 a year later", kPorter, jailed(2, 2032, 2033), true, std::nullopt},
      {"one year in jail counts", kBanker, jailed(1, 2032, 2033), false, kRecord},
  };
  for (const CheckCase& c : cases) ExpectCheck(c, CriminalRecordCheck);
}

// The order depends on whether the course has a prerequisite. Without one, "completed" is tested
// before "pursuing"; with one, "pursuing" comes first. The rows where both are true pin this down.
// A missing prerequisite is reported before a lack of money.
TEST(CourseCheck, EachLineInItsOrder) {
  // The balance is compared with the price inclusively: 100 pays for the workshop and 99 does not.
  auto balance = [](float b) { return [=](Small& t) { t.m().finance.BankBalance = b; }; };
  auto with = [](Arrange a, Arrange b) {
    return [=](Small& t) {
      a(t);
      b(t);
    };
  };
  auto done = [](int id) { return [=](Small& t) { t.Graduated(id) = true; }; };
  // Puts the diploma in front, so the course in question is found only if the whole list is
  // searched.
  auto studying = [](int id) { return [=](Small& t) { t.edu().ActiveCourse = {kDiploma, id}; }; };
  const std::string completed = "You have already completed this course";
  const std::string pursuing = "You are already pursuing this course";
  const std::string funds = "Insufficient Funds";
  // Being enrolled in the degree does not count as having it, so the Master is refused even with
  // 9000 in the bank.
  const CheckCase cases[] = {
      {"no prerequisite, completed", kWorkshop, with(done(kWorkshop), balance(1000)), false,
       completed},
      {"no prerequisite, completed and in progress", kWorkshop,
       with(done(kWorkshop), studying(kWorkshop)), false, completed},
      {"no prerequisite, in progress", kWorkshop, with(studying(kWorkshop), balance(1000)), false,
       pursuing},
      {"no prerequisite, exactly the price", kWorkshop, balance(100), true, std::nullopt},
      {"no prerequisite, a dollar short", kWorkshop, balance(99), false, funds},
      {"prerequisite, in progress and completed", kMaster, with(done(kMaster), studying(kMaster)),
       false, pursuing},
      {"prerequisite, completed", kMaster, with(done(kMaster), balance(9000)), false, completed},
      {"prerequisite done, exactly the price", kMaster, with(done(kDegree), balance(5000)), true,
       std::nullopt},
      {"prerequisite done, short of money", kMaster, with(done(kDegree), balance(4999)), false,
       funds},
      {"prerequisite in progress, rich", kMaster, with(studying(kDegree), balance(9000)), false,
       "You are not qualified for this course"},
      {"prerequisite missing, poor", kMaster, with(done(kWorkshop), balance(0)), false,
       "You are not qualified for this course"},
  };
  for (const CheckCase& c : cases) ExpectCheck(c, CourseRequirementCheck);
}

TEST(ApplyForJob, TakesTheJobFromItsCard) {
  Small t;
  // The card has to be drawn before its button can be clicked.
  t.Show(13);
  ASSERT_TRUE(t.Click("JobBoard/jobInternship[0]/OnClickApply"));
  EXPECT_EQ(t.Info(), "You got the job");
  EXPECT_EQ(t.jobs().ActiveJobs, std::vector<int>{kIntern});
  // The free hours are checked after a frame: 80 less the intern's 40 leaves 40, and the clerk's
  // 20 later brings that down to 20.
  t.Frames(1);
  EXPECT_EQ(t.p().WeekTime, 40);
  // Several jobs at once, in the order taken; no fee.
  t.CloseInfo();
  ApplyForJob(t.m(), kClerk);
  EXPECT_EQ(t.Info(), "You got the job");
  t.Frames(1);
  EXPECT_EQ(t.jobs().ActiveJobs, (std::vector<int>{kIntern, kClerk}));
  EXPECT_EQ(t.p().WeekTime, 20);
  // The game starts with nothing in the bank, so any fee would show as a negative balance.
  EXPECT_EQ(t.m().finance.BankBalance, 0.0f);
}

TEST(ApplyForJob, TheWeekMustHaveRoomFirst) {
  const struct {
    int freeHours;
    int id;
    const char* message;
  } cases[] = {
      {35, kBanker, "Insufficient Time"}, {39, kIntern, "Insufficient Time"},
      {40, kIntern, "You got the job"},   {19, kClerk, "Insufficient Time"},
      {20, kClerk, "You got the job"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.freeHours);
    Small t;
    t.Frames(1);
    // Written after the frame and with no other frame before the application, so the check sees
    // exactly this number.
    t.p().WeekTime = c.freeHours;
    ApplyForJob(t.m(), c.id);
    EXPECT_EQ(t.Info(), c.message);
    // The expected holding follows from the message, so a row cannot report success without the
    // job being taken, or the reverse.
    EXPECT_EQ(t.jobs().Holds(c.id), std::string(c.message) == "You got the job");
  }
  // The hours come before every other check.
  Small t;
  // The intern job is already held and the week is too short as well. Both would refuse, and the
  // answer shows that the hours are looked at first.
  t.jobs().ActiveJobs = {kIntern};
  t.Frames(1);
  t.p().WeekTime = 35;
  ApplyForJob(t.m(), kIntern);
  EXPECT_EQ(t.Info(), "Insufficient Time");
}

TEST(ApplyForJob, BothChecksRunAndTheRecordSpeaksLast) {
  Small t;
  // Released in 2032 with the year at 2034 is two years, one short of what a higher salary needs.
  t.m().crime.JailedTime = 2;
  t.m().crime.LastJailedYear = 2032;
  t.m().timeCode.year = 2034;
  // Not qualified and a record: the record's message is the one left.
  ApplyForJob(t.m(), kSupervisor);
  EXPECT_EQ(t.Info(), kRecord);
  // Not qualified, and the salary is low enough for the record.
  t.CloseInfo();
  ApplyForJob(t.m(), kNurse);
  EXPECT_EQ(t.Info(), kNotQualified);
  // Qualified but refused for the record, until three years have passed.
  t.CloseInfo();
  // Twelve months as clerk meet the supervisor's second prerequisite, so only the record is left
  // to refuse.
  t.Experience(kClerk) = 12;
  ApplyForJob(t.m(), kSupervisor);
  EXPECT_EQ(t.Info(), kRecord);
  EXPECT_TRUE(t.jobs().ActiveJobs.empty());
  t.CloseInfo();
  // 2035 - 2032 = 3 years, the first year in which the record no longer bars the supervisor.
  t.m().timeCode.year = 2035;
  ApplyForJob(t.m(), kSupervisor);
  EXPECT_EQ(t.Info(), "You got the job");
  // A low salary is open at once.
  t.CloseInfo();
  // Back to the year of release, where the record is at its strictest; the porter's 3000 is still
  // within the limit.
  t.m().timeCode.year = 2032;
  ApplyForJob(t.m(), kPorter);
  EXPECT_EQ(t.Info(), "You got the job");
  EXPECT_EQ(t.jobs().ActiveJobs, (std::vector<int>{kSupervisor, kPorter}));
}

TEST(ApplyForJob, ASingleShortPrerequisiteIsRefusedWithoutAWord) {
  Small t;
  // One month short of the six the assistant asks for.
  t.Experience(kIntern) = 5;
  t.Show(13);
  ASSERT_TRUE(t.Click("JobBoard/jobJunior[1]/OnClickApply"));  // the assistant
  // The click itself succeeds and the application is refused, so an empty info box is the expected
  // answer and not a missed button.
  EXPECT_EQ(t.Info(), std::nullopt);
  EXPECT_TRUE(t.jobs().ActiveJobs.empty());
  // The same card is clicked again without reopening the panel: the check reads the experience at
  // the moment of the click.
  t.Experience(kIntern) = 6;
  ASSERT_TRUE(t.Click("JobBoard/jobJunior[1]/OnClickApply"));
  EXPECT_EQ(t.Info(), "You got the job");
}

TEST(EnrolInCourse, PaysTheTuitionAndStartsFromTheFullLength) {
  Small t;
  t.m().finance.BankBalance = 150;
  t.Left(kWorkshop) = 1;  // left over from an earlier start
  t.Show(12);
  ASSERT_TRUE(t.Click("EducationHolder/Training[0]/OnClickApply"));
  EXPECT_EQ(t.Info(), "You have enrolled onto the Workshop");
  EXPECT_EQ(t.m().finance.BankBalance, 50.0f);
  // The length is set again on enrolling: the leftover 1 becomes the full 3, so an old count
  // cannot shorten the course.
  EXPECT_EQ(t.Left(kWorkshop), 3);
  EXPECT_EQ(t.edu().ActiveCourse, std::vector<int>{kWorkshop});
  t.Frames(1);
  // The workshop takes 10 hours a week: 80 - 10 = 70.
  EXPECT_EQ(t.p().WeekTime, 70);

  // A Master after its Bachelor, any month of the year.
  t.CloseInfo();
  t.Graduated(kDegree) = true;
  // Exactly the Master's price, so the balance ends at 0.
  t.m().finance.BankBalance = 5000;
  t.m().timeCode.month = 7;
  EnrolInCourse(t.m(), kMaster);
  EXPECT_EQ(t.Info(), "You have enrolled onto the Master");
  EXPECT_EQ(t.m().finance.BankBalance, 0.0f);
  EXPECT_EQ(t.Left(kMaster), 24);
  EXPECT_EQ(t.edu().ActiveCourse, (std::vector<int>{kWorkshop, kMaster}));
  t.Frames(1);
  // The Master takes 30 more hours: 70 - 30 = 40.
  EXPECT_EQ(t.p().WeekTime, 40);
}

TEST(EnrolInCourse, ARefusalChangesNothing) {
  Small t;
  t.Frames(1);
  t.m().finance.BankBalance = 1000;
  // One hour less than the workshop needs. The 1000 in the bank covers its price of 100, so the
  // hours alone decide.
  t.p().WeekTime = 9;
  EnrolInCourse(t.m(), kWorkshop);  // 10 hours a week
  EXPECT_EQ(t.Info(), "Insufficient Time");
  t.CloseInfo();
  // With hours to spare, the next two refusals come from the course check. The Master is also too
  // expensive at 5000, yet the missing degree is what gets reported.
  t.p().WeekTime = 80;
  EnrolInCourse(t.m(), kMaster);
  EXPECT_EQ(t.Info(), "You are not qualified for this course");
  t.CloseInfo();
  EnrolInCourse(t.m(), kDegree);  // 2000
  EXPECT_EQ(t.Info(), "Insufficient Funds");
  // Checked after three refusals in a row, so a charge or an enrolment by any of them would show
  // here.
  EXPECT_EQ(t.m().finance.BankBalance, 1000.0f);
  EXPECT_TRUE(t.edu().ActiveCourse.empty());
  EXPECT_EQ(t.Left(kDegree), 36);
  // Exactly the hours left is enough.
  t.CloseInfo();
  t.p().WeekTime = 10;
  EnrolInCourse(t.m(), kWorkshop);
  EXPECT_EQ(t.Info(), "You have enrolled onto the Workshop");
}

}  // namespace
}  // namespace orv
