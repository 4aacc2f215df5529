/*
 * Builds the career hub and the panels reached from it, and wires their buttons to the panel map.
 * The job board and education cards are sorted into sections here, so the catalogue must be loaded
 * before BuildCareerScreens runs. The job list, resume and licence office panels instead get a
 * behaviour that fills or refreshes them on show, and pointers to these are kept in Managers.
 */
#include "career/CareerHub.h"

#include <string>
#include <vector>

#include "career/CareerScreens.h"
#include "game/Managers.h"

namespace orv {

void BuildCareerScreens(ui::Root& root, Managers& m) {
  GameButtonMap& map = m.buttonMap;
  auto& hub = AddPanel(root, map, "CareerHub", "Career", Panel::CareerHub);
  {
    auto& grid = hub.Add<ui::Group>("Career", ui::Layout::TileGrid);
    grid.columns = 2;
    PanelButton(grid, "OpenJobBoard", "Job board", "briefcase", map, Panel::JobBoard);
    PanelButton(grid, "OpenEducation", "Education", "cap", map, Panel::Education);
    PanelButton(grid, "OpenResume", "Resume", "book", map, Panel::Resume);
    PanelButton(grid, "OpenLicenseCenter", "Licence office", "car", map, Panel::LicenceOffice);
    PanelButton(grid, "OpenWeek", "Week", "calendar", map, Panel::WeekSchedule);
    BackButton(hub, map, Panel::MainScreen);
  }

  auto& board = AddPanel(root, map, "JobBoard", "Job board", Panel::JobBoard);
  {
    board.Add<ui::Label>("FieldsTitle", "This month's offers", ui::TextStyle::Title);
    auto& fields = board.Add<ui::Group>("Fields", ui::Layout::TileGrid);
    fields.columns = 2;
    // The count must match the eight entries of kJobFieldNames and kJobFieldIcons.
    for (int i = 0; i < 8; ++i) {
      // Each handler copies i, because it runs long after the loop variable is gone; m is held by
      // reference, so it must outlive the buttons.
      fields
          .Add<ui::Button>("openjobPortal" + std::to_string(i), kJobFieldNames[i],
                           [&m, i] { m.jobs.currentAvailableJobs.openjobPortal(i); })
          .icon = kJobFieldIcons[i];
    }
    // Every job of the catalogue, by working pattern.
    board.Add<ui::Label>("InternshipTitle", "Internships", ui::TextStyle::Title);
    std::vector<int> internship, partTime, junior;
    for (const Job& job : m.data.catalogue.jobs) {
      // Any category other than full-time and part-time falls into the internship list, so a new
      // JobType would appear there unless it gets a branch of its own.
      std::vector<int>& into = job.Category == JobType::FullTIme   ? junior
                               : job.Category == JobType::PartTime ? partTime
                                                                   : internship;
      into.push_back(job.JobID);
    }
    // The last argument marks the ids as jobs; with false, as in the education lists below, the
    // same numbers would mean courses.
    AddTaskCardList(board, "jobInternship", m, std::move(internship), true);
    board.Add<ui::Label>("PartTimeTitle", "Part-time jobs", ui::TextStyle::Title);
    AddTaskCardList(board, "jobPartTime", m, std::move(partTime), true);
    board.Add<ui::Label>("FullTimeTitle", "Full-time jobs", ui::TextStyle::Title);
    AddTaskCardList(board, "jobJunior", m, std::move(junior), true);
    BackButton(board, map, Panel::CareerHub);
  }

  auto& list = AddPanel(root, map, "JobCategory", "Jobs", Panel::JobList);
  m.jobCategory = &list.Attach<JobCategory>(list, m);

  auto& education = AddPanel(root, map, "EducationHolder", "Education", Panel::Education);
  {
    struct Section {
      const char* name;
      const char* title;
    } sections[] = {{"College", "Bachelor degrees"},
                    {"University", "Master degrees"},
                    {"LongCourses", "Diplomas"},
                    {"ShortCourses", "Certificates"},
                    {"Training", "Training"}};
    std::vector<int> ids[5];
    for (const Education& course : m.data.catalogue.courses) {
      const int kind = static_cast<int>(course.Category);
      // Categories valued 1 to 4 take bins 0 to 3 and anything else goes to bin 4, Training; a
      // category valued 2 lands in bin 1, University. The order of sections therefore has to
      // follow the enum's values.
      ids[kind >= 1 && kind <= 4 ? kind - 1 : 4].push_back(course.CourseID);
    }
    for (int i = 0; i < 5; ++i) {
      education.Add<ui::Label>(std::string(sections[i].name) + "Title", sections[i].title,
                               ui::TextStyle::Title);
      AddTaskCardList(education, sections[i].name, m, std::move(ids[i]), false);
    }
    BackButton(education, map, Panel::CareerHub);
  }

  auto& resume = AddPanel(root, map, "ResumeShow", "Resume", Panel::Resume);
  m.resume = &resume.Attach<ResumeShow>(resume, m);
  auto& licence = AddPanel(root, map, "LicenseCenter", "Licence office", Panel::LicenceOffice);
  m.licenseCenter = &licence.Attach<LicenseCenter>(licence, m);
}

}  // namespace orv
