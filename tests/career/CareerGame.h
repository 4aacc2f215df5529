#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "career/Catalogue.h"
#include "support/TestGame.h"

namespace orv::testing {

// A job for a hand-made catalogue; the id is set when the catalogue is finished.
inline Job MakeJob(std::string title, int field, float salary, JobType kind = JobType::FullTIme) {
  Job j;
  j.key = title;
  j.JobTitle = std::move(title);
  j.Category2 = field;
  j.Salary = salary;
  j.Category = kind;
  return j;
}

inline Education MakeCourse(std::string title, EducationType kind, int cost,
                            int prerequisite = -1) {
  Education e;
  e.key = title;
  e.CourseTitle = std::move(title);
  e.Category = kind;
  e.CostPrice = cost;
  e.RequirementEducation = prerequisite;
  return e;
}

// The built-in design data with another catalogue; ids become the indexes, as at load.
inline DesignData WithCatalogue(std::vector<Job> jobs, std::vector<Education> courses,
                                int drivingCourse = -1) {
  DesignData d = BuiltInData();
  for (std::size_t i = 0; i < jobs.size(); ++i) jobs[i].JobID = static_cast<int>(i);
  for (std::size_t i = 0; i < courses.size(); ++i) courses[i].CourseID = static_cast<int>(i);
  d.catalogue = Catalogue{std::move(jobs), std::move(courses), 0, drivingCourse};
  return d;
}

// A headless game that reads the info box and finds records by their key.
struct CareerGame : TestGame {
  using TestGame::TestGame;

  JobHolder& jobs() { return m().jobs; }
  EducationHolder& edu() { return m().education; }
  Player& p() { return m().player; }

  int JobId(const std::string& key) {
    for (const Job& j : m().data.catalogue.jobs)
      if (j.key == key) return j.JobID;
    ADD_FAILURE() << "no job " << key;
    return 0;
  }
  int CourseId(const std::string& key) {
    for (const Education& e : m().data.catalogue.courses)
      if (e.key == key) return e.CourseID;
    ADD_FAILURE() << "no course " << key;
    return 0;
  }
  int& Experience(int jobId) { return jobs().Experiance[static_cast<std::size_t>(jobId)]; }
  int& Left(int courseId) { return edu().TimeLeft[static_cast<std::size_t>(courseId)]; }
  std::vector<bool>::reference Graduated(int courseId) {
    return edu().itsGraduated[static_cast<std::size_t>(courseId)];
  }

  // Runs the calendar to the next new month.
  void NextMonth() {
    const auto target = m().events.OnNewMonth.RaisedCount() + 1;
    for (int guard = 0; m().events.OnNewMonth.RaisedCount() < target && guard < 60 * 60 * 40;
         ++guard)
      Frames(1);
  }
  // Shows a panel and lets its cards and rows draw.
  void Show(int panel) {
    m().buttonMap.ActivatePanel(panel);
    Frames(1);
  }
};

}  // namespace orv::testing
