#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "console/Script.h"
#include "save/SaveManager.h"
#include "support/TestGame.h"

namespace orv::console {
namespace {

using orv::testing::BuiltInData;
using orv::testing::TempDir;

// A life with a job, a course and a birthday in the year, so that salaries, the course's
// months, the monthly offers (random draws), the birthday days and the monthly saves all run.
const char* const kLife[] = {
    "seed 7",
    "newlife \"Ada\" 0 1",
    "set Player.BirthMonth 4",
    "set Player.Birthdate 9",
    "show 13",
    "frames 1 0.016",
    "click JobBoard/jobInternship[0]/OnClickApply",
    "close-info",
    "show 2",
};

struct Played {
  std::string save;
  std::uint64_t frames = 0;
};

enum class Pace {
  Console,         // the console's days and months: a frame a day
  DaysAndNothing,  // a frame a day, each followed by a frame of no time (as a policy's clicks)
  Client,          // 60 frames a second, as the client plays
};

// Plays kLife, then a year at that pace, stopping at the same new month.
Played PlayAYear(Pace pace) {
  TempDir dir;
  Played out;
  {
    Session s(BuiltInData(), dir.path);
    std::ostringstream sink;
    ScriptRunner runner(s, sink);
    std::string error;
    for (const char* line : kLife)
      EXPECT_TRUE(runner.Execute(line, error)) << line << ": " << error;
    const std::uint64_t framesBefore = s.G().Clock().FrameCount();
    if (pace == Pace::Console) {
      EXPECT_TRUE(runner.Execute("days 45", error)) << error;
      EXPECT_TRUE(runner.Execute("months 11", error)) << error;
    } else if (pace == Pace::DaysAndNothing) {
      auto& tc = s.G().M().timeCode;
      auto& months = s.G().M().events.OnNewMonth;
      auto step = [&] {
        const double day = s.G().DayFrameSeconds();
        s.G().Frame(day > 0.0 ? day : 1.0 / 60.0);
        s.G().Frame(0.0);
      };
      const std::uint64_t days = tc.DaysPassed() + 45;
      while (tc.DaysPassed() < days) step();
      const std::uint64_t target = months.RaisedCount() + 11;
      while (months.RaisedCount() < target) step();
    } else {
      auto& tc = s.G().M().timeCode;
      auto& months = s.G().M().events.OnNewMonth;
      const std::uint64_t days = tc.DaysPassed() + 45;
      while (tc.DaysPassed() < days) s.G().Frame(1.0 / 60.0);
      const std::uint64_t target = months.RaisedCount() + 11;
      while (months.RaisedCount() < target) s.G().Frame(1.0 / 60.0);
    }
    out.frames = s.G().Clock().FrameCount() - framesBefore;
    EXPECT_TRUE(s.G().SaveOnQuit());
  }
  std::ifstream in(dir.path / SaveSystem::kFileName, std::ios::binary);
  out.save.assign(std::istreambuf_iterator<char>(in), {});
  return out;
}

TEST(ConsoleTime, DaysAndMonthsPassADayAFrameAndPlayTheSameLife) {
  const Played fast = PlayAYear(Pace::Console);
  const Played slow = PlayAYear(Pace::Client);
  ASSERT_FALSE(slow.save.empty());
  EXPECT_TRUE(fast.save == slow.save) << "the two saves differ";
  // 45 days and 11 months: a frame a day (and the first day's wait at 60 a second).
  EXPECT_LT(fast.frames, 500u);
  EXPECT_GT(slow.frames, 60u * 360u);
}

TEST(ConsoleTime, AFrameOfNoTimeLeavesTheDaysWaitAsItWas) {
  const Played fast = PlayAYear(Pace::Console);
  const Played paused = PlayAYear(Pace::DaysAndNothing);
  EXPECT_TRUE(paused.save == fast.save) << "the two saves differ";
  // Two frames a day: the frame of no time does not send the next day back to 60 a second.
  EXPECT_LT(paused.frames, 1000u);
}

}  // namespace
}  // namespace orv::console
