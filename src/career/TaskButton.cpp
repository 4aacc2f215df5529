#include "career/TaskButton.h"

#include "career/CareerScreens.h"
#include "career/CareerTexts.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

bool JobRequirementCheck(Managers& m, int jobId, bool CheckOnly) {
  const JobHolder& jh = m.jobs;
  const Job& job = jh.JobAt(jobId);
  auto say = [&](const char* text) {
    if (!CheckOnly) m.dialogs.ShowLowInfoBox(text);
  };
  if (jh.Holds(jobId)) {
    say("You are already doing this job");
    return false;
  }
  bool education = true;
  if (job.RequirementEducation >= 0 &&
      !m.education.itsGraduated[static_cast<std::size_t>(job.RequirementEducation)]) {
    education = false;
    say("You are not qualified for this job");
  }
  auto months = [&](int id) { return jh.Experiance[static_cast<std::size_t>(id)]; };
  bool experience = true;
  if (job.RequirementJob >= 0 && job.RequirementJob2 >= 0) {
    experience = months(job.RequirementJob) >= job.PreExperiance ||
                 months(job.RequirementJob2) >= job.PreExperiance2;
    if (!experience) say("You are not qualified for this job");
  } else if (job.RequirementJob >= 0) {
    experience = months(job.RequirementJob) >= job.PreExperiance;
  } else if (job.RequirementJob2 >= 0) {
    experience = months(job.RequirementJob2) >= job.PreExperiance2;
  }
  if (job.DrivingLicenceRequired && !m.player.drivingLicense) {
    say("Driving license required");
    return false;
  }
  return education && experience;
}

bool CriminalRecordCheck(Managers& m, int jobId, bool CheckOnly) {
  const CrimeManager& crime = m.crime;
  if (crime.JailedTime < 1) return true;
  if (m.timeCode.year - crime.LastJailedYear > 2) return true;
  if (m.jobs.JobAt(jobId).Salary <= 3000.0f) return true;
  if (!CheckOnly) {
    m.dialogs.ShowLowInfoBox(
        "Criminal Record Found!\nDon't get caught again in any criminal activity.\nLet some years "
        "pass, so employers can trust you.\nMeanwhile, you can apply for lower-salary jobs.");
  }
  return false;
}

bool CourseRequirementCheck(Managers& m, int courseId, bool CheckOnly) {
  const EducationHolder& eh = m.education;
  const Education& course = eh.CourseAt(courseId);
  auto answer = [&](bool yes, const char* text) {
    if (!CheckOnly && text) m.dialogs.ShowLowInfoBox(text);
    return yes;
  };
  const bool completed = eh.itsGraduated[static_cast<std::size_t>(courseId)];
  const bool affordable = m.finance.BankBalance >= static_cast<float>(course.CostPrice);
  if (course.RequirementEducation < 0) {
    if (completed) return answer(false, "You have already completed this course");
    if (eh.InProgress(courseId)) return answer(false, "You are already pursuing this course");
    if (affordable) return true;
    return answer(false, "Insufficient Funds");
  }
  if (eh.InProgress(courseId)) return answer(false, "You are already pursuing this course");
  if (eh.itsGraduated.empty()) return false;
  if (completed) return answer(false, "You have already completed this course");
  const bool prerequisite = eh.itsGraduated[static_cast<std::size_t>(course.RequirementEducation)];
  if (prerequisite && affordable) return true;
  if (prerequisite) return answer(false, "Insufficient Funds");
  return answer(false, "You are not qualified for this course");
}

void ApplyForJob(Managers& m, int jobId) {
  const Job& job = m.jobs.JobAt(jobId);
  if (m.player.WeekTime - job.GetWeekCost() < 0) {
    m.dialogs.ShowLowInfoBox("Insufficient Time");
    return;
  }
  const bool qualified = JobRequirementCheck(m, jobId, false);
  const bool record = CriminalRecordCheck(m, jobId, false);
  if (!qualified || !record) return;
  m.jobs.ActiveJobs.push_back(jobId);
  m.player.WeekTime -= job.GetWeekCost();
  m.dialogs.ShowLowInfoBox("You got the job");
}

void EnrolInCourse(Managers& m, int courseId) {
  const Education& course = m.education.CourseAt(courseId);
  if (m.player.WeekTime - course.GetWeekCost() < 0) {
    m.dialogs.ShowLowInfoBox("Insufficient Time");
    return;
  }
  if (!CourseRequirementCheck(m, courseId, false)) return;
  m.finance.DeductThisAmount(static_cast<float>(course.CostPrice));
  m.education.TimeLeft[static_cast<std::size_t>(courseId)] = course.GetDuration();
  m.education.ActiveCourse.push_back(courseId);
  m.player.WeekTime -= course.GetWeekCost();
  m.dialogs.ShowLowInfoBox("You have enrolled onto the " + course.CourseTitle);
}

TaskButton::TaskButton(ui::Widget& card, Managers& m) : card_(card), m_(m) {
  btnColor = &card.Add<ui::Image>("btnColor", "card/status");
  Icon = &card.Add<ui::Image>("Icon");
  nameText = &card.Add<ui::Label>("nameText", "", ui::TextStyle::Title);
  UpperPanelText = &card.Add<ui::Label>("UpperPanelText", "", ui::TextStyle::Caption);
  ApplyButton = &card.Add<ui::Button>("OnClickApply", "Apply", [this] { OnClickApply(); });
}

void TaskButton::LoadTexts() {
  const Catalogue& c = m_.data.catalogue;
  if (ItsJob) {
    const Job& job = m_.jobs.JobAt(TaskID);
    nameText->text = job.JobTitle;
    UpperPanelText->text = "(Salary : " + MoneyForamt(job.Salary) + " / Months)\n(" +
                           std::to_string(job.GetWeekCost()) + " Hour / Week)\n\n" +
                           JobRequirementText(c, job);
    ApplyButton->text = "Apply";
    Icon->sprite =
        job.Category2 >= 0 && job.Category2 < 8 ? kJobFieldIcons[job.Category2] : "briefcase";
  } else {
    const Education& course = m_.education.CourseAt(TaskID);
    nameText->text = course.CourseTitle;
    UpperPanelText->text = "(Cost : " + MoneyForamt(static_cast<float>(course.CostPrice)) + ")\n(" +
                           std::to_string(course.GetWeekCost()) + " Hour / Week)\n\n" +
                           CourseRequirementText(c, course);
    ApplyButton->text = "Enrol";
    switch (course.Category) {
      case EducationType::Bachelor:
      case EducationType::Master:
        Icon->sprite = "cap";
        break;
      case EducationType::Other:
        Icon->sprite = TaskID == c.DrivingCourse ? "car" : "gear";
        break;
      default:
        Icon->sprite = "book";
        break;
    }
  }
  ProfileLoaded = true;
}

void TaskButton::Update() {
  if (TaskID == lastID) return;
  lastID = TaskID;
  const bool available =
      ItsJob ? JobRequirementCheck(m_, TaskID, true) : CourseRequirementCheck(m_, TaskID, true);
  btnColor->tint = available ? AvailableJobColor : UnavailableJobColor;
  LoadTexts();
}

void TaskButton::Bind(int taskId, bool itsJob) {
  TaskID = taskId;
  ItsJob = itsJob;
  lastID = -1;
  if (card_.IsShown()) {
    Update();
  } else {
    LoadTexts();
  }
}

void TaskButton::OnClickApply() {
  if (ItsJob) {
    ApplyForJob(m_, TaskID);
  } else {
    EnrolInCourse(m_, TaskID);
  }
}

}  // namespace orv
