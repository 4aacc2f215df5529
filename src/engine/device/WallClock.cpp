/*
 * Converts between calendar fields and a signed count of seconds since 1970 with integer
 * arithmetic alone; only the two system clock reads use the C library. The two directions undo
 * each other because both count days from 1 March of year 0. Parse checks shape, then ranges;
 * ToSeconds checks nothing, so its fields must already form a valid date.
 */
#include "engine/device/WallClock.h"

#include <cstdio>
#include <ctime>

namespace orv {

namespace {
// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // The year starts in March here, which puts the leap day last: 2024-02-29 counts as day 365 of
  // year 2023.
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// m must be 1..12, as it indexes the table.
int DaysIn(int y, int m) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

CivilTime FromTm(const std::tm& t) {
  return {t.tm_year + 1900, t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec};
}
}  // namespace

std::int64_t CivilTime::ToSeconds() const {
  return DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) * 86400 +
         hour * 3600 + minute * 60 + second;
}

CivilTime CivilTime::FromSeconds(std::int64_t s) {
  // Rounds down, so that rem stays in 0..86399 before 1970 too: -1 gives day -1 and rem 86399,
  // which is 1969-12-31 23:59:59.
  std::int64_t days = s >= 0 ? s / 86400 : -((-s + 86399) / 86400);
  std::int64_t rem = s - days * 86400;
  days += 719468;
  const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(days - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  const unsigned d = doy - (153 * mp + 2) / 5 + 1;
  // mp counts months from March as 0, so 10 and 11 are January and February, which belong to the
  // next calendar year; the year is raised for them below.
  const unsigned m = mp < 10 ? mp + 3 : mp - 9;
  CivilTime out;
  out.year = static_cast<int>(y + (m <= 2));
  out.month = static_cast<int>(m);
  out.day = static_cast<int>(d);
  out.hour = static_cast<int>(rem / 3600);
  out.minute = static_cast<int>(rem % 3600 / 60);
  out.second = static_cast<int>(rem % 60);
  return out;
}

std::string CivilTime::ToString() const {
  char buf[40];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                second);
  return buf;
}

std::optional<CivilTime> CivilTime::Parse(const std::string& text) {
  // Exactly "YYYY-MM-DD" or "YYYY-MM-DD HH:MM:SS".
  static const char kShape[] = "dddd-dd-dd dd:dd:dd";
  // These two lengths keep i inside kShape; a short text is matched against its date part alone.
  if (text.size() != 10 && text.size() != 19) return std::nullopt;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char want = kShape[i];
    const char c = text[i];
    if (want == 'd' ? (c < '0' || c > '9') : c != want) return std::nullopt;
  }
  auto num = [&](std::size_t at, std::size_t len) {
    int v = 0;
    for (std::size_t i = at; i < at + len; ++i) v = v * 10 + (text[i] - '0');
    return v;
  };
  CivilTime t;
  t.year = num(0, 4);
  t.month = num(5, 2);
  t.day = num(8, 2);
  if (text.size() == 19) {
    t.hour = num(11, 2);
    t.minute = num(14, 2);
    t.second = num(17, 2);
  } else {
    t.hour = t.minute = t.second = 0;
  }
  // The month is tested before DaysIn uses it as an index. 2023-02-29 is refused here, and so is a
  // second of 60.
  if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysIn(t.year, t.month) ||
      t.hour > 23 || t.minute > 59 || t.second > 59) {
    return std::nullopt;
  }
  return t;
}

CivilTime SystemWallClock::UtcNow() const {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  gmtime_r(&now, &t);
  return FromTm(t);
}

CivilTime SystemWallClock::LocalNow() const {
  std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  return FromTm(t);
}

}  // namespace orv
