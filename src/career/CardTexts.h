#pragma once

#include <string>
#include <vector>

#include "career/CareerRules.h"
#include "career/Catalogue.h"

namespace orv {

// The words of the job and course cards and of the week's rows: what the player still
// lacks (read from the same shortfall the checks answer from, so a card never disagrees
// with a refusal), the experience held, what a course gives and how far it has come.

// "1 month", "7 months".
std::string MonthsText(int months);

// One line per thing a job still asks for: "needs Culinary Arts Diploma", "needs 4 more
// months as Line Cook" (either prerequisite job: "... or 2 more months as Waiter"), "needs a
// driving licence", "needs 2 more years out of jail", "needs 5 more free hours a week".
// None for a job held.
std::vector<std::string> JobLacks(const Catalogue& c, const JobShortfall& s);
// "Your job: 7 months of experience" for the job held, "7 months of experience" for one
// left; nothing before the first month.
std::string JobExperienceText(bool held, int months);

// The same for a course: its prerequisite, the tuition still missing, the weekly hours.
// None for a course completed or in progress.
std::vector<std::string> CourseLacks(const Catalogue& c, const CourseShortfall& s);
// "Length: 3 Years\nGives: IQ +20, a bachelor's degree, opens 2 jobs".
std::string CourseGivesText(const Catalogue& c, int courseId);
// "in progress, 7 months left", "completed", or nothing.
std::string CourseStatusText(const CourseShortfall& s, int monthsLeft);

// Lines joined one under the other.
std::string JoinLines(const std::vector<std::string>& lines);

// A week row's bar: how far the row has come toward what it leads to. A course fills
// toward its completion; a job toward the nearest job that still waits for experience in
// it (not held, its experience asked not met another way); other rows have none.
struct RowProgress {
  bool shown = false;
  float fill = 0.0f;  // 0 to 1
  std::string text;   // "5 of 36 months done", "14 of 24 months toward Head Chef"
};
RowProgress CourseRowProgress(const Education& course, int monthsLeft);
RowProgress JobRowProgress(const CareerDesk& d, int jobId);

}  // namespace orv
