#pragma once

#include <string>
#include <vector>

namespace orv {

// Working pattern of a job. Any value other than PartTime and FullTIme is an entry-level
// (internship) job; the catalogue writes those as 1.
enum class JobType { Internship = 1, PartTime = 2, FullTIme = 3 };

enum class EducationType { Bachelor = 1, Master = 2, LongCourse = 3, ShortCourse = 4, Other = 5 };

// Job fields; a job outside 0..7 (the student record) is never offered.
enum class jobCategory {
  hospitalityJobs = 0,
  financeJobs = 1,
  medicalJobs = 2,
  educationJobs = 3,
  engineerJobs = 4,
  developerJobs = 5,
  OtherJobs = 6,
  crimnalJobs = 7,
};

// A course of the catalogue. Its id is its index; references to other records are ids,
// -1 for none.
struct Education {
  std::string key;  // the designer's name for the record
  int CourseID = 0;
  std::string CourseTitle;
  int RequirementEducation = -1;
  int CostPrice = 0;
  EducationType Category = EducationType::Other;

  // Weekly hours and length in months by kind.
  int GetWeekCost() const;
  int GetDuration() const;
};

struct Job {
  std::string key;
  int JobID = 0;
  std::string JobTitle;
  int RequirementEducation = -1;
  int RequirementJob = -1;
  int RequirementJob2 = -1;
  int PreExperiance = 0;
  int PreExperiance2 = 0;
  bool DrivingLicenceRequired = false;
  JobType Category = JobType::Internship;
  int Category2 = 0;  // a jobCategory value
  bool promotionIsAvailabe = false;
  int PromotionLevel = 1;
  std::vector<std::string> PromotionTitles;
  float Salary = 0.0f;

  // 20 hours a week part-time, 40 for everything else.
  int GetWeekCost() const { return Category == JobType::PartTime ? 20 : 40; }
  float GetSalary() const { return Salary; }
  const std::string& GetJobTitle() const { return JobTitle; }
};

// The job and course catalogues as loaded.
struct Catalogue {
  std::vector<Job> jobs;
  std::vector<Education> courses;
  int NumberOfMissingJobs = 0;  // empty slots removed from the job list at load
  int DrivingCourse = -1;       // the licence office's required course
};

}  // namespace orv
