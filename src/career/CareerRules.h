#pragma once

#include <functional>
#include <vector>

#include "career/Catalogue.h"
#include "career/JobHolder.h"
#include "crime/CrimeManager.h"
#include "ui/MessageSink.h"

namespace orv {

struct Managers;

// What the career rules read and change of one life, by reference, so that a rule runs the
// same with or without screens.
struct CareerDesk {
  const std::vector<Job>& jobs;
  std::vector<int>& activeJobs;        // ids, in the order taken
  const std::vector<int>& experience;  // months, by job id
  EducationHolder& education;
  const CrimeManager& crime;
  int year;
  int& weekTime;
  bool& drivingLicense;
  const float& balance;
  std::function<void(float)> pay;  // takes money from the balance (the ledger also saves)
};

// The desk of the game in play.
CareerDesk DeskOf(Managers& m);

// Months of experience still missing in one prerequisite job.
struct MonthsShort {
  int job = -1;
  int months = 0;
  friend bool operator==(const MonthsShort&, const MonthsShort&) = default;
};

// What stands between the player and a job, each condition of taking it on its own: the
// checks below answer from it, and the job's card says it in words.
struct JobShortfall {
  bool held = false;
  int course = -1;                      // the prerequisite course, not yet completed
  std::vector<MonthsShort> experience;  // empty when met; else each way of meeting it
  bool licence = false;                 // a driving licence is asked and missing
  int recordYears = 0;                  // years until employers look past the record
  int hours = 0;                        // weekly hours short
  friend bool operator==(const JobShortfall&, const JobShortfall&) = default;
};
JobShortfall JobShortfallOf(const CareerDesk& d, int jobId);

// The same for a course.
struct CourseShortfall {
  bool completed = false;
  bool inProgress = false;
  int course = -1;     // the prerequisite course, not yet completed
  float money = 0.0f;  // tuition short
  int hours = 0;       // weekly hours short
  friend bool operator==(const CourseShortfall&, const CourseShortfall&) = default;
};
CourseShortfall CourseShortfallOf(const CareerDesk& d, int courseId);

// Who may take a job. A refusal's text is the last failing step's (the licence's wins over
// a missing qualification); a single prerequisite a few months short refuses in silence.
Verdict JobRequirementCheck(const CareerDesk& d, int jobId);
// Employers wait three years after a release before paying more than 3000.
Verdict CriminalRecordCheck(const CareerDesk& d, int jobId);
// Who may enrol in a course: completed, in progress, the prerequisite and the tuition.
Verdict CourseRequirementCheck(const CareerDesk& d, int courseId);

// Taking a job: the week's hours first, then both checks (the record speaks last).
Verdict TakeJob(CareerDesk& d, int jobId);
// Enrolling: the week's hours first, then the course check; pays the tuition.
Verdict Enrol(CareerDesk& d, int courseId);

// The licence office: a licence for kLicencePrice to whoever finished `drivingCourse`.
inline constexpr float kLicencePrice = 200.0f;
Verdict GetDrivingLicence(CareerDesk& d, int drivingCourse);

// The IQ a completed course adds: 20 for a Bachelor, 30 for a Master, 5 for a long course.
int DegreeIQBonus(EducationType kind);

}  // namespace orv
