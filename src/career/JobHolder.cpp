/*
 * Holds the player's jobs, studies and current job offers, and exposes them to the registry. The
 * Start methods size the vectors indexed by job or course id from the catalogues, which lookups
 * elsewhere rely on. Register then binds the fields and limits which ids a script may write.
 */
#include "career/JobHolder.h"

#include <algorithm>

#include "core/FieldVisitors.h"
#include "engine/registry/Registry.h"
#include "game/Managers.h"

namespace orv {

void CurrentAvailableJobs::openjobPortal(int value) {
  // A value outside 0 to 7 keeps the field chosen before, and the list still opens.
  if (value >= 0 && value <= 7) currentcateGory = value;
  m_.buttonMap.ActivatePanel(Panel::JobList);
}

JobHolder::JobHolder(Managers& m, const std::vector<Job>& jobs)
    : JobList(jobs), currentAvailableJobs(m), m_(m) {}

void JobHolder::Start() {
  numberOfTotalJobs = static_cast<int>(JobList.size());
  Experiance.assign(JobList.size(), 0);
  RandomCurrentListGenerate();
}

// Replaces the whole set of offers. Each job is rolled for separately, so the number offered
// varies and a field can end up with none.
void JobHolder::RandomCurrentListGenerate() {
  for (auto& list : currentAvailableJobs.lists) list.clear();
  for (const Job& job : JobList) {
    // ListOf indexes eight lists unchecked, so a job of another field has to be skipped before it.
    if (job.Category2 < 0 || job.Category2 > 7) continue;
    if (m_.random.Int(1, 100) <= 55)
      currentAvailableJobs.ListOf(job.Category2).push_back(job.JobID);
  }
}

bool JobHolder::Holds(int jobId) const {
  return std::find(ActiveJobs.begin(), ActiveJobs.end(), jobId) != ActiveJobs.end();
}

void JobHolder::Register(Registry& r) {
  BindFields(r, *this);
  // The order must match the lists array: name i is bound to list i.
  static const char* const kLists[] = {"hospitalityJobs", "financeJobs",  "medicalJobs",
                                       "educationJobs",   "engineerJobs", "developerJobs",
                                       "salesJobs",       "crimnalJobs"};
  for (std::size_t i = 0; i < 8; ++i) {
    r.Bind(std::string("CurrentAvailableJobs.") + kLists[i], currentAvailableJobs.lists[i]);
  }
  // Ids index the catalogue: a script may not write one that is not in it.
  r.Range("CurrentAvailableJobs.currentcateGory", 0, 7);
  // The bound is computed here, once, from the total that Start sets.
  r.Range("JobHolder.ActiveJobs", 0, numberOfTotalJobs - 1);
  r.Op("JobHolder.RandomCurrentListGenerate", [this] { RandomCurrentListGenerate(); });
  r.Op("CurrentAvailableJobs.openjobPortal",
       [this](int v) { currentAvailableJobs.openjobPortal(v); });
  // The titles are built from ActiveJobs whenever the function runs, so there is no second list to
  // keep in step.
  r.Computed("JobHolder.JobTitles", [this] {
    std::vector<Value> out;
    for (int id : ActiveJobs) out.push_back(Value::Of(JobAt(id).JobTitle));
    return Value::Array(std::move(out));
  });
}

void EducationHolder::Start() {
  TotalCourse = static_cast<int>(courseList.size());
  numberOfTotalCourse = TotalCourse;
  // A vector that already has one entry per course keeps its contents; otherwise it is replaced by
  // blank entries. The sizing comes before the loop because the loop writes by CourseID.
  if (itsGraduated.size() != courseList.size()) itsGraduated.assign(courseList.size(), false);
  if (TimeLeft.size() != courseList.size()) TimeLeft.assign(courseList.size(), 0);
  for (const Education& e : courseList)
    TimeLeft[static_cast<std::size_t>(e.CourseID)] = e.GetDuration();
}

bool EducationHolder::InProgress(int courseId) const {
  return std::find(ActiveCourse.begin(), ActiveCourse.end(), courseId) != ActiveCourse.end();
}

bool EducationHolder::AnyGraduated() const {
  return std::find(itsGraduated.begin(), itsGraduated.end(), true) != itsGraduated.end();
}

bool EducationHolder::Graduated(int courseId) const {
  // The negative test and the size test both come before the index, so an id of -1 answers false.
  return courseId >= 0 && static_cast<std::size_t>(courseId) < itsGraduated.size() &&
         itsGraduated[static_cast<std::size_t>(courseId)];
}

void EducationHolder::Register(Registry& r) {
  BindFields(r, *this);
  r.Range("EducationHolder.ActiveCourse", 0, TotalCourse - 1);
}

}  // namespace orv
