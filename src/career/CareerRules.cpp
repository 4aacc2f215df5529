#include "career/CareerRules.h"

#include <algorithm>

#include "game/Managers.h"

namespace orv {

namespace {
const char* const kNotQualified = "You are not qualified for this job";
const char* const kNoTime = "Insufficient Time";
const char* const kNoFunds = "Insufficient Funds";

bool Holds(const CareerDesk& d, int jobId) {
  return std::find(d.activeJobs.begin(), d.activeJobs.end(), jobId) != d.activeJobs.end();
}
const Job& JobOf(const CareerDesk& d, int id) { return d.jobs[static_cast<std::size_t>(id)]; }
}  // namespace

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

Verdict JobRequirementCheck(const CareerDesk& d, int jobId) {
  const Job& job = JobOf(d, jobId);
  if (Holds(d, jobId)) return Verdict::No("You are already doing this job");
  std::optional<std::string> text;
  bool education = true;
  if (job.RequirementEducation >= 0 &&
      !d.education.itsGraduated[static_cast<std::size_t>(job.RequirementEducation)]) {
    education = false;
    text = kNotQualified;
  }
  auto months = [&](int id) { return d.experience[static_cast<std::size_t>(id)]; };
  bool experience = true;
  if (job.RequirementJob >= 0 && job.RequirementJob2 >= 0) {
    experience = months(job.RequirementJob) >= job.PreExperiance ||
                 months(job.RequirementJob2) >= job.PreExperiance2;
    if (!experience) text = kNotQualified;
  } else if (job.RequirementJob >= 0) {
    experience = months(job.RequirementJob) >= job.PreExperiance;
  } else if (job.RequirementJob2 >= 0) {
    experience = months(job.RequirementJob2) >= job.PreExperiance2;
  }
  if (job.DrivingLicenceRequired && !d.drivingLicense) {
    return Verdict::No("Driving license required");
  }
  return {education && experience, text};
}

Verdict CriminalRecordCheck(const CareerDesk& d, int jobId) {
  if (d.crime.JailedTime < 1) return Verdict::Yes();
  if (d.year - d.crime.LastJailedYear > 2) return Verdict::Yes();
  if (JobOf(d, jobId).Salary <= 3000.0f) return Verdict::Yes();
  return Verdict::No(
      "Criminal Record Found!\nDon't get caught again in any criminal activity.\nLet some years "
      "pass, so employers can trust you.\nMeanwhile, you can apply for lower-salary jobs.");
}

Verdict CourseRequirementCheck(const CareerDesk& d, int courseId) {
  const EducationHolder& eh = d.education;
  const Education& course = eh.CourseAt(courseId);
  const bool completed = eh.itsGraduated[static_cast<std::size_t>(courseId)];
  const bool affordable = d.balance >= static_cast<float>(course.CostPrice);
  if (course.RequirementEducation < 0) {
    if (completed) return Verdict::No("You have already completed this course");
    if (eh.InProgress(courseId)) return Verdict::No("You are already pursuing this course");
    if (affordable) return Verdict::Yes();
    return Verdict::No(kNoFunds);
  }
  if (eh.InProgress(courseId)) return Verdict::No("You are already pursuing this course");
  if (eh.itsGraduated.empty()) return Verdict::No();
  if (completed) return Verdict::No("You have already completed this course");
  const bool prerequisite = eh.itsGraduated[static_cast<std::size_t>(course.RequirementEducation)];
  if (prerequisite && affordable) return Verdict::Yes();
  if (prerequisite) return Verdict::No(kNoFunds);
  return Verdict::No("You are not qualified for this course");
}

Verdict TakeJob(CareerDesk& d, int jobId) {
  const Job& job = JobOf(d, jobId);
  if (d.weekTime - job.GetWeekCost() < 0) return Verdict::No(kNoTime);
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
  if (d.weekTime - course.GetWeekCost() < 0) return Verdict::No(kNoTime);
  Verdict allowed = CourseRequirementCheck(d, courseId);
  if (!allowed.ok) return allowed;
  d.pay(static_cast<float>(course.CostPrice));
  eh.TimeLeft[static_cast<std::size_t>(courseId)] = course.GetDuration();
  eh.ActiveCourse.push_back(courseId);
  d.weekTime -= course.GetWeekCost();
  return Verdict::Yes("You have enrolled onto the " + course.CourseTitle);
}

Verdict GetDrivingLicence(CareerDesk& d, int drivingCourse) {
  if (d.drivingLicense) return Verdict::No("You Already Have Driving License");
  const auto& graduated = d.education.itsGraduated;
  if (drivingCourse < 0 || static_cast<std::size_t>(drivingCourse) >= graduated.size()) {
    return Verdict::No();
  }
  if (!graduated[static_cast<std::size_t>(drivingCourse)]) {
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
