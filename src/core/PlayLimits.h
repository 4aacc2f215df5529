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
// The calendar's month lengths (no leap days).
inline constexpr int kMonthLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
// The calendar's speed in days a real second: 0 stops it; a running calendar is never slower
// than a day every 100 seconds (a day-wait a script can sit through) nor faster than a
// million days a second.
inline constexpr float kStoppedSpeed = 0.0f;
inline constexpr float kMinSpeed = 0.01f;
inline constexpr float kMaxSpeed = 1'000'000.0f;
// The wall clock's time of day, as the idle and bonus times record it.
inline constexpr int kMaxHour = 23;
inline constexpr int kMaxMinute = 59;

// Ages in years, of the player and of the contacts.
inline constexpr int kMinAge = 0;
inline constexpr int kMaxAge = 200;

// The week: every booking takes whole hours out of these.
inline constexpr int kWeekHours = 80;

// Health is capped at 100 and a life ends at 0 or below; the steepest monthly fall is 50, so
// a life can end as low as -49.
inline constexpr int kMinHealth = -50;
inline constexpr int kMaxHealth = 100;
// Fitness, happiness, IQ and looks drift 2 a month toward targets made of plan boosts and
// what was born and learnt; every degree adds to IQ, so IQ may pass 100 many times over. A
// stat may sit 2 below a target of 0.
inline constexpr int kMinStat = -100;
inline constexpr int kMaxStat = 2000;
// A plan's boost to a stat target, in points (the plans on offer give at most 50).
inline constexpr int kMaxPlanBoost = 100;
// Months counted in a life (experience, months left, months known): a whole life at most.
inline constexpr int kMaxMonths = kMaxAge * 12;
// Any other counter (lives begun, life coins, streaks, items held): far beyond what play
// reaches, and far enough below the int limit that no step of the rules overflows.
inline constexpr int kMaxCount = 1'000'000;

}  // namespace orv::limits
