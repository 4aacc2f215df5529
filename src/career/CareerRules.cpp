/*
 * Works out what a job, course or driving licence still asks of the player, and carries out the
 * taking. The two shortfall functions measure the conditions separately, the check functions turn
 * those measures into a Verdict, and TakeJob, Enrol and GetDrivingLicence change state only after
 * the refusals have been ruled out. They all work through a CareerDesk, whose references reach the
 * live game, so pushing an id or subtracting hours takes effect at once. Job and course ids double
 * as vector indices.
 */
#include "career/CareerRules.h"

#include <algorithm>
#include <iterator>

#include "game/Managers.h"

namespace orv {

namespace {
const char* const kNotQualified = "You are not qualified for this job";
const char* const kNoTime = "Insufficient Time";
const char* const kNoFunds = "Insufficient Funds";

bool Holds(const CareerDesk& d, int jobId) {
  return std::find(d.activeJobs.begin(), d.activeJobs.end(), jobId) != d.activeJobs.end();
}
// There is no range check, so the id must be a valid index into the job list.
const Job& JobOf(const CareerDesk& d, int id) { return d.jobs[static_cast<std::size_t>(id)]; }
}  // namespace

// The desk borrows from m: its references and the pay callback must not outlive it. The year is
// the exception, copied when the desk is made, so build a new desk for each action instead of
// keeping one across a change of year. The initialisers follow the member order of CareerDesk.
CareerDesk DeskOf(Managers& m) {
  return CareerDesk{m.jobs.JobList,
                    m.jobs.ActiveJobs,
                    m.jobs.Experiance,
                    m.education,
                    m.crime,
                    m.timeCode.year,
                    m.player.WeekTime,
                    m.player.drivingLicense,
                    m.finance.BankBalance,
                    [&m](float amount) { m.finance.DeductThisAmount(amount); }};
}

namespace {
// Months a way of meeting the experience asked still lacks; 0 when it is met.
int MonthsShortIn(const CareerDesk& d, int jobId, int months) {
  // With 24 months asked and 20 worked this gives 4; with 30 worked it gives 0, not -6.
  return std::max(0, months - d.experience[static_cast<std::size_t>(jobId)]);
}
bool Completed(const EducationHolder& eh, int courseId) {
  // A negative id turns into a huge unsigned number, so the one size test below rejects it as well
  // as an id past the end.
  const auto i = static_cast<std::size_t>(courseId);
  return i < eh.itsGraduated.size() && eh.itsGraduated[i];
}
}  // namespace

// Fills in every condition without stopping at the first failure, so that a card can list them all
// while each check picks out the ones it needs.
JobShortfall JobShortfallOf(const CareerDesk& d, int jobId) {
  const Job& job = JobOf(d, jobId);
  JobShortfall s;
  s.held = Holds(d, jobId);
  if (job.RequirementEducation >= 0 && !Completed(d.education, job.RequirementEducation)) {
    s.course = job.RequirementEducation;
  }
  // Either prerequisite job will do: the experience is short only when both are.
  const MonthsShort ways[] = {
      {job.RequirementJob,
       job.RequirementJob >= 0 ? MonthsShortIn(d, job.RequirementJob, job.PreExperiance) : 0},
      {job.RequirementJob2,
       job.RequirementJob2 >= 0 ? MonthsShortIn(d, job.RequirementJob2, job.PreExperiance2) : 0}};
  // An unused slot also has 0 months, so the job >= 0 test keeps it from passing as a met
  // prerequisite.
  const bool met = std::any_of(std::begin(ways), std::end(ways),
                               [](const MonthsShort& w) { return w.job >= 0 && w.months == 0; });
  const bool asked = job.RequirementJob >= 0 || job.RequirementJob2 >= 0;
  // When neither way is met, both are reported: 24 and 12 months asked, with 20 and 10 worked,
  // gives entries of 4 and 2 months.
  if (asked && !met) {
    for (const MonthsShort& w : ways)
      if (w.job >= 0) s.experience.push_back(w);
  }
  s.licence = job.DrivingLicenceRequired && !d.drivingLicense;
  const CrimeManager& c = d.crime;
  // A last jailed year of 2020 still counts in 2022 (difference 2) and leaves 2020 + 3 - 2022 = 1
  // year to wait; in 2023 the difference is 3 and the record no longer matters. A salary of
  // exactly 3000 is exempt. Inside this branch the result is at least 1, which lets 0 mean no
  // obstacle.
  if (c.JailedTime >= 1 && d.year - c.LastJailedYear <= 2 && job.Salary > 3000.0f) {
    s.recordYears = c.LastJailedYear + 3 - d.year;
  }
  // A 40-hour job with 25 hours free is 15 short; spare hours count as 0.
  s.hours = std::max(0, job.GetWeekCost() - d.weekTime);
  return s;
}

CourseShortfall CourseShortfallOf(const CareerDesk& d, int courseId) {
  const EducationHolder& eh = d.education;
  const Education& course = eh.CourseAt(courseId);
  CourseShortfall s;
  s.completed = Completed(eh, courseId);
  s.inProgress = eh.InProgress(courseId);
  if (course.RequirementEducation >= 0 && !Completed(eh, course.RequirementEducation)) {
    s.course = course.RequirementEducation;
  }
  const auto price = static_cast<float>(course.CostPrice);
  if (!(d.balance >= price)) s.money = price - d.balance;  // NaN is short too
  s.hours = std::max(0, course.GetWeekCost() - d.weekTime);
  return s;
}

// Leaves out free hours and the criminal record, which TakeJob tests itself. The result can be a
// refusal with no text.
Verdict JobRequirementCheck(const CareerDesk& d, int jobId) {
  const JobShortfall s = JobShortfallOf(d, jobId);
  if (s.held) return Verdict::No("You are already doing this job");
  const Job& job = JobOf(d, jobId);
  std::optional<std::string> text;
  if (s.course >= 0) text = kNotQualified;
  // Short of both prerequisite jobs says so; short of the only one is refused in silence.
  if (!s.experience.empty() && job.RequirementJob >= 0 && job.RequirementJob2 >= 0) {
    text = kNotQualified;
  }
  // Returns at once, so this text replaces a "not qualified" set above.
  if (s.licence) return Verdict::No("Driving license required");
  return {s.course < 0 && s.experience.empty(), text};
}

Verdict CriminalRecordCheck(const CareerDesk& d, int jobId) {
  if (JobShortfallOf(d, jobId).recordYears == 0) return Verdict::Yes();
  return Verdict::No(
      "Criminal Record Found!\nDon't get caught again in any criminal activity.\nLet some years "
      "pass, so employers can trust you.\nMeanwhile, you can apply for lower-salary jobs.");
}

Verdict CourseRequirementCheck(const CareerDesk& d, int courseId) {
  const EducationHolder& eh = d.education;
  const CourseShortfall s = CourseShortfallOf(d, courseId);
  // A NaN shortfall fails this comparison, so a balance that is not a number is refused.
  const bool affordable = s.money <= 0.0f;
  // The two branches order their refusals differently: without a prerequisite "completed" is
  // tested first, with one "in progress" is. This only shows for a course that is both.
  if (eh.CourseAt(courseId).RequirementEducation < 0) {
    if (s.completed) return Verdict::No("You have already completed this course");
    if (s.inProgress) return Verdict::No("You are already pursuing this course");
    if (affordable) return Verdict::Yes();
    return Verdict::No(kNoFunds);
  }
  if (s.inProgress) return Verdict::No("You are already pursuing this course");
  if (eh.itsGraduated.empty()) return Verdict::No();
  if (s.completed) return Verdict::No("You have already completed this course");
  if (s.course < 0 && affordable) return Verdict::Yes();
  if (s.course < 0) return Verdict::No(kNoFunds);
  return Verdict::No("You are not qualified for this course");
}

// Changes the desk only in the last steps, so a refusal leaves the jobs and hours untouched.
Verdict TakeJob(CareerDesk& d, int jobId) {
  const Job& job = JobOf(d, jobId);
  // This test keeps weekTime from going below zero at the subtraction: 40 free hours and a 40-hour
  // job leave exactly 0.
  if (JobShortfallOf(d, jobId).hours > 0) return Verdict::No(kNoTime);
  // Both verdicts are worked out before either is returned, so that the record's refusal can take
  // precedence over a missing qualification.
  const Verdict qualified = JobRequirementCheck(d, jobId);
  const Verdict record = CriminalRecordCheck(d, jobId);
  if (!record.ok) return record;
  if (!qualified.ok) return qualified;
  d.activeJobs.push_back(jobId);
  d.weekTime -= job.GetWeekCost();
  return Verdict::Yes("You got the job");
}

Verdict Enrol(CareerDesk& d, int courseId) {
  EducationHolder& eh = d.education;
  const Education& course = eh.CourseAt(courseId);
  if (CourseShortfallOf(d, courseId).hours > 0) return Verdict::No(kNoTime);
  Verdict allowed = CourseRequirementCheck(d, courseId);
  if (!allowed.ok) return allowed;
  // The tuition was checked just above. From here on nothing refuses, so payment, months left,
  // enrolment and hours change together.
  d.pay(static_cast<float>(course.CostPrice));
  eh.TimeLeft[static_cast<std::size_t>(courseId)] = course.GetDuration();
  eh.ActiveCourse.push_back(courseId);
  d.weekTime -= course.GetWeekCost();
  return Verdict::Yes("You have enrolled onto the " + course.CourseTitle);
}

Verdict GetDrivingLicence(CareerDesk& d, int drivingCourse) {
  if (d.drivingLicense) return Verdict::No("You Already Have Driving License");
  const auto& graduated = d.education.itsGraduated;
  // An id outside the records is refused without text; Graduated would merely answer false and
  // send the player to a driving school that is not there.
  if (drivingCourse < 0 || static_cast<std::size_t>(drivingCourse) >= graduated.size()) {
    return Verdict::No();
  }
  if (!d.education.Graduated(drivingCourse)) {
    return Verdict::No("Driving School(Training) Required");
  }
  if (d.balance < kLicencePrice) return Verdict::No(kNoFunds);
  d.pay(kLicencePrice);
  d.drivingLicense = true;
  return Verdict::Yes("You Got The Driving License");
}

int DegreeIQBonus(EducationType kind) {
  switch (kind) {
    case EducationType::Bachelor:
      return 20;
    case EducationType::Master:
      return 30;
    case EducationType::LongCourse:
      return 5;
    default:
      return 0;
  }
}

}  // namespace orv
