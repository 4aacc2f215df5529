// Values a save can hold but play cannot produce: each is clamped to its range or refuses the
// file, and play goes on from a clamped save without any rule overflowing.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "career/TaskButton.h"
#include "core/PlayLimits.h"
#include "player/Hospital.h"
#include "rewards/IdleRules.h"
#include "save/SaveChecks.h"
#include "save/SaveManager.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TempDir;
using testing::TestGame;
namespace fs = std::filesystem;
namespace lim = limits;

constexpr int kMin = INT_MIN;
constexpr int kMax = INT_MAX;

TEST(SaveRanges, EachValueIsHeldToWhatPlayCanProduce) {
  const struct {
    const char* what;
    std::function<void(SaveData&)> set;
    // Empty when the record is refused; else checks the fitted record.
    std::function<bool(const SaveData&)> fitted;
  } cases[] = {
      {"date at the int minimum", [](SaveData& d) { d.Get<int>("date") = kMin; }, nullptr},
      {"date at the int maximum", [](SaveData& d) { d.Get<int>("date") = kMax; }, nullptr},
      {"date 0", [](SaveData& d) { d.Get<int>("date") = 0; }, nullptr},
      {"30 February", [](SaveData& d) { d.Get<int>("month") = 2, d.Get<int>("date") = 30; },
       nullptr},
      {"31 December", [](SaveData& d) { d.Get<int>("month") = 12, d.Get<int>("date") = 31; },
       [](const SaveData& d) { return d.Get<int>("date") == 31 && d.Get<int>("month") == 12; }},
      {"month 13", [](SaveData& d) { d.Get<int>("month") = 13; }, nullptr},
      {"month at the int minimum", [](SaveData& d) { d.Get<int>("month") = kMin; }, nullptr},
      {"year 0", [](SaveData& d) { d.Get<int>("year") = 0; }, nullptr},
      {"year at the int maximum", [](SaveData& d) { d.Get<int>("year") = kMax; }, nullptr},
      {"a balance that is not a number", [](SaveData& d) { d.Get<float>("BankBalance") = NAN; },
       nullptr},
      {"an infinite gym cost", [](SaveData& d) { d.Get<float>("gymCost") = INFINITY; }, nullptr},
      {"an infinite upgrade cost",
       [](SaveData& d) {
         d.Get<SaveData::Floats>("UpgradeCosts") = {1.0f, -INFINITY};
       },
       nullptr},
      {"the largest finite balance", [](SaveData& d) { d.Get<float>("BankBalance") = -FLT_MAX; },
       [](const SaveData& d) { return d.Get<float>("BankBalance") == -FLT_MAX; }},
      {"gym hours at the int maximum", [](SaveData& d) { d.Get<int>("gymHour") = kMax; },
       [](const SaveData& d) { return d.Get<int>("gymHour") == lim::kWeekHours; }},
      {"negative library hours", [](SaveData& d) { d.Get<int>("LibraryHour") = -3; },
       [](const SaveData& d) { return d.Get<int>("LibraryHour") == 0; }},
      {"contact hours at the int maximum",
       [](SaveData& d) {
         d.Get<int>("totalCharacterHour") = kMax, d.Get<int>("TotalBusinessWeekTime") = kMin;
       },
       [](const SaveData& d) {
         return d.Get<int>("totalCharacterHour") == 80 && d.Get<int>("TotalBusinessWeekTime") == 0;
       }},
      {"health at the int maximum", [](SaveData& d) { d.Get<int>("Health") = kMax; },
       [](const SaveData& d) { return d.Get<int>("Health") == 100; }},
      {"health at the int minimum", [](SaveData& d) { d.Get<int>("Health") = kMin; },
       [](const SaveData& d) { return d.Get<int>("Health") == lim::kMinHealth; }},
      {"a life that ended below 0 stays ended", [](SaveData& d) { d.Get<int>("Health") = -49; },
       [](const SaveData& d) { return d.Get<int>("Health") == -49; }},
      {"stats at the int limits",
       [](SaveData& d) {
         d.Get<int>("Fitness") = kMax, d.Get<int>("Looks") = kMin, d.Get<int>("Smart") = kMax,
         d.Get<int>("Happy") = kMin;
       },
       [](const SaveData& d) {
         return d.Get<int>("Fitness") == lim::kMaxStat && d.Get<int>("Looks") == lim::kMinStat &&
                d.Get<int>("Smart") == lim::kMaxStat && d.Get<int>("Happy") == lim::kMinStat;
       }},
      {"an IQ lifted by many degrees is kept", [](SaveData& d) { d.Get<int>("Smart") = 640; },
       [](const SaveData& d) { return d.Get<int>("Smart") == 640; }},
      {"plan boosts at the int limits",
       [](SaveData& d) { d.Get<int>("gymFit") = kMax, d.Get<int>("SalonLooks") = kMin; },
       [](const SaveData& d) {
         return d.Get<int>("gymFit") == lim::kMaxPlanBoost && d.Get<int>("SalonLooks") == 0;
       }},
      {"age at the int limits",
       [](SaveData& d) { d.Get<int>("age") = kMax, d.Get<SaveData::Ints>("Age") = {kMin}; },
       [](const SaveData& d) {
         return d.Get<int>("age") == lim::kMaxAge && d.Get<SaveData::Ints>("Age")[0] == 0;
       }},
      {"experience at the int maximum",
       [](SaveData& d) { d.Get<SaveData::Ints>("Experiance")[0] = kMax; },
       [](const SaveData& d) { return d.Get<SaveData::Ints>("Experiance")[0] == lim::kMaxMonths; }},
      {"months left at the int minimum",
       [](SaveData& d) { d.Get<SaveData::Ints>("TimeLeft")[0] = kMin; },
       [](const SaveData& d) { return d.Get<SaveData::Ints>("TimeLeft")[0] == 0; }},
      {"counters at the int limits",
       [](SaveData& d) {
         d.Get<int>("LifeCoins") = kMax, d.Get<int>("NumberofLifes") = kMin,
         d.Get<int>("LockPicks") = kMax, d.Get<int>("MonthLeft") = kMin;
       },
       [](const SaveData& d) {
         return d.Get<int>("LifeCoins") == lim::kMaxCount && d.Get<int>("NumberofLifes") == 0 &&
                d.Get<int>("LockPicks") == lim::kMaxCount && d.Get<int>("MonthLeft") == 0;
       }},
      // The idle rules tell a stamp that is no time and replace it; brought into range it
      // would pass for one.
      {"a wall-clock time out of its ranges is kept as it was",
       [](SaveData& d) {
         d.Get<int>("LastHour") = 24, d.Get<int>("LastMin") = -1,
         d.Get<int>("LastClaimYear") = kMax, d.Get<int>("LastClaimSec") = kMin;
       },
       [](const SaveData& d) {
         return d.Get<int>("LastHour") == 24 && d.Get<int>("LastMin") == -1 &&
                d.Get<int>("LastClaimYear") == kMax && d.Get<int>("LastClaimSec") == kMin;
       }},
      {"an unknown preference", [](SaveData& d) { d.Get<int>("MainSxPrefer") = 9; },
       [](const SaveData& d) { return d.Get<int>("MainSxPrefer") == 3; }},
  };
  TestGame t;
  SaveData base = SaveData::FromGame(t.m());
  base.Get<SaveData::Ints>("Age") = {30};  // one contact, for the contacts' arrays
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    SaveData d = base;
    c.set(d);
    const std::string problem = FitSaveToPlay(d).error();
    if (!c.fitted) {
      EXPECT_NE(problem, "");
    } else {
      EXPECT_EQ(problem, "");
      EXPECT_TRUE(c.fitted(d));
    }
  }
  SaveData untouched = base;
  EXPECT_EQ(FitSaveToPlay(untouched).error(), "");
  EXPECT_TRUE(untouched == base);
}

// Every whole number of the record at one limit of int, except what must name a catalogue
// record or a contact; a day of the calendar as it must be.
SaveData AtTheLimit(Managers& m, int extreme) {
  SaveData d = SaveData::FromGame(m);
  for (std::size_t i = 0; i < SaveMembers().size(); ++i) {
    if (auto* f = std::get_if<int>(&d.At(i))) *f = extreme;
    if (auto* v = std::get_if<SaveData::Ints>(&d.At(i))) {
      for (int& x : *v) x = extreme;
    }
  }
  d.Get<int>("date") = 12;
  d.Get<int>("month") = 2;
  d.Get<int>("year") = 2040;
  d.Get<int>("partnerID") = -1;
  d.Get<int>("CharacterAvatarID") = 0;
  d.Get<SaveData::Ints>("ActiveJobIds") = {0};
  d.Get<SaveData::Ints>("ActiveCourseIds") = {31};
  d.Get<std::string>("playerName") = "Edited";
  return d;
}

// A file edited to the limits of int loads clamped, and months of play follow with every rule
// running (a held job, a course, the week, the stats, the calendar) and nothing overflowing.
TEST(SaveRanges, MonthsOfPlayFollowALoadedSaveAtTheLimits) {
  for (int extreme : {kMax, kMin}) {
    SCOPED_TRACE(extreme);
    TempDir life;
    {
      TestGame maker;
      const SaveData d = AtTheLimit(maker.m(), extreme);
      const auto bytes = EncodeSaveData(d, maker.m().data.saveLibrary);
      std::ofstream(life.path / SaveSystem::kFileName, std::ios::binary)
          .write(reinterpret_cast<const char*>(bytes.data()),
                 static_cast<std::streamsize>(bytes.size()));
    }
    ScriptedRandom random{5};
    FakeWallClock wall;
    Game g(testing::BuiltInData(), random, wall, life.path);
    for (int i = 0; i < 120; ++i) g.Frame(1.0 / 60.0);
    ASSERT_EQ(g.M().player.PlayerName, "Edited") << g.M().saves.lastError;
    g.SkipStartUp();
    const int startMonth = g.M().timeCode.month;
    for (int i = 0; i < 60 * 30 * 4; ++i) g.Frame(1.0 / 60.0);
    if (extreme == kMax) {
      EXPECT_NE(g.M().timeCode.month, startMonth);
      EXPECT_LE(g.M().jobs.Experiance[0], lim::kMaxMonths + 6);
      EXPECT_LE(g.M().player.Smart, lim::kMaxStat + 2);
    }
    // Whatever came of it is a save the game reads back.
    SaveData back;
    EXPECT_EQ(SaveSystem::LoadGame(g.M().storage, g.M().data.catalogue, back).result,
              SaveSystem::LoadResult::Loaded)
        << g.M().saves.lastError;
  }
}

// Every file the game writes while a life is played passes its own reader and the check
// `orvanta-save check` makes, with nothing to clamp: play stays inside the ranges it is held to.
std::uint64_t CheckEveryWrittenSave(int years, const std::function<void(Managers&)>& plan,
                                    const std::function<void(Managers&)>& every = nullptr) {
  TestGame t;
  Managers& m = t.m();
  m.newLife.OnStartFreshGame("Ada", 1, 2);
  plan(m);
  const fs::path file = t.dir.path / SaveSystem::kFileName;
  struct stat last {};
  int checked = 0;
  auto check = [&] {
    struct stat now {};
    if (::stat(file.c_str(), &now) != 0) return;
    if (now.st_ino == last.st_ino && now.st_mtim.tv_nsec == last.st_mtim.tv_nsec &&
        now.st_mtim.tv_sec == last.st_mtim.tv_sec && now.st_size == last.st_size) {
      return;
    }
    last = now;
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes(std::istreambuf_iterator<char>(in), {});
    auto decoded = DecodeSaveData(bytes);
    ASSERT_TRUE(decoded.ok()) << decoded.error();
    auto read = ReadSaveForGame(bytes, m.data.catalogue);
    ASSERT_TRUE(read.ok()) << read.error();
    ASSERT_TRUE(read.value() == decoded.value())
        << "a value the game wrote is outside its range, on " << m.timeCode.DateText();
    ++checked;
  };
  const auto start = m.timeCode.DaysPassed();
  const auto end = start + static_cast<std::uint64_t>(years) * 365;
  while (m.timeCode.DaysPassed() < end && m.player.Health > 0) {
    t.Frames(6, 0.1);
    check();
    if (every) every(m);
    if (::testing::Test::HasFatalFailure()) return 0;
  }
  // At least one save a month, for as long as the life lasted.
  EXPECT_GE(checked, static_cast<int>((m.timeCode.DaysPassed() - start) / 31));
  return m.timeCode.DaysPassed() - start;
}

TEST(WrittenSaves, EveryFileOfALifePassesTheCheck) {
  CheckEveryWrittenSave(2, [](Managers& m) {
    m.finance.BankBalance = 50000.0f;
    ApplyForJob(m, 0);
    EnrolInCourse(m, 31);
    m.actions.gymHour = 8, m.actions.gymFit = 35, m.actions.gymCost = 800.0f;
    m.actions.LibraryHour = 2, m.actions.LibraryIntelligence = 30;
  });
}

TEST(WrittenSaves, EveryFileOfALongLifePassesTheCheck) {
  const auto days = CheckEveryWrittenSave(
      40,
      [](Managers& m) {
        m.finance.BankBalance = 200000.0f;
        ApplyForJob(m, 0);
        EnrolInCourse(m, 0);
        m.actions.gymHour = 16, m.actions.gymFit = 50, m.actions.gymCost = 3200.0f;
        m.actions.FoodFit = 50, m.actions.FoodHappy = 40, m.actions.FoodCost = 5000.0f;
      },
      [](Managers& m) {
        // A careful player, never short of money: to the doctor when ill.
        if (m.finance.BankBalance < 20000.0f) m.finance.BankBalance += 100000.0f;
        if (m.player.IsIll()) {
          m.hospital->CheckUpDoctor();
          m.hospital->CheckUpDoctor();
        }
      });
  EXPECT_EQ(days, 40u * 365u) << "the long life ended early";
}

// Play taken to its edges (the calendar's last day, a sum past the float range, a link `set`
// to a slot no contact holds, a replay of thousands of years away) leaves a file the next
// launch reads back, holding what play came to.
TEST(WrittenSaves, PlayAtItsEdgesIsSavedAsAFileTheGameReadsBack) {
  const struct {
    const char* what;
    std::function<void(TestGame&)> play;
    std::function<bool(const Managers&)> played;  // the state play reached, before the save
    std::function<bool(const SaveData&)> loaded;  // what the next launch finds in it
  } cases[] = {
      {"the calendar's last day",
       [](TestGame& t) {
         TimeCode& tc = t.m().timeCode;
         tc.year = lim::kMaxYear, tc.month = lim::kMaxMonth, tc.date = 30;
         t.Seconds(20);
       },
       [](const Managers& m) {
         return m.timeCode.DaysPassed() >= 1 && m.dialogs.LifeEnded() && m.timeCode.date == 31;
       },
       [](const SaveData& d) {
         return d.Get<int>("year") == lim::kMaxYear && d.Get<int>("month") == lim::kMaxMonth &&
                d.Get<int>("date") == 31;
       }},
      {"a day set past its month's end",
       [](TestGame& t) {
         t.m().timeCode.isPaused = true;
         ASSERT_TRUE(t.game->Reg().Set("TimeCode.month", Value::Of(2)));
         ASSERT_TRUE(t.game->Reg().Set("TimeCode.date", Value::Of(31)));
       },
       [](const Managers& m) { return m.timeCode.month == 2 && m.timeCode.date == 31; },
       [](const SaveData& d) { return d.Get<int>("month") == 2 && d.Get<int>("date") == 28; }},
      {"a month replayed from the 31st",
       [](TestGame& t) {
         IdleManager& away = t.m().idle;
         t.m().timeCode.isPaused = true;
         t.m().timeCode.month = 1, t.m().timeCode.date = 31;
         away.UpdateLastClaimedTime();
         away.MonthlyLastYearUpdates();
         t.wall.Advance(std::int64_t{idle::kMinutesPerMonth} * 60);
         away.RestoreDataFromSaveGame();
         t.Seconds(1.1);
       },
       [](const Managers& m) { return m.timeCode.month == 2 && m.timeCode.date == 31; },
       [](const SaveData& d) { return d.Get<int>("month") == 2 && d.Get<int>("date") == 28; }},
      {"a food cost set past what a balance can pay",
       [](TestGame& t) {
         ASSERT_TRUE(t.game->Reg().Set("ActionManager.FoodCost", Value::Of(3e38)));
         t.Days(70);
       },
       [](const Managers& m) { return !(m.finance.BankBalance > -FLT_MAX); },
       [](const SaveData& d) { return d.Get<float>("BankBalance") == -FLT_MAX; }},
      {"a partner set to a slot no contact holds",
       [](TestGame& t) {
         const auto slot = static_cast<std::int64_t>(t.m().characters.ContactID.size());
         ASSERT_TRUE(t.game->Reg().Set("CharacterHolder.partnerID", Value::Of(slot)));
       },
       [](const Managers& m) {
         return m.characters.partnerID >= static_cast<int>(m.characters.ContactID.size());
       },
       [](const SaveData& d) { return d.Get<int>("partnerID") == -1; }},
      {"a replay of more years away than the calendar holds",
       [](TestGame& t) {
         IdleManager& away = t.m().idle;
         t.m().timeCode.isPaused = true;
         t.m().timeCode.year = lim::kMaxYear - 1, t.m().timeCode.month = 1;
         away.UpdateLastClaimedTime();
         away.MonthlyLastYearUpdates();
         away.IncreaseMaxRealMinutesIdle(lim::kMaxCount);
         t.wall.Advance(std::int64_t{lim::kMaxCount} * 60);
         away.RestoreDataFromSaveGame();
         t.Seconds(1.1);
       },
       [](const Managers& m) {
         // January to December of the year before the last, and of the last up to December.
         const std::string months = std::to_string(12 + lim::kMaxMonth - 1) + " Months passed";
         return m.timeCode.year == lim::kMaxYear && m.idle.SData.find(months) != std::string::npos;
       },
       [](const SaveData& d) {
         return d.Get<int>("year") == lim::kMaxYear && d.Get<int>("month") == lim::kMaxMonth;
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    t.m().newLife.OnStartFreshGame("Ada", 1, 2);
    c.play(t);
    if (::testing::Test::HasFatalFailure()) return;
    EXPECT_TRUE(c.played(t.m())) << t.m().timeCode.DateText() << " " << t.m().idle.SData;
    t.m().saves.SaveGame();
    SaveData back;
    const auto outcome = SaveSystem::LoadGame(t.m().storage, t.m().data.catalogue, back);
    EXPECT_EQ(outcome.result, SaveSystem::LoadResult::Loaded) << outcome.error;
    if (outcome.result == SaveSystem::LoadResult::Loaded) {
      EXPECT_TRUE(c.loaded(back));
    }
  }
}

// A state the bounds cannot bring back (an index set by hand outside its catalogue) is not
// written at all: the write says why, and the file in place stays the life to continue.
TEST(WrittenSaves, AStateTheReaderWouldRefuseIsNotWrittenOverTheLastSave) {
  // The console's `set` holds the held jobs and courses to their catalogues; a contact's job
  // it takes as any number, and no bound of the writer brings one back.
  const struct {
    const char* what;
    std::function<void(TestGame&)> put;
    const char* refusal;
  } cases[] = {
      {"a contact's job set outside the catalogue",
       [](TestGame& t) {
         const Status set = t.game->Reg().Set("CharacterHolder.Occupation[0]", Value::Of(-1));
         ASSERT_TRUE(set) << set.error();
       },
       "a contact's job is not in the job catalogue"},
      {"a contact's job set past the catalogue's end",
       [](TestGame& t) {
         const Status set =
             t.game->Reg().Set("CharacterHolder.Occupation[0]", Value::Of(100000));
         ASSERT_TRUE(set) << set.error();
       },
       "a contact's job is not in the job catalogue"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    TestGame t;
    Managers& m = t.m();
    m.newLife.OnStartFreshGame("Ada", 1, 2);
    m.characters.AddNewCharacter(0, "Emma", 1, 26, 60, 3, 5, 1);
    m.finance.BankBalance = 1234.0f;
    m.saves.SaveGame();
    ASSERT_TRUE(m.saves.lastError.empty()) << m.saves.lastError;
    c.put(t);
    if (::testing::Test::HasFatalFailure()) return;
    m.finance.BankBalance = 99.0f;
    m.saves.SaveGame();
    EXPECT_NE(m.saves.lastError.find(c.refusal), std::string::npos) << m.saves.lastError;
    SaveData back;
    const auto outcome = SaveSystem::LoadGame(m.storage, m.data.catalogue, back);
    ASSERT_EQ(outcome.result, SaveSystem::LoadResult::Loaded) << outcome.error;
    EXPECT_EQ(back.Get<float>("BankBalance"), 1234.0f);
  }
}

}  // namespace
}  // namespace orv
