/*
 * Follows the record of a life from its start to its row in the list of past lives. The first
 * tests work on plain values and a storage in memory: BeginLife opens a LifeSoFar, Observe updates
 * it from a LifeNow, and records are turned into fields and back. The PlayedLife tests then run
 * the whole game, where a LifeSummary appears on the game-over panel and as a row in m.lives.
 * There a frame has to run after a change for the record to notice it before the next change.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/PropertyRules.h"
#include "career/CareerRules.h"
#include "engine/device/MemoryStorage.h"
#include "flow/FlowGame.h"
#include "flow/LifeHistory.h"
#include "flow/LifeSummary.h"
#include "flow/PastLives.h"
#include "money/MoneyFormat.h"

namespace orv {
namespace {

using testing::FlowGame;

Job Paid(const char* title, float salary) {
  Job j;
  j.JobTitle = title;
  j.Salary = salary;
  return j;
}

TEST(LifeSoFar, FollowsTheBestPaidJobTheHomesOwnedAndTheCoinsEarned) {
  const std::vector<Job> jobs = {Paid("Waiter", 1500), Paid("Chef", 4000), Paid("Cook", 2500)};
  std::vector<int> active;
  int home = -1;
  bool owned = false;
  int coins = 10;
  // Builds a fresh LifeNow from the locals on each call, so changing a local is enough to change
  // what the next Observe sees.
  const auto now = [&] { return LifeNow{active, jobs, home, owned, coins, 9, 14}; };
  LifeSoFar so = BeginLife(3, "Ada", now());
  EXPECT_EQ(so.bestJob, "");
  EXPECT_EQ(so.lastCoins, 10);  // the coins brought into the life were not earned in it

  // The steps run in order on one record, so each builds on those before it. Coins go 10, 12, 5,
  // 6: the rise to 12 earns 2, the fall to 5 earns nothing but becomes the new level, and the rise
  // to 6 earns 1, which makes 3. Home 4 counts once it is owned and not while it is rented, and
  // buying it again after home 6 leaves the homes at 2.
  const struct {
    const char* step;
    std::vector<int> active;
    int home;
    bool owned;
    int coins;
    bool changes;
    const char* bestJob;
    std::size_t homes;
    int earned;
  } steps[] = {
      {"first job", {0}, -1, false, 10, true, "Waiter", 0, 0},
      {"nothing new", {0}, -1, false, 10, false, "Waiter", 0, 0},
      {"better paid", {0, 1}, -1, false, 10, true, "Chef", 0, 0},
      {"worse paid after it", {2}, -1, false, 10, false, "Chef", 0, 0},
      {"an id outside the catalogue", {2, 7, -1}, -1, false, 10, false, "Chef", 0, 0},
      {"a rented home", {2}, 4, false, 10, false, "Chef", 0, 0},
      {"bought", {2}, 4, true, 12, true, "Chef", 1, 2},
      {"coins spent", {2}, 4, true, 5, true, "Chef", 1, 2},
      {"sold, another bought", {}, 6, true, 6, true, "Chef", 2, 3},
      {"the first bought again", {}, 4, true, 6, false, "Chef", 2, 3},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.step);
    active = s.active;
    home = s.home;
    owned = s.owned;
    coins = s.coins;
    // Observe reports that the record changed, not that a shown figure did: spending coins returns
    // true because the remembered level moves, though coinsEarned stays at 2.
    EXPECT_EQ(Observe(so, now()), s.changes);
    EXPECT_EQ(so.bestJob, s.bestJob);
    EXPECT_EQ(so.homesOwned.size(), s.homes);
    EXPECT_EQ(so.coinsEarned, s.earned);
  }
  // An ended life is not followed any more.
  so.ended = true;
  coins = 100;
  active = {1};
  // Without the ended flag the rise from 6 to 100 coins would add 94; the total stays at 3.
  EXPECT_FALSE(Observe(so, now()));
  EXPECT_EQ(so.coinsEarned, 3);
}

TEST(LifeSummary, TheFiguresReadAsTheyAreShown) {
  LifeSummary s;
  EXPECT_EQ(BestJobText(s), "None");
  EXPECT_EQ(DegreesText(s), "None");
  EXPECT_EQ(FamilyText(s), "Single, no children");
  s.bestJob = "Head Chef";
  s.bestSalary = 4500.0f;
  s.degrees = {"Culinary Arts Diploma", "Master of Business Administration"};
  s.spouse = "Anna";
  s.children = 1;
  EXPECT_EQ(BestJobText(s), "Head Chef, $4.50K a month");
  EXPECT_EQ(DegreesText(s), "Culinary Arts Diploma, Master of Business Administration");
  EXPECT_EQ(FamilyText(s), "Married to Anna, 1 child");
  s.children = 3;
  s.spouse.clear();
  EXPECT_EQ(FamilyText(s), "Single, 3 children");
  s.name = "Ada";
  s.age = 84;
  s.year = 2071;
  EXPECT_EQ(LifeHeading(s), "Ada, died in 2071");
}

TEST(LifeSummary, RecordsReadBackAndWhatIsNotOneIsRefused) {
  LifeSummary s;
  s.name = "Ada\tLovelace\n";  // anything a name can hold
  s.age = 84;
  s.year = 2071;
  s.bestJob = "Surgeon";
  // The whole record is compared for equality, so this float has to be written with enough digits
  // to read back as the same value.
  s.bestSalary = 12345.67f;
  s.degrees = {"Bachelor of Medicine", "Master of Surgery"};
  s.money = -2500.5f;
  s.homes = 2;
  s.spouse = "Bo";
  s.children = 3;
  s.jailYears = 4;
  s.coinsEarned = 60;
  const auto fields = SummaryFields(s);
  ASSERT_EQ(SummaryFromFields(fields), s);
  LifeSummary plain;
  ASSERT_EQ(SummaryFromFields(SummaryFields(plain)), plain);

  LifeSoFar so;
  so.life = 2;
  so.name = "Ada";
  so.bestJob = "Surgeon";
  so.bestSalary = 12345.67f;
  so.homesOwned = {4, 0};
  so.coinsEarned = 7;
  so.lastCoins = 31;
  so.ended = true;
  ASSERT_EQ(SoFarFromFields(SoFarFields(so)), so);
  LifeSoFar born = so;
  born.innateKnown = true;
  born.bornSmart = 9;
  born.bornLooks = 14;
  ASSERT_EQ(SoFarFromFields(SoFarFields(born)), born);
  // A record of the first version has no innate values: its homes follow the ended flag.
  EXPECT_EQ(SoFarFromFields({"2", "Ada", "Surgeon", "12345.67", "7", "31", "1", "4", "0"}, 1), so);

  const auto with = [](std::vector<std::string> f, std::size_t i, const char* v) {
    f[i] = v;
    return f;
  };
  // In the current layout the ended flag is field 6, the two innate values are fields 7 and 8, and
  // the homes start at 9. In the first version's record above, the homes 4 and 0 sit at fields 7
  // and 8, which is why the version number 1 has to be passed with it.
  const auto soFar = SoFarFields(so);
  const struct {
    const char* what;
    bool summary;  // else a life-so-far record
    std::vector<std::string> fields;
  } refused[] = {
      {"too few fields", true, std::vector<std::string>(fields.begin(), fields.begin() + 10)},
      {"an age that is no number", true, with(fields, 1, "old")},
      {"a negative age", true, with(fields, 1, "-1")},
      {"a number with more after it", true, with(fields, 2, "2071x")},
      {"money that is not finite", true, with(fields, 5, "inf")},
      {"an empty count", true, with(fields, 6, "")},
      {"too few fields", false, std::vector<std::string>(soFar.begin(), soFar.begin() + 6)},
      {"an ended flag that is neither", false, with(soFar, 6, "yes")},
      {"a home id that is no number", false, with(with(soFar, 7, "9"), 9, "four")},
      {"an innate IQ that is no number", false, with(with(soFar, 7, "nine"), 8, "14")},
      {"innate looks beyond any stat", false, with(with(soFar, 7, "9"), 8, "99999")},
      {"one innate value without the other", false, with(soFar, 7, "9")},
      {"coins earned below zero", false, with(soFar, 4, "-3")},
  };
  for (const auto& c : refused) {
    const bool read =
        c.summary ? SummaryFromFields(c.fields).has_value() : SoFarFromFields(c.fields).has_value();
    EXPECT_FALSE(read) << c.what;
  }
}

TEST(LifeHistory, KeepsTheLastLivesOnly) {
  MemoryStorage storage;
  LifeHistory h(storage);
  h.Load();
  // Lives 0 to 204 are added. With 200 kept, the first five drop off the front, leaving Life 5
  // first and Life 204 last.
  for (int i = 0; i < static_cast<int>(LifeHistory::kMaxLives) + 5; ++i) {
    LifeSummary s;
    s.name = "Life " + std::to_string(i);
    EXPECT_EQ(h.EndLife(i, s.name, s), s);
  }
  h.Flush();
  LifeHistory again(storage);
  again.Load();
  ASSERT_EQ(again.Lives().size(), LifeHistory::kMaxLives);
  EXPECT_EQ(again.Lives().front().name, "Life 5");
  EXPECT_EQ(again.Lives().back().name, "Life 204");
  EXPECT_FALSE(again.notice);
}

// A first life in progress, on a data directory that outlives its launches.
struct PlayedLife : ::testing::Test {
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada", 0)); }
  void Die() { ASSERT_NO_FATAL_FAILURE(g.DieAtMonthEnd()); }
  // A job anyone may take, by salary: the best paid or the worst paid.
  int OpenJob(bool best) {
    int found = -1;
    const auto& jobs = g.m().jobs.JobList;
    for (const Job& j : jobs) {
      const bool open = j.RequirementEducation < 0 && j.RequirementJob < 0 &&
                        j.RequirementJob2 < 0 && !j.DrivingLicenceRequired && j.Salary <= 3000.0f &&
                        j.Category2 >= 0 && j.Category2 <= 6;
      if (!open) continue;
      // found is -1 until a job fits, and the cast turns that into a huge index; the test found <
      // 0 comes first in the condition, so it is not used. JobID doubles as the index into
      // JobList, and on equal salaries the earlier job stays.
      const auto at = static_cast<std::size_t>(found);
      if (found < 0 || (best ? j.Salary > jobs[at].Salary : j.Salary < jobs[at].Salary)) {
        found = j.JobID;
      }
    }
    EXPECT_GE(found, 0);
    return found;
  }
  void Take(int job) {
    CareerDesk d = DeskOf(g.m());
    ASSERT_TRUE(TakeJob(d, job).ok) << g.m().jobs.JobAt(job).JobTitle;
    g.Frames(1);
  }
  void Leave(int job) {
    // Takes the job away by hand and gives its weekly hours back to WeekTime, which leaves them
    // free for another job.
    auto& active = g.m().jobs.ActiveJobs;
    active.erase(std::remove(active.begin(), active.end(), job), active.end());
    g.m().player.WeekTime += g.m().jobs.JobAt(job).GetWeekCost();
    g.Frames(1);
  }
  std::string Figure(const std::string& name) {
    return g.Get<ui::Label>("GameOverPanel/" + name).text;
  }
  const std::vector<LifeSummary>& Lives() { return g.m().lives.Lives(); }

  FlowGame g;
};

TEST_F(PlayedLife, TheSummaryTellsWhatTheLifeDidAndBecomesARowOnce) {
  Managers& m = g.m();
  const int best = OpenJob(true);
  const int worst = OpenJob(false);
  ASSERT_NE(best, worst);
  // The better job is left before the worse one is taken, so BestJob has to come from the record
  // and not from the jobs held at death.
  ASSERT_NO_FATAL_FAILURE(Take(best));
  ASSERT_NO_FATAL_FAILURE(Leave(best));
  ASSERT_NO_FATAL_FAILURE(Take(worst));
  // A home bought; life coins earned, and some of them spent.
  m.finance.BankBalance = 1e9f;
  PropertyDesk homes = PropertyDeskOf(m);
  ASSERT_TRUE(BuyCode(homes, 0).ok);
  g.Frames(1);
  // 5 coins earned, 3 spent and 1 earned make 6 earned. Without the frames between them, the three
  // changes would look like one rise of 3.
  m.player.LifeCoins += 5;
  g.Frames(1);
  m.player.LifeCoins -= 3;
  g.Frames(1);
  m.player.LifeCoins += 1;
  // A degree and a certificate; a spouse and a child; two years in jail.
  const auto& courses = m.education.courseList;
  std::string degree;
  for (std::size_t i = 0; i < courses.size(); ++i) {
    const auto kind = courses[i].Category;
    if (degree.empty() && kind == EducationType::Bachelor) {
      degree = courses[i].CourseTitle;
      m.education.itsGraduated[i] = true;
    }
    // Certificates are granted too but must not appear: Degrees is expected to hold the one
    // bachelor title.
    if (kind == EducationType::ShortCourse) m.education.itsGraduated[i] = true;
  }
  ASSERT_FALSE(degree.empty());
  CharacterHolder& c = m.characters;
  const int spouse =
      c.AddNewCharacter(1, "Bo", 1, 30, 80, 0, static_cast<int>(RelationType::LifePartner), 1);
  c.GetinRelationship(true, spouse, true);
  c.AddNewChild(2, "Cy", 1, 0, 90, 0, 1);
  m.crime.JailedTime = 2;
  m.player.age = 61;
  ASSERT_NO_FATAL_FAILURE(Die());
  // Read after the death, because the monthly step on the way moves money.
  const float money = m.finance.BankBalance;

  EXPECT_EQ(Figure("Age"), "61");
  LifeSummary bestPaid;
  bestPaid.bestJob = m.jobs.JobAt(best).JobTitle;
  bestPaid.bestSalary = m.jobs.JobAt(best).Salary;
  EXPECT_EQ(Figure("BestJob"), BestJobText(bestPaid));
  EXPECT_EQ(Figure("Degrees"), degree);
  EXPECT_EQ(Figure("MoneyAtDeath"), MoneyForamt(money));
  EXPECT_EQ(Figure("HomesOwned"), "1");
  EXPECT_EQ(Figure("Family"), "Married to Bo, 1 child");
  EXPECT_EQ(Figure("YearsInJail"), "2");
  EXPECT_EQ(Figure("LifeCoinsEarned"), "6");
  ASSERT_EQ(Lives().size(), 1u);
  EXPECT_EQ(Lives()[0].name, "Ada");
  EXPECT_EQ(Lives()[0].year, m.timeCode.year);

  // The panel opened again, and a relaunch on the ended life, add nothing.
  m.dialogs.GameOverPanel->Hide();
  m.dialogs.ShowGameOverPanel();
  g.Frames(60);
  g.Launch();
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  ASSERT_TRUE(g.Shown("GameOverPanel"));
  EXPECT_EQ(Figure("LifeCoinsEarned"), "6");
  ASSERT_EQ(Lives().size(), 1u);

  // The next life starts from nothing and is the newest row when it ends.
  ASSERT_TRUE(g.Press("GameOverPanel/StartNewLifeButton"));
  ASSERT_NO_FATAL_FAILURE(g.Create("Bo", 1, 1, false));
  g.Frames(5);
  ASSERT_NO_FATAL_FAILURE(Die());
  EXPECT_EQ(Figure("BestJob"), "None");
  EXPECT_EQ(Figure("HomesOwned"), "0");
  // The coins left from the first life carry over but were not earned in this one, so the count is
  // 0.
  EXPECT_EQ(Figure("LifeCoinsEarned"), "0");
  ASSERT_EQ(Lives().size(), 2u);
  ASSERT_TRUE(g.Press("GameOverPanel/ShowPastLives"));
  // The screen lists the newest life first, while Lives() keeps the newest last; the first life is
  // therefore row 1.
  EXPECT_EQ(g.Get<ui::Label>("PastLives/Lives[0]/Heading").text,
            "Bo, died in " + std::to_string(g.m().timeCode.year));
  EXPECT_EQ(g.Get<ui::Label>("PastLives/Lives[1]/Age").text, "61");
  EXPECT_EQ(g.Get<ui::Label>("PastLives/Lives[1]/YearsInJail").text, "2");
}

TEST_F(PlayedLife, WhatTheSaveDoesNotKeepSurvivesARestart) {
  Managers& m = g.m();
  const int best = OpenJob(true);
  ASSERT_NO_FATAL_FAILURE(Take(best));
  m.player.LifeCoins += 4;
  g.Frames(1);
  ASSERT_NO_FATAL_FAILURE(g.Month());  // the month's save
  g.Launch();
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  // The continued life waits paused, and Die needs a running clock to reach the month's end.
  ASSERT_TRUE(g.Press("TopPanelUI/PausedResume"));
  ASSERT_NO_FATAL_FAILURE(Leave(best));
  ASSERT_NO_FATAL_FAILURE(Die());
  // rfind with position 0 tests for a prefix; the comma after the title keeps a longer title from
  // matching.
  EXPECT_EQ(Figure("BestJob").rfind(g.m().jobs.JobAt(best).JobTitle + ", ", 0), 0u);
  EXPECT_EQ(Figure("LifeCoinsEarned"), "4");
}

TEST_F(PlayedLife, TheListStandsInForTheGameOverPanelUntilItIsLeft) {
  Managers& m = g.m();
  ASSERT_NO_FATAL_FAILURE(Die());
  ASSERT_TRUE(g.Press("GameOverPanel/ShowPastLives"));
  EXPECT_FALSE(g.Shown("GameOverPanel"));
  EXPECT_TRUE(g.Shown("PastLives"));
  EXPECT_FALSE(g.Shown("PastLives/NoLives"));
  // Time stays still while the list is up, whatever asks it to move.
  const auto days = m.timeCode.DaysPassed();
  // Two ways to move time are tried together, resuming the clock and raising its speed, and 300
  // frames must still pass no day.
  ASSERT_TRUE(g.Press("TopPanelUI/PausedResume"));
  m.timeCode.speed = 5.0f;
  g.Frames(60 * 5);
  EXPECT_EQ(m.timeCode.DaysPassed(), days);
  // Back, or any other panel, brings the game-over panel back.
  for (const char* leave : {"PastLives/Back", "TabBar/TabCareer"}) {
    SCOPED_TRACE(leave);
    ASSERT_TRUE(g.Press(leave));
    EXPECT_TRUE(g.Shown("GameOverPanel"));
    EXPECT_FALSE(g.Shown("PastLives"));
    g.Frames(60 * 2);
    EXPECT_EQ(m.timeCode.DaysPassed(), days);
    // Each pass ends with the list open again, as the next way of leaving needs. Reopening it adds
    // no row, which the check after the loop confirms.
    ASSERT_TRUE(g.Press("GameOverPanel/ShowPastLives"));
  }
  ASSERT_EQ(m.lives.Lives().size(), 1u);
}

TEST_F(PlayedLife, TheLifeHubOpensAnEmptyListBeforeAnyLifeEnded) {
  ASSERT_TRUE(g.Press("MainScreen/OpenPastLives"));
  EXPECT_TRUE(g.Shown("PastLives/NoLives"));
  EXPECT_EQ(g.m().pastLives->Lives->RowCount(), 0u);
  ASSERT_TRUE(g.Press("PastLives/Back"));
  EXPECT_TRUE(g.Shown("MainScreen"));
  // Nobody has died here, so Back leads to the main screen and must not raise the game-over panel.
  EXPECT_FALSE(g.Shown("GameOverPanel"));
}

TEST_F(PlayedLife, ADamagedFileIsSetAsideAndANewOneBegun) {
  ASSERT_NO_FATAL_FAILURE(Die());
  g.Frames(60);
  const std::string name = LifeHistory::kFileName;
  const auto path = g.dir.path / name;
  // The binary case passes its length of 10 because the bytes begin with a zero, at which a plain
  // C string would end.
  const struct {
    const char* what;
    std::string bytes;
  } damaged[] = {
      {"text of something else", "not a list of lives\n"},
      {"binary", std::string("\x00\x01\xff\xfe lives", 10)},
      {"a row that is no life", "OrvantaLives 1\nlife\tAda\t84\n"},
      {"a later version's",
       "OrvantaLives " + std::to_string(LifeHistory::Format().version + 1) + "\n"},
      {"cut short", ""},  // filled below: the good file without its second half
  };
  for (const auto& d : damaged) {
    SCOPED_TRACE(d.what);
    std::string bytes = d.bytes;
    // Empty bytes mark the cut-short case. The good file is read while the game still exists,
    // since g.m() cannot be used after the reset below; by then it is the file begun in the case
    // before.
    if (bytes.empty()) {
      auto good = g.m().storage.Read(name);
      ASSERT_TRUE(good);
      bytes = good->substr(0, good->size() / 2);
    }
    g.game.reset();
    // Clears files that share the name plus a dot, such as the .unreadable kept in the case
    // before, so that the check further down sees one made in this case.
    for (const auto& e : std::filesystem::directory_iterator(g.dir.path)) {
      if (e.path().filename().string().rfind(name + ".", 0) == 0) std::filesystem::remove(e);
    }
    {
      std::FILE* f = std::fopen(path.c_str(), "wb");
      ASSERT_NE(f, nullptr);
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    std::vector<std::string> told;
    const auto launch = [&] {
      g.Launch();
      told.clear();
      // The listener belongs to the new Game's dialogs, so it is added after each Launch, and
      // before Continue runs the frames in which the notice can come.
      g.m().dialogs.miniListeners.push_back([&](const std::string& t) { told.push_back(t); });
      ASSERT_NO_FATAL_FAILURE(g.Continue());
      g.Frames(60);
    };
    ASSERT_NO_FATAL_FAILURE(launch());
    // The damaged file is kept aside, the player is told once, and the life that is over
    // goes into the new file.
    EXPECT_TRUE(std::filesystem::exists(g.dir.path / (name + ".unreadable")));
    ASSERT_EQ(told.size(), 1u);
    EXPECT_NE(told[0].find(name + ".unreadable"), std::string::npos) << told[0];
    ASSERT_EQ(g.m().lives.Lives().size(), 1u);
    // A second launch reads the new file: no message, and the ended life is not added again.
    ASSERT_NO_FATAL_FAILURE(launch());
    EXPECT_TRUE(told.empty());
    EXPECT_EQ(g.m().lives.Lives().size(), 1u);
  }
}

}  // namespace
}  // namespace orv
