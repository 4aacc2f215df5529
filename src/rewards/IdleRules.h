#pragma once

#include <cstdint>
#include <string>

#include "engine/device/WallClock.h"

namespace orv {

// The pure rules of time away and the daily bonus; IdleManager applies them to the game.
namespace idle {

// Real minutes per replayed month.
constexpr int kMinutesPerMonth = 10;
// The bonus becomes available this long after the last claim...
constexpr std::int64_t kBonusEverySeconds = 24LL * 60 * 60;
// ...and the streak lapses when more than this has passed.
constexpr std::int64_t kStreakLapseSeconds = 2LL * 24 * 60 * 60;
// A save without a claim takes its last claim at this time, so a bonus is available at once.
inline constexpr CivilTime kNoClaimYet{2021, 1, 1, 0, 0, 0};

// min(cap, realMinutes) / 10 in whole-number division; negative minutes give a count below
// zero, which replays nothing.
int MonthsAway(int maxRealMinutes, int realMinutes);

// Whole minutes from one local time to another, truncated toward zero; negative when the
// clock went backwards.
int MinutesBetween(const CivilTime& from, const CivilTime& to);

// The six saved fields of the last-played and last-claim stamps.
struct Stamps {
  int year = 0, month = 0, date = 0, hour = 0, min = 0, sec = 0;
  int claimYear = 0, claimMonth = 0, claimDate = 0, claimHour = 0, claimMin = 0, claimSec = 0;
};
// False when the saved stamps cannot be a real time and are replaced on load: a year,
// month or day of 0 or less, an hour above 23, a claim year of 2000 or earlier, and any
// field outside its calendar range (which could not be turned into a time at all).
bool StampsValid(const Stamps& s);
CivilTime LastPlayed(const Stamps& s);
CivilTime LastClaim(const Stamps& s);

// Life coins of streak day `day`: 5 x 2^day for days 0..9, nothing for any other day.
int BonusCoins(int day);

// What the summary compares, before and after the replay.
struct Snapshot {
  float balance = 0.0f;
  int fitness = 0, happiness = 0, iq = 0, looks = 0;
};
// The welcome-back text.
std::string Summary(int months, const Snapshot& before, const Snapshot& after);

}  // namespace idle
}  // namespace orv
