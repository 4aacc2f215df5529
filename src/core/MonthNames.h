#pragma once

namespace orv {

// "January" .. "December"; any other number gives "January".
inline const char* MonthName(int month) {
  static const char* const kNames[] = {"January",   "February", "March",    "April",
                                       "May",       "June",     "July",     "August",
                                       "September", "October",  "November", "December"};
  return month >= 1 && month <= 12 ? kNames[month - 1] : kNames[0];
}

}  // namespace orv
