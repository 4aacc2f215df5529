/*
 * Holds the arithmetic of time away and the daily bonus, without touching game state or reading a
 * clock, so results depend on the arguments alone. Saved stamps have to pass the validity check
 * before they are turned into times; minutes between times then become months, and the snapshots
 * around a replay become the welcome text.
 */
#include "rewards/IdleRules.h"

#include <algorithm>
#include <cstdlib>

#include "money/MoneyFormat.h"

namespace orv::idle {

int MonthsAway(int maxRealMinutes, int realMinutes) {
  // With a cap of 60, 47 minutes give 4 months and 300 give 6.
  return std::min(maxRealMinutes, realMinutes) / kMinutesPerMonth;
}

int MinutesBetween(const CivilTime& from, const CivilTime& to) {
  const std::int64_t minutes = (to.ToSeconds() - from.ToSeconds()) / 60;
  // A clock years off still fits: the cap makes anything this large the same.
  return static_cast<int>(std::clamp<std::int64_t>(minutes, -1000000000LL, 1000000000LL));
}

namespace {
bool IsCalendarTime(int year, int month, int day, int hour, int minute, int second) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (year < 1 || year > 9999 || month < 1 || month > 12) return false;
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  // The month check above keeps month - 1 inside the table.
  const int days = month == 2 && leap ? 29 : kDays[month - 1];
  return day >= 1 && day <= days && hour >= 0 && hour <= 23 && minute >= 0 && minute <= 59 &&
         second >= 0 && second <= 59;
}
}  // namespace

bool StampsValid(const Stamps& s) {
  // The zeros of a new life fail here and send the loader to its fallback, while kNoClaimYet
  // passes with its year 2021.
  if (s.year <= 0 || s.month <= 0 || s.date <= 0 || s.hour > 23) return false;
  if (s.claimYear <= 2000 || s.claimMonth <= 0 || s.claimDate <= 0 || s.claimHour > 23)
    return false;
  return IsCalendarTime(s.year, s.month, s.date, s.hour, s.min, s.sec) &&
         IsCalendarTime(s.claimYear, s.claimMonth, s.claimDate, s.claimHour, s.claimMin,
                        s.claimSec);
}

CivilTime LastPlayed(const Stamps& s) { return {s.year, s.month, s.date, s.hour, s.min, s.sec}; }

CivilTime LastClaim(const Stamps& s) {
  return {s.claimYear, s.claimMonth, s.claimDate, s.claimHour, s.claimMin, s.claimSec};
}

// Day 0 pays 5, day 3 pays 40 and day 9 pays 2560. The range test also keeps a negative day from
// reaching the shift, which would be undefined.
int BonusCoins(int day) { return day >= 0 && day <= 9 ? 5 << day : 0; }

std::string Summary(int months, const Snapshot& before, const Snapshot& after) {
  if (months <= 0) return "Welcome Back\n";
  std::string text = "Welcome Back\n" + std::to_string(months) + " Months passed\n";
  // The smaller balance is taken from the larger, so the amount shown has no minus sign; equal
  // balances read as a profit of zero.
  if (after.balance >= before.balance)
    text += "Profit : " + MoneyForamt(after.balance - before.balance);
  else
    text += "Loss : " + MoneyForamt(before.balance - after.balance);
  // The change is in points, not relative to the old value: 40 to 46 reads "increased by 6%".
  const auto change = [&text](const char* name, int was, int now) {
    if (now == was) return;
    text += std::string("\n") + name + (now > was ? " increased by " : " decreased by ") +
            std::to_string(std::abs(now - was)) + "%";
  };
  change("Fitness", before.fitness, after.fitness);
  change("Happiness", before.happiness, after.happiness);
  change("IQ", before.iq, after.iq);
  change("Look's", before.looks, after.looks);
  return text;
}

}  // namespace orv::idle
