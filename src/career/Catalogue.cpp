/*
 * Fixes the weekly hours and the length of a course by its kind alone: a Bachelor takes 25 hours a
 * week for 36 months.
 */
#include "career/Catalogue.h"

namespace orv {

int Education::GetWeekCost() const {
  switch (Category) {
    case EducationType::Bachelor:
      return 25;
    case EducationType::Master:
      return 30;
    case EducationType::LongCourse:
      return 20;
    case EducationType::ShortCourse:
      return 15;
    case EducationType::Other:
      return 10;
  }
  return 20;
}

int Education::GetDuration() const {
  switch (Category) {
    case EducationType::Bachelor:
      return 36;
    case EducationType::Master:
      return 24;
    case EducationType::LongCourse:
      return 12;
    case EducationType::ShortCourse:
      return 6;
    case EducationType::Other:
      return 3;
  }
  // Reached only by a value outside the named kinds, as GetWeekCost's last return is.
  return 6;
}

}  // namespace orv
