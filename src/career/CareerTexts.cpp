/*
 * Turns month counts and catalogue requirements into the text that cards and rows show. The two
 * requirement functions look up titles in the catalogue by id, and the job one adds the experience
 * asked for through ExperienceText. Nothing is stored between calls.
 */
#include "career/CareerTexts.h"

namespace orv {

std::string ExperienceText(int m) {
  if (m < 12) return " (" + std::to_string(m) + " Month's)";
  const int y = m / 12;
  const int r = m % 12;
  const std::string years = std::to_string(y) + (m <= 23 ? " Year)" : " Year's)");
  if (r == 0) return " (" + years;
  return " (" + years + " & " + std::to_string(r) + (r == 1 ? " Month)" : " Month's)");
}

// Division gives the years and the remainder the months: 23 is 1 and 11, so "1 Year & 11 Months",
// while 24 leaves no remainder and gives "2 Years" alone.
std::string DurationText(int m) {
  if (m < 12) return std::to_string(m) + (m > 1 ? " Months" : " Month");
  const int y = m / 12;
  const int r = m % 12;
  std::string out = std::to_string(y) + (m > 23 ? " Years" : " Year");
  if (r > 0) out += " & " + std::to_string(r) + (r < 2 ? " Month" : " Months");
  return out;
}

// The two jobs are alternatives joined by OR; a course and the licence are further demands, each
// on its own line after "&". Ids index the catalogue directly, so a negative one must be screened
// out first.
std::string JobRequirementText(const Catalogue& c, const Job& job) {
  const bool first = job.RequirementJob >= 0;
  const bool second = job.RequirementJob2 >= 0;
  const bool course = job.RequirementEducation >= 0;
  if (!first && !course && !job.DrivingLicenceRequired) return "Requirement : None";
  std::string t = "Requirement: ";
  if (first) {
    t += c.jobs[static_cast<std::size_t>(job.RequirementJob)].JobTitle +
         ExperienceText(job.PreExperiance);
  }
  if (second) {
    if (first) t += "  OR  ";
    t += c.jobs[static_cast<std::size_t>(job.RequirementJob2)].JobTitle +
         ExperienceText(job.PreExperiance2);
  }
  if (course) {
    if (first || second) t += "\n & ";
    t += c.courses[static_cast<std::size_t>(job.RequirementEducation)].CourseTitle;
  }
  if (job.DrivingLicenceRequired) {
    if (first || second || course) t += "\n & ";
    t += "Driving License";
  }
  return t;
}

std::string CourseRequirementText(const Catalogue& c, const Education& course) {
  if (course.RequirementEducation < 0) return "Requirement : None";
  return "Requirement : " +
         c.courses[static_cast<std::size_t>(course.RequirementEducation)].CourseTitle;
}

}  // namespace orv
