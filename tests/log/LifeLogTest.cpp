/*
 * Plays lives through the game and checks the log kept beside the save: which changes become
 * entries, with what kind and text, and what the log file holds after a relaunch, a kill or
 * damage. Much of it writes game state directly and then runs a frame, because the log finds such
 * changes by the end of a frame. TestGame drives rules and screen; FlowGame adds a real data
 * directory, so files can be read, swapped or spoiled between launches. The order there matters:
 * the running game is destroyed before its files are replaced, and a relaunched game must continue
 * its life before the life's state is checked.
 */
#include "log/LifeLog.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "career/TaskButton.h"
#include "crime/CrimeRules.h"
#include "engine/device/MemoryStorage.h"
#include "flow/FlowGame.h"
#include "log/LifeLogScreen.h"
#include "money/MoneyFormat.h"
#include "save/SaveManager.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::FlowGame;
using testing::TestGame;

// An entry cut down to its kind and text, so that expected lists can be written without dates or
// life numbers, which depend on how far the calendar has run.
struct Line {
  LogKind kind;
  std::string text;
  // Lets EXPECT_EQ compare whole vectors of lines, order and count included.
  friend bool operator==(const Line&, const Line&) = default;
};
// Found by gtest through the namespace of Line; without it a failed comparison would print raw
// bytes instead of words.
std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << LogKindWord(l.kind) << ": " << l.text;
}

// The entries of the life in play added since `from` of them were held.
std::vector<Line> Since(const LifeLog& log, std::size_t from) {
  // A `from` at or past the end gives an empty list, which is what a case that expects no entry
  // compares against.
  std::vector<Line> lines;
  const auto entries = log.CurrentLife();
  for (std::size_t i = from; i < entries.size(); ++i) {
    lines.push_back({entries[i].kind, entries[i].text});
  }
  return lines;
}

// Binary mode keeps the bytes as written, so line ends compare exactly. A file that can't be
// opened reads as an empty string rather than failing here.
std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The cases share one game and run in table order, each starting from the state the one before
// left: the job left is the job taken, the home sold is the one bought. Moving or removing a case
// changes what the later ones expect.
TEST(LifeLog, EachChangeOfTheLifeIsLoggedOnceWithItsKind) {
  TestGame t;
  Managers& m = t.m();
  m.newLife.OnStartFreshGame("Ada", 0, 1);
  // A frame for the fresh life to settle, so its starting state is not counted among the changes
  // of the first case.
  t.Frames(1);
  const std::string job = m.jobs.JobAt(0).JobTitle;
  const std::string course = m.education.CourseAt(0).CourseTitle;
  const std::string car = m.vehicles.VehicleAt(0).VehicleName;
  const std::string studio = m.property.At(0)->PropertyName;
  const std::string flat = m.property.At(1)->PropertyName;
  ASSERT_EQ(m.property.myProperty, 0);
  ASSERT_TRUE(m.property.itsRented);
  CharacterHolder& roster = m.characters;
  // Roster index of Robin, filled in by the "someone met" case. The lambdas capture it by
  // reference, so the later cases see the index; before that case has run, -1 would index far out
  // of range.
  int robin = -1;
  auto standing = [&](RelationType r) { roster.relationType[static_cast<std::size_t>(robin)] = r; };

  const struct {
    const char* what;
    std::function<void()> change;
    std::vector<Line> expected;
  } cases[] = {
      {"a message",
       [&] { m.dialogs.ShowMiniDialog("Not enough week time"); },
       {{LogKind::Message, "Not enough week time"}}},
      {"an info box",
       [&] { m.dialogs.ShowLowInfoBox(std::string("You are hired")); },
       {{LogKind::Info, "You are hired"}}},
      {"an absent or empty text",
       [&] {
         // Both a missing text and an empty one must leave the log as it was.
         m.dialogs.ShowLowInfoBox(std::nullopt);
         m.dialogs.ShowLowInfoBox(std::string());
       },
       {}},
      {"a job taken",
       [&] { m.jobs.ActiveJobs.push_back(0); },
       {{LogKind::Job, "Started work as " + job}}},
      {"a job left",
       [&] { m.jobs.ActiveJobs.clear(); },
       {{LogKind::Job, "Left the job as " + job}}},
      {"a course begun",
       [&] { m.education.ActiveCourse.push_back(0); },
       {{LogKind::Course, "Began " + course}}},
      {"a course completed",
       [&] {
         m.education.ActiveCourse.clear();
         // Completing and quitting both take the course off the active list; the graduation flag,
         // set before the next frame, is what tells them apart.
         m.education.itsGraduated[0] = true;
       },
       {{LogKind::Course, "Completed " + course}}},
      {"a course quit",
       [&] {
         m.education.ActiveCourse.push_back(1);
         // The frame in between lets the log see the course as active. Added and cleared within
         // one frame, the list would end as it began and there would be no difference to log.
         t.Frames(1);
         m.education.ActiveCourse.clear();
       },
       {{LogKind::Course, "Began " + m.education.CourseAt(1).CourseTitle},
        {LogKind::Course, "Quit " + m.education.CourseAt(1).CourseTitle}}},
      {"an illness and a recovery",
       [&] {
         m.player.Fever = true;
         t.Frames(1);
         m.player.Fever = false;
       },
       {{LogKind::Illness, "Fell ill with a fever"},
        {LogKind::Illness, "Recovered from the fever"}}},
      {"another home rented",
       [&] { m.property.myProperty = 1; },
       {{LogKind::Home, "Moved out of " + studio}, {LogKind::Home, "Rented " + flat}}},
      {"the rented home bought",
       [&] {
         // The index stays the same and just the terms change, so one purchase is expected and no
         // move.
         m.property.itsRented = false;
         m.property.Level = 1;
       },
       {{LogKind::Home, "Bought " + flat}}},
      {"the home sold",
       [&] {
         // The home is owned by now, so losing it reads as a sale and not as moving out.
         m.property.myProperty = PropertyHolder::kNoHome;
         m.property.Level = 0;
       },
       {{LogKind::Home, "Sold " + flat}}},
      {"a vehicle bought and one sold",
       [&] {
         m.vehicles.MyVehicleList.push_back(0);
         t.Frames(1);
         m.vehicles.MyVehicleList.clear();
       },
       {{LogKind::Vehicle, "Bought " + car}, {LogKind::Vehicle, "Sold " + car}}},
      {"someone met",
       [&] { robin = roster.AddNewCharacter(1, "Robin", 1, 25, 50, 0, 1, 1); },
       {{LogKind::Relationship, "Met Robin"}}},
      {"dating, then married",
       [&] {
         // Each standing gets a frame of its own; set back to back, the dating step would be
         // overwritten before the log could see it.
         standing(RelationType::InRelationShip);
         t.Frames(1);
         standing(RelationType::LifePartner);
       },
       {{LogKind::Relationship, "Started dating Robin"}, {LogKind::Relationship, "Married Robin"}}},
      {"divorced",
       [&] { standing(RelationType::ExLifePartner); },
       {{LogKind::Relationship, "Divorced Robin"}}},
      {"a child",
       [&] { roster.AddNewChild(2, "Kit", 1, 0, 50, -1, 1); },
       {{LogKind::Child, "Welcomed a child, Kit"}}},
      {"a jail term",
       [&] { m.crime.JailedTime += 3; },
       {{LogKind::Jail, "Served 3 years in jail"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Counted before the change, so entries from the frames run inside a case are included in the
    // comparison.
    const std::size_t before = m.lifeLog.CurrentLife().size();
    c.change();
    t.Frames(1);
    t.Frames(1);  // nothing changed since: nothing more
    EXPECT_EQ(Since(m.lifeLog, before), c.expected);
  }
}

// Pay days and heists are started through the calendar and the crime rules here, since their texts
// carry sums that those rules work out.
TEST(LifeLog, PayDaysAndHeistsComeFromTheirRules) {
  TestGame t;
  Managers& m = t.m();
  t.Days(1);
  m.finance.listOfJobIncome = {3000.0f};
  m.finance.BankBalance = 1000.0f;
  // Runs a frame with the new income and balance before the expense is read, as the expected text
  // needs the total in force when the month turns.
  t.Frames(1);
  const float expense = m.finance.totalExpense;
  const std::size_t before = m.lifeLog.CurrentLife().size();
  // Puts the calendar on the last day of the month, so the single day that follows enters the next
  // one: in a month of 31 days, 31 becomes the 1st.
  m.timeCode.date = m.timeCode.NumberOfDays(m.timeCode.month);
  t.Days(1);
  const auto entries = m.lifeLog.CurrentLife();
  // Searches from the old size onward because other entries may be logged around the pay day; its
  // position is not fixed.
  const auto found =
      std::find_if(entries.begin() + static_cast<std::ptrdiff_t>(before), entries.end(),
                   [](const LogEntry& e) { return e.kind == LogKind::PayDay; });
  ASSERT_NE(found, entries.end());
  const LogEntry& pay = *found;
  // The balance is read after the booking, so the entry must show the sum left once income and
  // expenses have been applied.
  EXPECT_EQ(pay.text, "Income " + MoneyForamt(3000.0f) + ", expenses " + MoneyForamt(expense) +
                          ", balance " + MoneyForamt(m.finance.BankBalance));
  // Dated the first of the month it was booked on.
  EXPECT_EQ(pay.day, 1);
  EXPECT_EQ(pay.month, m.timeCode.month);
  EXPECT_EQ(pay.year, m.timeCode.year);

  const std::size_t heist = m.lifeLog.CurrentLife().size();
  m.crime.MiniGameLoot = 1200.0f;
  CrimeDesk d = CrimeDeskOf(m);
  FinishMiniGame(d);
  t.Frames(1);
  // One heist gives two entries in this order: the heist itself, then the info box that shows the
  // loot.
  EXPECT_EQ(
      Since(m.lifeLog, heist),
      (std::vector<Line>{{LogKind::Heist, "Got away from a heist with " + MoneyForamt(1200.0f)},
                         {LogKind::Info, "Loot Amount : " + MoneyForamt(1200.0f)}}));
}

TEST(LifeLog, IsWrittenOnceAtTheEndOfTheFrameAndSurvivesARestart) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
  // Lets the entries of the life's start reach the file, so `before` is a settled content to
  // compare with.
  g.Frames(2);
  const auto file = g.dir.path / LifeLog::kFileName;
  const std::string before = Slurp(file);
  g.m().dialogs.ShowMiniDialog("First");
  g.m().dialogs.ShowMiniDialog("Second");
  ApplyForJob(g.m(), 0);
  // Entries wait in memory during the frame; three changes have been made, yet the file must still
  // be byte for byte the same.
  EXPECT_EQ(Slurp(file), before) << "written before the frame ended";
  g.Frames(1);
  const std::string after = Slurp(file);
  // The kind word, a tab, the text and a newline close a log line, so matching up to the newline
  // proves that the text ends there.
  EXPECT_NE(after.find("message\tFirst\n"), std::string::npos) << after;
  EXPECT_NE(after.find("message\tSecond\n"), std::string::npos) << after;
  EXPECT_NE(after.find("job\tStarted work as "), std::string::npos) << after;

  const auto kept = g.m().lifeLog.CurrentLife();
  EXPECT_TRUE(g.game->SaveOnQuit());
  g.Launch();
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  g.Frames(1);
  const auto again = g.m().lifeLog.CurrentLife();
  // Continuing may add entries of its own, so the old ones are checked as an unchanged beginning
  // of the list and not as the whole of it.
  ASSERT_GE(again.size(), kept.size());
  for (std::size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(again[i].text, kept[i].text) << i;
    EXPECT_EQ(again[i].kind, kept[i].kind) << i;
  }
  // Continuing logs no job taken again: the restored life is where changes count from.
  for (std::size_t i = kept.size(); i < again.size(); ++i) {
    EXPECT_NE(again[i].kind, LogKind::Job) << again[i].text;
  }
}

// The files of a data directory by name, as a killed program leaves them.
using Files = std::map<std::string, std::string>;
// Takes a snapshot of the directory's regular files; subdirectories are left out.
Files FilesIn(const std::filesystem::path& dir) {
  Files files;
  for (const auto& e : std::filesystem::directory_iterator(dir)) {
    if (e.is_regular_file()) files[e.path().filename().string()] = Slurp(e.path());
  }
  return files;
}
// Empties the directory first, so a file made after the snapshot can't survive into the next
// launch.
void PutBack(const std::filesystem::path& dir, const Files& files) {
  for (const auto& e : std::filesystem::directory_iterator(dir)) std::filesystem::remove_all(e);
  for (const auto& [name, bytes] : files) std::ofstream(dir / name, std::ios::binary) << bytes;
}

// Whichever of the two writes a kill cuts off, the next launch goes on from the save with a
// log that agrees with it: no day after the saved one, every month's pay day once, and
// nothing the save holds left unlogged.
TEST(LifeLog, AKillBetweenTheLogAndTheSaveLeavesThemAgreeing) {
  const struct {
    const char* kill;
    // Plays from a running life up to the kill; the files as the kill leaves them.
    std::function<void(FlowGame&, Files&)> upTo;
  } cases[] = {
      {"after the new month's entries were appended, before its save landed",
       [](FlowGame& g, Files& files) {
         ApplyForJob(g.m(), 0);
         g.Frames(1);
         // Used here as a plain save with the game still running: it gives the older save that
         // holds the job but not the coming month.
         ASSERT_TRUE(g.game->SaveOnQuit());
         const std::string older = Slurp(g.dir.path / SaveSystem::kFileName);
         // The month about to be entered, wrapping at the year's end: 5 gives 6, and 12 gives 12 %
         // 12 + 1 = 1.
         const int month = g.m().timeCode.month % 12 + 1;
         ASSERT_NO_FATAL_FAILURE(g.Month());
         files = FilesIn(g.dir.path);
         // Makes sure the log really is ahead of the older save; if the pay day were not in the
         // file yet, the case would prove nothing.
         ASSERT_NE(files[LifeLog::kFileName].find("\t" + std::to_string(month) + "\t1\tpayday\t"),
                   std::string::npos)
             << "the new month's pay day was not appended:\n" << files[LifeLog::kFileName];
         // Pairs the newer log with the older save, as if the kill came between the two writes.
         files[SaveSystem::kFileName] = older;
       }},
      {"after a save between frames landed, before the frame's end",
       [](FlowGame& g, Files& files) {
         // No frame runs between taking the job, saving and copying the files, so the copy holds
         // just what the save itself leaves on disk.
         ApplyForJob(g.m(), 0);
         g.m().saves.SaveGame();
         files = FilesIn(g.dir.path);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kill);
    FlowGame g;
    ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
    // Enters one month before the kill, so both cases begin with a pay day already logged.
    ASSERT_NO_FATAL_FAILURE(g.Month());
    g.Frames(60);
    const std::string job = "Started work as " + g.m().jobs.JobAt(0).JobTitle;
    Files killed;
    // A failed ASSERT in the lambda returns from the lambda alone; this wrapper is what stops the
    // test before it goes on with incomplete files.
    ASSERT_NO_FATAL_FAILURE(c.upTo(g, killed));
    // The game must be gone before the files are put back, or what it writes while closing could
    // overwrite the snapshot.
    g.game.reset();
    PutBack(g.dir.path, killed);

    g.Launch();
    ASSERT_NO_FATAL_FAILURE(g.Continue());
    ASSERT_FALSE(g.m().jobs.ActiveJobs.empty()) << "the save does not hold the job";
    const TimeCode& tc = g.m().timeCode;
    // Turns a date into one number that sorts by date. Days stay below 32, so months never
    // overlap: 31 May 2030 gives 24365 * 32 + 31 = 779711 and 1 June gives 24366 * 32 + 1 =
    // 779713.
    const auto dated = [](int year, int month, int day) { return (year * 12 + month) * 32 + day; };
    for (const LogEntry& e : g.m().lifeLog.Entries()) {
      EXPECT_LE(dated(e.year, e.month, e.day), dated(tc.year, tc.month, tc.date))
          << "logged after the saved day: " << e.text;
    }
    // A continued life starts with the calendar stopped.
    g.Frames(1);
    ASSERT_TRUE(g.Press("TopPanelUI/PausedResume"));
    // In the first case the first of these months is the one the kill cut off, so its pay day
    // would appear twice had the old entry stayed.
    for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(g.Month());
    g.Frames(60);
    // Saves and launches once more, so the entries counted below are those read back from the
    // file.
    ASSERT_TRUE(g.game->SaveOnQuit());
    g.Launch();
    ASSERT_NO_FATAL_FAILURE(g.Continue());
    g.Frames(1);

    std::vector<LogEntry> paydays;
    int jobs = 0;
    for (const LogEntry& e : g.m().lifeLog.CurrentLife()) {
      if (e.kind == LogKind::PayDay) paydays.push_back(e);
      // The comparison adds 1 for a match. Exactly one is wanted: 0 means the job was lost from
      // the log, 2 that it was logged again on continuing.
      jobs += e.text == job;
    }
    EXPECT_EQ(jobs, 1) << job;
    // One pay day from before the kill and two from the months played since.
    ASSERT_GE(paydays.size(), 3u);
    for (std::size_t i = 0; i < paydays.size(); ++i) {
      const LogEntry& p = paydays[i];
      EXPECT_EQ(p.day, 1) << p.text;
      if (i > 0) {
        const LogEntry& was = paydays[i - 1];
        // Counting months across years makes neighbours differ by 1: December 2030 is 24372 and
        // January 2031 is 24373. A gap or a repeated month both fail.
        EXPECT_EQ(p.year * 12 + p.month, was.year * 12 + was.month + 1)
            << "pay day " << i << " of " << p.day << "/" << p.month << "/" << p.year
            << " after that of " << was.day << "/" << was.month << "/" << was.year;
      }
    }
    // The newest pay day is the saved month's.
    const TimeCode& saved = g.m().timeCode;
    EXPECT_EQ(paydays.back().year * 12 + paydays.back().month, saved.year * 12 + saved.month);
  }
}

TEST(LifeLog, ADamagedLogIsKeptAsideAndANewOneStarted) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
  g.Frames(2);
  EXPECT_TRUE(g.game->SaveOnQuit());
  // Closes the game first, so nothing it still writes can replace the damaged content.
  g.game.reset();
  const auto file = g.dir.path / LifeLog::kFileName;
  // The header and the columns have the usual shape; it is the unknown kind word that makes the
  // line unreadable.
  const std::string damaged = "OrvantaSim.Log 1\n1\t2030\t1\t1\tnot a kind\tx\n";
  std::ofstream(file, std::ios::binary) << damaged;

  g.Launch();
  // The damaged bytes must be kept unchanged under the other name, before the new log takes the
  // usual one.
  EXPECT_EQ(Slurp(g.dir.path / "OrvantaSim.Log.unreadable"), damaged);
  EXPECT_NE(g.m().lifeLog.LastError().find("not a kind of log line"), std::string::npos)
      << g.m().lifeLog.LastError();
  EXPECT_TRUE(g.m().lifeLog.Entries().empty());
  // The save is a separate file, so the life goes on although its log starts empty.
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  g.m().dialogs.ShowMiniDialog("After");
  g.Frames(1);
  EXPECT_NE(Slurp(file).find("message\tAfter\n"), std::string::npos);
}

// Entries carry the number of their life, and CurrentLife picks by that number; this covers both a
// new number and one used before.
TEST(LifeLog, ANewLifeShowsOnlyItsOwnEntries) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
  g.m().dialogs.ShowMiniDialog("Of the first life");
  g.Frames(1);
  ASSERT_EQ(g.m().lifeLog.CurrentLife().back().text, "Of the first life");
  const int first = g.m().player.NumberofLifes;

  g.m().newLife.OnStartFreshGame("Bo", 0, 1);
  g.Frames(1);
  // A fresh life's starting home and stats are not changes, so its log begins empty.
  EXPECT_TRUE(g.m().lifeLog.CurrentLife().empty());
  // Kept in the file, apart: the earlier life's entries carry its number.
  const auto all = g.m().lifeLog.Entries();
  ASSERT_FALSE(all.empty());
  EXPECT_EQ(all.back().life, first);

  // A life numbered as an earlier one (its save gone) does not inherit that life's entries.
  g.m().player.NumberofLifes = first - 1;
  // Starting a life counts the number up, so with one less set beforehand this life gets `first`
  // again. The old entries under that number must go, and as the life between logged nothing, the
  // whole log is empty.
  g.m().newLife.OnStartFreshGame("Cy", 0, 1);
  g.Frames(1);
  EXPECT_TRUE(g.m().lifeLog.CurrentLife().empty());
  EXPECT_TRUE(g.m().lifeLog.Entries().empty());
}

// Checks the row list by itself on fixed entries first, then the screen that shows such rows.
TEST(LifeLogScreen, ListsNewestFirstUnderAHeadingForEachYear) {
  const std::vector<LogEntry> entries = {
      {1, 2030, 1, 1, LogKind::PayDay, "a"},
      {1, 2030, 5, 3, LogKind::Job, "b"},
      {1, 2031, 2, 9, LogKind::Info, "c"},
  };
  const auto rows = LifeLogRows(entries);
  // Three entries plus a heading for each of the two years. The entries come in oldest first, and
  // a heading stands before the newest entry of its year.
  ASSERT_EQ(rows.size(), 5u);
  const struct {
    bool heading;
    int year;
    const char* text;
  } expected[] = {{true, 2031, ""},
                  {false, 2031, "c"},
                  {true, 2030, ""},
                  {false, 2030, "b"},
                  {false, 2030, "a"}};
  for (std::size_t i = 0; i < rows.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].heading, expected[i].heading);
    EXPECT_EQ(rows[i].year, expected[i].year);
    // A heading carries no text in its entry, just the year.
    EXPECT_EQ(rows[i].entry.text, expected[i].text);
  }
  EXPECT_TRUE(LifeLogRows({}).empty());
  EXPECT_EQ(LogDateText(entries[1]), "3 May");

  // The screen binds its rows by path, and follows the log while it is open.
  TestGame t;
  ASSERT_TRUE(t.Click("MainScreen/OpenLifeLog"));
  t.Frames(1);
  // With nothing logged yet, the screen shows its empty notice in place of rows.
  EXPECT_TRUE(t.ui().Find("LifeLog/Empty")->IsShown());
  t.m().dialogs.ShowMiniDialog("Hello");
  t.Frames(1);
  EXPECT_FALSE(t.ui().Find("LifeLog/Empty")->IsShown());
  // Row 0 is the year's heading, so the newest entry is in row 1.
  EXPECT_EQ(t.Label("LifeLog/Rows[0]/Year"), std::to_string(t.m().timeCode.year));
  EXPECT_EQ(t.Label("LifeLog/Rows[1]/Text"), "Hello");
  EXPECT_EQ(t.Label("LifeLog/Rows[1]/Kind"), "Message");
  EXPECT_TRUE(t.Click("LifeLog/Back"));
}

TEST(LifeLog, WorksWithoutFilesAndNeverTouchesTheSave) {
  MemoryStorage* memory = nullptr;
  ScriptedRandom random{1};
  FakeWallClock wall{CivilTime{2026, 1, 1, 12, 0, 0}};
  auto storage = std::make_unique<MemoryStorage>();
  // Ownership moves into the game below; this plain pointer still reaches the storage and is valid
  // as long as the game lives.
  memory = storage.get();
  Game game(testing::BuiltInData(), random, wall, std::move(storage));
  game.SkipStartUp();
  game.M().saves.SaveGame();
  const auto save = memory->Read("OrvantaSim.Save");
  ASSERT_TRUE(save.ok());
  game.M().dialogs.ShowMiniDialog("Only in the log");
  // Writes the log at once, without waiting for the end of a frame.
  game.M().lifeLog.Flush();
  game.M().saves.SaveGame();
  // The second save must equal the first byte for byte, although a message was logged and written
  // in between.
  EXPECT_EQ(*memory->Read("OrvantaSim.Save"), *save);
  const auto log = memory->Read(LifeLog::kFileName);
  ASSERT_TRUE(log.ok());
  EXPECT_NE(log->find("Only in the log"), std::string::npos);
}

}  // namespace
}  // namespace orv
