#pragma once

#include <array>
#include <vector>

#include "career/Catalogue.h"
#include "core/FieldList.h"
#include "engine/ui/Widget.h"

namespace orv {

struct Managers;
class Registry;

// This month's job offers, one list per field, and the field being browsed.
class CurrentAvailableJobs {
 public:
  explicit CurrentAvailableJobs(Managers& m) : m_(m) {}
  // The eight field buttons: 0..7 chooses the field, then the job list opens.
  void openjobPortal(int value);
  std::vector<int>& ListOf(int field) { return lists[static_cast<std::size_t>(field)]; }

  // hospitalityJobs, financeJobs, medicalJobs, educationJobs, engineerJobs, developerJobs,
  // salesJobs, crimnalJobs: job ids.
  std::array<std::vector<int>, 8> lists;
  int currentcateGory = 0;

 private:
  Managers& m_;
};

// The job catalogue and the player's jobs.
class JobHolder {
 public:
  JobHolder(Managers& m, const std::vector<Job>& jobs);

  // Zero experience, ids, the all-jobs cards and the first offers.
  void Start();
  void RandomCurrentListGenerate();
  bool Holds(int jobId) const;
  const Job& JobAt(int id) const { return JobList[static_cast<std::size_t>(id)]; }

  void Register(Registry& r);
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("JobHolder.numberOfTotalJobs", numberOfTotalJobs);
    v("JobHolder.ActiveJobs", ActiveJobs, Reset(Empty), Saved("ActiveJobIds"));
    v("JobHolder.Experiance", Experiance, Saved("Experiance"));
    v("CurrentAvailableJobs.currentcateGory", currentAvailableJobs.currentcateGory);
  }

  const std::vector<Job>& JobList;
  int numberOfTotalJobs = 0;
  CurrentAvailableJobs currentAvailableJobs;
  std::vector<int> ActiveJobs;  // ids, in the order taken
  std::vector<int> Experiance;  // months, indexed by id

 private:
  Managers& m_;
};

// The course catalogue and the player's studies.
class EducationHolder {
 public:
  explicit EducationHolder(const std::vector<Education>& courses) : courseList(courses) {}

  void Start();
  bool InProgress(int courseId) const;
  const Education& CourseAt(int id) const { return courseList[static_cast<std::size_t>(id)]; }
  bool AnyGraduated() const;
  // The course was finished (false for an id outside the records).
  bool Graduated(int courseId) const;

  void Register(Registry& r);
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("EducationHolder.numberOfTotalCourse", numberOfTotalCourse);
    v("EducationHolder.ActiveCourse", ActiveCourse, Reset(Empty), Saved("ActiveCourseIds"));
    v("EducationHolder.TimeLeft", TimeLeft, Saved("TimeLeft"));
    v("EducationHolder.itsGraduated", itsGraduated, Saved("itsGraduated"));
    v("EducationHolder.TotalCourse", TotalCourse);
  }

  const std::vector<Education>& courseList;
  int numberOfTotalCourse = 0;
  std::vector<int> ActiveCourse;  // ids, in enrolment order
  std::vector<int> TimeLeft;      // months, indexed by id
  std::vector<bool> itsGraduated;
  int TotalCourse = 0;
};

}  // namespace orv
