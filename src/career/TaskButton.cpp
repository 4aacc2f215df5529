/*
 * Drives the card that offers one job or course. Update does the full load, tint included, when
 * the card has a new id, and otherwise calls LoadStanding, which rewrites the status, the lacks
 * and the button only when the player's standing differs from the stored one. Pressing the button
 * goes through TakeJob or Enrol on a newly made desk, and the verdict is told through the dialogs.
 */
#include "career/TaskButton.h"

#include "career/CardTexts.h"
#include "career/CareerRules.h"
#include "career/CareerScreens.h"
#include "career/CareerTexts.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

void ApplyForJob(Managers& m, int jobId) {
  // The desk is a named variable because TakeJob takes it by non-const reference; the changes pass
  // through it to the managers.
  CareerDesk desk = DeskOf(m);
  Tell(m.dialogs, TakeJob(desk, jobId));
}

void EnrolInCourse(Managers& m, int courseId) {
  CareerDesk desk = DeskOf(m);
  Tell(m.dialogs, Enrol(desk, courseId));
}

TaskButton::TaskButton(ui::Widget& card, Managers& m) : card_(card), m_(m) {
  btnColor = &card.Add<ui::Image>("btnColor", "card/status");
  Icon = &card.Add<ui::Image>("Icon");
  nameText = &card.Add<ui::Label>("nameText", "", ui::TextStyle::Title);
  UpperPanelText = &card.Add<ui::Label>("UpperPanelText", "", ui::TextStyle::Caption);
  GivesText = &card.Add<ui::Label>("GivesText", "", ui::TextStyle::Caption);
  StatusText = &card.Add<ui::Label>("StatusText");
  LackText = &card.Add<ui::Label>("LackText");
  LackText->role = ui::TextRole::Refusal;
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
    // A card can be bound to a job after showing a course, so the course's text has to go.
    GivesText->text.clear();
    Icon->sprite =
        job.Category2 >= 0 && job.Category2 < 8 ? kJobFieldIcons[job.Category2] : "briefcase";
  } else {
    const Education& course = m_.education.CourseAt(TaskID);
    nameText->text = course.CourseTitle;
    UpperPanelText->text = "(Cost : " + MoneyForamt(static_cast<float>(course.CostPrice)) + ")\n(" +
                           std::to_string(course.GetWeekCost()) + " Hour / Week)\n\n" +
                           CourseRequirementText(c, course);
    GivesText->text = CourseGivesText(c, TaskID);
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
  // Forced, so that the labels are written even if the new standing equals the stored one.
  LoadStanding(true);
}

// Takes a snapshot of all that the lower half of the card depends on and compares it with the last
// one. If experience goes from 6 to 7 months, the snapshots differ and the texts are rebuilt;
// otherwise the work stops at the comparison.
void TaskButton::LoadStanding(bool always) {
  const CareerDesk desk = DeskOf(m_);
  Standing now;
  now.id = TaskID;
  now.job = ItsJob;
  if (ItsJob) {
    now.months = m_.jobs.Experiance[static_cast<std::size_t>(TaskID)];
    now.jobShort = JobShortfallOf(desk, TaskID);
  } else {
    // For a course, months means the time left, not the time served as it does for a job.
    now.months = m_.education.TimeLeft[static_cast<std::size_t>(TaskID)];
    now.courseShort = CourseShortfallOf(desk, TaskID);
  }
  if (!always && now == standing_) return;
  standing_ = std::move(now);
  const Catalogue& c = m_.data.catalogue;
  // A job held, or a course taken or done, is not offered again: the button says where the
  // player stands instead (the checks would refuse it anyway).
  if (ItsJob) {
    const bool held = standing_.jobShort.held;
    StatusText->text = JobExperienceText(held, standing_.months);
    StatusText->role = ui::TextRole::Plain;
    LackText->text = JoinLines(JobLacks(c, standing_.jobShort));
    ApplyButton->text = held ? "Your job" : "Apply";
    ApplyButton->enabled = !held;
  } else {
    const CourseShortfall& s = standing_.courseShort;
    StatusText->text = CourseStatusText(s, standing_.months);
    // In progress takes precedence over completed, here and in the button text below.
    StatusText->role = s.completed && !s.inProgress ? ui::TextRole::Achieved : ui::TextRole::Plain;
    LackText->text = JoinLines(CourseLacks(c, s));
    ApplyButton->text = s.inProgress ? "Enrolled" : s.completed ? "Completed" : "Enrol";
    ApplyButton->enabled = !s.inProgress && !s.completed;
  }
}

void TaskButton::Update() {
  if (TaskID == lastID) {
    LoadStanding(false);
    return;
  }
  lastID = TaskID;
  const CareerDesk desk = DeskOf(m_);
  const bool available =
      ItsJob ? JobRequirementCheck(desk, TaskID).ok : CourseRequirementCheck(desk, TaskID).ok;
  // The tint follows the requirement check alone, which does not look at free weekly hours.
  btnColor->tint = available ? AvailableJobColor : UnavailableJobColor;
  LoadTexts();
}

void TaskButton::Bind(int taskId, bool itsJob) {
  TaskID = taskId;
  ItsJob = itsJob;
  // No task has the id -1, so the next Update does a full load even if the number stays the same,
  // as when job 3 gives way to course 3.
  lastID = -1;
  if (card_.IsShown()) {
    Update();
  } else {
    // A hidden card gets its texts now but no tint; lastID stays -1, so its first Update supplies
    // the tint.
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
