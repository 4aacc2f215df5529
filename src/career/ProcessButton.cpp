/*
 * Shows one held job or running course as a row and lets the player quit it. Update compares the
 * month count with the last one shown and rewrites the row only when it differs. Both quitting and
 * finding the task no longer active destroy the row.
 */
#include "career/ProcessButton.h"

#include <algorithm>

#include "career/CardTexts.h"
#include "career/CareerRules.h"
#include "career/CareerTexts.h"
#include "game/Managers.h"

namespace orv {

ProcessButton::ProcessButton(ui::Widget& row, Managers& m) : row_(row), m_(m) {
  nameText = &row.Add<ui::Label>("nameText");
  UpperPanelText = &row.Add<ui::Label>("UpperPanelText", "", ui::TextStyle::Caption);
  LowerPanelText = &row.Add<ui::Label>("LowerPanelText", "", ui::TextStyle::Caption);
  requirementText = &row.Add<ui::Label>("requirementText");
  Progress = &row.Add<ui::Image>("Progress", "bar/progress");
  ProgressText = &row.Add<ui::Label>("ProgressText", "", ui::TextStyle::Caption);
  // The bar stays out of sight until ShowProgress is told there is something to show.
  Progress->Hide();
  ProgressText->Hide();
  row.Add<ui::Button>("OnClickQuit", "Quit", [this] { OnClickQuit(); });
}

// TaskID indexes the month vectors unchecked, so it and ItsJob must be set before the first call.
void ProcessButton::Update() {
  if (ItsJob) {
    const int months = m_.jobs.Experiance[static_cast<std::size_t>(TaskID)];
    // The last month starts at -1, which no real count equals, so a new job with 0 months still
    // gets its texts.
    if (months == lastExperianceMonth) return;
    if (!m_.jobs.Holds(TaskID)) {
      // Returning here keeps the code below from filling in a row that is being destroyed.
      row_.Destroy();
      return;
    }
    lastExperianceMonth = months;
    const Job& job = m_.jobs.JobAt(TaskID);
    nameText->text = job.JobTitle;
    UpperPanelText->text = std::to_string(job.GetWeekCost()) + " Hour/Week";
    LowerPanelText->text = "Total Time Spend";
    requirementText->text = DurationText(months);
    ShowProgress(JobRowProgress(DeskOf(m_), TaskID));
  } else {
    const int months = m_.education.TimeLeft[static_cast<std::size_t>(TaskID)];
    if (months == lastTimeLeftMonth) return;
    if (!m_.education.InProgress(TaskID)) {
      row_.Destroy();
      return;
    }
    lastTimeLeftMonth = months;
    const Education& course = m_.education.CourseAt(TaskID);
    nameText->text = course.CourseTitle;
    UpperPanelText->text = std::to_string(course.GetWeekCost()) + " Hour/Week";
    LowerPanelText->text = "Total Time Left";
    requirementText->text = DurationText(months);
    ShowProgress(CourseRowProgress(course, months));
  }
}

void ProcessButton::ShowProgress(const RowProgress& p) {
  Progress->SetVisible(p.shown);
  ProgressText->SetVisible(p.shown);
  Progress->fillAmount = p.fill;
  ProgressText->text = p.text;
}

// Only the id leaves the active list; the months worked or left stay in their vectors. The row is
// destroyed here because Update looks at the active list only after the month count changes.
void ProcessButton::OnClickQuit() {
  auto drop = [this](std::vector<int>& list) {
    auto it = std::find(list.begin(), list.end(), TaskID);
    // Erasing at end() is undefined, so an id that is already gone is left alone.
    if (it != list.end()) list.erase(it);
  };
  drop(ItsJob ? m_.jobs.ActiveJobs : m_.education.ActiveCourse);
  row_.Destroy();
}

}  // namespace orv
