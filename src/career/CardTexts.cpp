/*
 * Turns the career rules' shortfalls, course data and experience into the words on job and course
 * cards and the progress of week rows. The functions that list what is lacking receive a shortfall
 * already worked out by the rules and put it into text, so a new condition needs a field there and
 * a line here. JobRowProgress instead asks JobShortfallOf itself for each candidate job. Ids index
 * the catalogue vectors directly, so callers must pass valid ones.
 */
#include "career/CardTexts.h"

#include <algorithm>

#include "career/CareerTexts.h"
#include "money/MoneyFormat.h"

namespace orv {

namespace {
std::string Count(int n, const char* one, const char* many) {
  return std::to_string(n) + " " + (n == 1 ? one : many);
}
const std::string& JobTitle(const Catalogue& c, int id) {
  return c.jobs[static_cast<std::size_t>(id)].JobTitle;
}
const std::string& CourseTitle(const Catalogue& c, int id) {
  return c.courses[static_cast<std::size_t>(id)].CourseTitle;
}
std::string HoursLack(int hours) {
  return "needs " + Count(hours, "more free hour", "more free hours") + " a week";
}
}  // namespace

std::string MonthsText(int months) { return Count(months, "month", "months"); }

std::vector<std::string> JobLacks(const Catalogue& c, const JobShortfall& s) {
  std::vector<std::string> out;
  if (s.held) return out;
  if (s.course >= 0) out.push_back("needs " + CourseTitle(c, s.course));
  if (!s.experience.empty()) {
    std::string line = "needs";
    for (std::size_t i = 0; i < s.experience.size(); ++i) {
      const MonthsShort& w = s.experience[i];
      // Both entries go into one line because either one suffices; separate lines would read as
      // two conditions to meet.
      line += (i == 0 ? " " : " or ") + Count(w.months, "more month", "more months") + " as " +
              JobTitle(c, w.job);
    }
    out.push_back(std::move(line));
  }
  if (s.licence) out.emplace_back("needs a driving licence");
  if (s.recordYears > 0) {
    out.push_back("needs " + Count(s.recordYears, "more year", "more years") + " out of jail");
  }
  if (s.hours > 0) out.push_back(HoursLack(s.hours));
  return out;
}

std::string JobExperienceText(bool held, int months) {
  if (held) return "Your job: " + MonthsText(months) + " of experience";
  if (months > 0) return MonthsText(months) + " of experience";
  return {};
}

std::vector<std::string> CourseLacks(const Catalogue& c, const CourseShortfall& s) {
  std::vector<std::string> out;
  if (s.completed || s.inProgress) return out;
  if (s.course >= 0) out.push_back("needs " + CourseTitle(c, s.course));
  if (s.money > 0.0f) out.push_back("needs " + MoneyForamt(s.money) + " more");
  if (s.hours > 0) out.push_back(HoursLack(s.hours));
  return out;
}

std::string CourseGivesText(const Catalogue& c, int courseId) {
  const Education& course = c.courses[static_cast<std::size_t>(courseId)];
  std::vector<std::string> gives;
  if (const int iq = DegreeIQBonus(course.Category); iq > 0) {
    gives.push_back("IQ +" + std::to_string(iq));
  }
  if (courseId == c.DrivingCourse) gives.emplace_back("the driving licence");
  switch (course.Category) {
    case EducationType::Bachelor:
      gives.emplace_back("a bachelor's degree");
      break;
    case EducationType::Master:
      gives.emplace_back("a master's degree");
      break;
    case EducationType::LongCourse:
      gives.emplace_back("a diploma");
      break;
    case EducationType::ShortCourse:
    case EducationType::Other:
      // The driving course has already listed its licence above, so it gets no certificate as
      // well.
      if (courseId != c.DrivingCourse) gives.emplace_back("a certificate");
      break;
  }
  // Counts jobs that name this course as their direct prerequisite, whether or not the player
  // meets their other conditions.
  const auto opens = std::count_if(c.jobs.begin(), c.jobs.end(), [&](const Job& j) {
    return j.RequirementEducation == courseId;
  });
  if (opens > 0) gives.push_back("opens " + Count(static_cast<int>(opens), "job", "jobs"));
  std::string text = "Length: " + DurationText(course.GetDuration());
  for (std::size_t i = 0; i < gives.size(); ++i) text += (i == 0 ? "\nGives: " : ", ") + gives[i];
  return text;
}

std::string CourseStatusText(const CourseShortfall& s, int monthsLeft) {
  if (s.inProgress) return "in progress, " + MonthsText(monthsLeft) + " left";
  if (s.completed) return "completed";
  return {};
}

std::string JoinLines(const std::vector<std::string>& lines) {
  std::string out;
  for (const std::string& line : lines) out += (out.empty() ? "" : "\n") + line;
  return out;
}

RowProgress CourseRowProgress(const Education& course, int monthsLeft) {
  const int length = course.GetDuration();
  // The clamp keeps the bar within 0 to 1 if monthsLeft is negative or exceeds the length. With a
  // length of 36 and 31 months left, done is 5 and the fill is about 0.14.
  const int done = std::clamp(length - monthsLeft, 0, length);
  return {true, static_cast<float>(done) / static_cast<float>(length),
          std::to_string(done) + " of " + MonthsText(length) + " done"};
}

// Looks through the jobs that accept experience in this one and keeps the one with the fewest
// months missing; on a tie the first in the catalogue stays. The result stays hidden when no such
// job is waiting.
RowProgress JobRowProgress(const CareerDesk& d, int jobId) {
  const int months = d.experience[static_cast<std::size_t>(jobId)];
  RowProgress best;
  int bestShort = 0;
  for (const Job& next : d.jobs) {
    if (next.JobID == jobId) continue;
    if (next.RequirementJob != jobId && next.RequirementJob2 != jobId) continue;
    const JobShortfall s = JobShortfallOf(d, next.JobID);
    if (s.held) continue;
    for (const MonthsShort& w : s.experience) {
      if (w.job != jobId || (best.shown && w.months >= bestShort)) continue;
      // Months held plus months missing give back what the job asks: 14 held and 10 short make 24,
      // a fill of about 0.58. Listed shortfalls are above zero, so the fill stays below 1.
      const int asked = months + w.months;
      bestShort = w.months;
      best = {true, static_cast<float>(months) / static_cast<float>(asked),
              std::to_string(months) + " of " + MonthsText(asked) + " toward " + next.JobTitle};
    }
  }
  return best;
}

}  // namespace orv
