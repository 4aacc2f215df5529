#pragma once

namespace orv::limits {

// The ranges that play itself can produce, for values that come from outside the rules (a
// save edited by hand, a script's `set`). Inside them no rule overflows or stalls.

// The calendar: the year prints with four digits; a life of a century or two never leaves it.
inline constexpr int kMinYear = 1;
inline constexpr int kMaxYear = 9999;
inline constexpr int kMinMonth = 1;
inline constexpr int kMaxMonth = 12;
inline constexpr int kMinDate = 1;
inline constexpr int kMaxDate = 31;  // and never beyond the month's own length

// Ages in years, of the player and of the contacts.
inline constexpr int kMinAge = 0;
inline constexpr int kMaxAge = 200;

// The week: every booking takes whole hours out of these.
inline constexpr int kWeekHours = 80;

}  // namespace orv::limits
