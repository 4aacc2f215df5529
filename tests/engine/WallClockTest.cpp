/*
 * Checks the conversion between civil date-times and signed seconds counted from the start of
 * 1970, the strict text parser, and a clock that moves only when told to. Conversion is pinned by
 * a table of chosen instants and by a long sweep against gmtime_r, both run there and back.
 * Accepted texts must survive a round trip through ToString, and rejected ones must give an empty
 * optional. The clock test carries fixed UTC offsets across day, month and year ends.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

#include "engine/device/WallClock.h"

namespace orv {
namespace {

struct KnownTime {
  CivilTime civil;
  std::int64_t seconds;
};

TEST(CivilTime, KnownInstantsConvertBothWays) {
  // Instants before 1970 are negative, so -1 has to land on the last second of 1969. The two 1900
  // entries lie 5097600 seconds apart, which is 59 days: 31 + 28. The 2038 entry is 2^31, one more
  // than a signed 32-bit count can hold.
  const KnownTime known[] = {
      {{1970, 1, 1, 0, 0, 0}, 0},
      {{1969, 12, 31, 23, 59, 59}, -1},
      {{1969, 12, 31, 0, 0, 0}, -86400},
      {{1900, 1, 1, 0, 0, 0}, -2208988800},
      {{1900, 3, 1, 0, 0, 0}, -2203891200},  // 1900 has no 29 February
      {{2000, 2, 29, 12, 34, 56}, 951827696},
      {{2000, 3, 1, 0, 0, 0}, 951868800},
      {{2024, 2, 29, 23, 59, 59}, 1709251199},
      {{2038, 1, 19, 3, 14, 8}, 2147483648},
      {{2100, 3, 1, 0, 0, 0}, 4107542400},
      {{1600, 2, 29, 0, 0, 0}, -11670998400},
  };
  for (const KnownTime& k : known) {
    SCOPED_TRACE(k.civil.ToString());
    EXPECT_EQ(k.civil.ToSeconds(), k.seconds);
    EXPECT_EQ(CivilTime::FromSeconds(k.seconds), k.civil);
  }
}

// The C library's UTC conversion is the yardstick for a wide sweep of instants.
TEST(CivilTime, FromSecondsAgreesWithTheSystemAcrossCenturies) {
  const std::int64_t start = -12'000'000'000;  // before 1590
  const std::int64_t stop = 12'000'000'000;    // after 2350
  const std::int64_t step = 86400 * 3 + 3607;  // walks through every time of day and month
  for (std::int64_t s = start; s < stop; s += step) {
    const std::time_t t = static_cast<std::time_t>(s);
    std::tm tm{};
    ASSERT_NE(gmtime_r(&t, &tm), nullptr);
    // tm_year counts from 1900 and tm_mon from 0, while CivilTime holds the full year and months
    // from 1.
    const CivilTime expected{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday,
                             tm.tm_hour,        tm.tm_min,     tm.tm_sec};
    const CivilTime got = CivilTime::FromSeconds(s);
    // An assertion that ends the test, because a wrong rule could otherwise report thousands of
    // the roughly 91,000 samples.
    ASSERT_EQ(got, expected) << s << " gave " << got.ToString();
    ASSERT_EQ(got.ToSeconds(), s) << got.ToString();
  }
}

TEST(CivilTime, ParseAcceptsDateAndTimeOrDateAlone) {
  const struct {
    const char* text;
    CivilTime expected;
  } good[] = {
      {"2024-02-29 23:59:59", {2024, 2, 29, 23, 59, 59}}, {"2000-02-29", {2000, 2, 29, 0, 0, 0}},
      {"1970-01-01 00:00:00", {1970, 1, 1, 0, 0, 0}},     {"2026-12-31", {2026, 12, 31, 0, 0, 0}},
      {"0001-01-01 00:00:00", {1, 1, 1, 0, 0, 0}},
  };
  for (const auto& g : good) {
    SCOPED_TRACE(g.text);
    const std::optional<CivilTime> t = CivilTime::Parse(g.text);
    ASSERT_TRUE(t.has_value());
    EXPECT_EQ(*t, g.expected);
    // Both sides are optionals, so a ToString result that does not parse fails here too. A date
    // alone comes back as midnight.
    EXPECT_EQ(CivilTime::Parse(t->ToString()), t);
  }
}

TEST(CivilTime, ParseRejectsImpossibleDatesTimesAndTrailingText) {
  const char* bad[] = {
      "2026-02-29",
      "1900-02-29",
      "2024-13-01",
      "2024-00-10",
      "2024-04-31",
      "2024-01-00",
      "2024-01-01 24:00:00",
      "2024-01-01 12:60:00",
      "2024-01-01 12:00:60",
      "2024-01-01 12:00",
      "2024-01-01 12:00:00x",
      "2024-01-01x",
      "2024-01-01 12:00:00 ",
      "2024-01-01 ",
      "",
      "today",
      "0000-01-01",
      "2024/01/01 12:00:00",
  };
  for (const char* text : bad) {
    EXPECT_EQ(CivilTime::Parse(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(CivilTime, ParseRejectsMisshapenTexts) {
  // The first three are ten characters long, just like a full date, so checking the length alone
  // would let them through.
  const char* bad[] = {"2024-01-1x",         "2024-1-1ab",       "2024-1-01 ",
                       "2024-01-0112:00:00", "2024-01-01 1:2:3", " 2024-01-01 12:00:00"};
  for (const char* text : bad) {
    EXPECT_EQ(CivilTime::Parse(text), std::nullopt) << '"' << text << '"';
  }
}

TEST(FakeWallClock, StandsStillUntilAdvancedAndKeepsItsUtcOffset) {
  FakeWallClock defaults;
  EXPECT_EQ(defaults.LocalNow(), (CivilTime{2026, 1, 1, 12, 0, 0}));
  EXPECT_EQ(defaults.UtcNow(), defaults.LocalNow());

  // The offset is seconds ahead of UTC: 23:30 local less 2 hours is 21:30 UTC.
  FakeWallClock east({2026, 2, 28, 23, 30, 0}, 2 * 3600);
  EXPECT_EQ(east.LocalNow(), (CivilTime{2026, 2, 28, 23, 30, 0}));
  EXPECT_EQ(east.UtcNow(), (CivilTime{2026, 2, 28, 21, 30, 0}));
  EXPECT_EQ(east.LocalNow(), east.LocalNow());

  // 45 minutes take local time past midnight into March, as 2026 has no 29 February, while UTC is
  // still on the 28th.
  east.Advance(45 * 60);
  EXPECT_EQ(east.LocalNow(), (CivilTime{2026, 3, 1, 0, 15, 0}));
  EXPECT_EQ(east.UtcNow(), (CivilTime{2026, 2, 28, 22, 15, 0}));
  east.Advance(-86400);
  EXPECT_EQ(east.LocalNow(), (CivilTime{2026, 2, 28, 0, 15, 0}));

  FakeWallClock west({2026, 12, 31, 22, 0, 0}, -5 * 3600);
  EXPECT_EQ(west.UtcNow(), (CivilTime{2027, 1, 1, 3, 0, 0}));
  // Setting the local time keeps the offset of -5 hours, so 01:00 local is 06:00 UTC.
  west.SetLocal({2028, 2, 29, 1, 0, 0});
  EXPECT_EQ(west.LocalNow(), (CivilTime{2028, 2, 29, 1, 0, 0}));
  EXPECT_EQ(west.UtcNow(), (CivilTime{2028, 2, 29, 6, 0, 0}));
}

}  // namespace
}  // namespace orv
