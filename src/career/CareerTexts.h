#pragma once

#include <string>

#include "career/Catalogue.h"

namespace orv {

// " (6 Month's)", " (1 Year)", " (1 Year) & 6 Month's)", " (2 Year's) & 1 Month)".
std::string ExperienceText(int months);
// "0 Month", "5 Months", "1 Year & 1 Month", "2 Years & 6 Months".
std::string DurationText(int months);
// What a job asks for, as its card shows it.
std::string JobRequirementText(const Catalogue& c, const Job& job);
std::string CourseRequirementText(const Catalogue& c, const Education& course);

}  // namespace orv
