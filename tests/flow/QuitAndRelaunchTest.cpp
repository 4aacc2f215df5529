#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "career/TaskButton.h"
#include "flow/FlowGame.h"
#include "log/LifeLog.h"
#include "save/SaveManager.h"

namespace orv {
namespace {

using testing::FlowGame;

bool SaveFileExists(FlowGame& g) {
  return std::filesystem::exists(g.dir.path / SaveSystem::kFileName);
}

// Quits the way the programs do (SaveOnQuit, then the game goes) and launches again.
bool QuitAndLaunch(FlowGame& g) {
  const bool saved = g.game->SaveOnQuit();
  g.Launch();
  return saved;
}

TEST(Quitting, KeepsWhatWasDoneSinceTheLastSave) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
  g.Frames(60 * 5);  // into January: no monthly save yet
  ApplyForJob(g.m(), 0);
  ASSERT_EQ(g.m().jobs.ActiveJobs, std::vector<int>{0});
  const int date = g.m().timeCode.date;
  EXPECT_TRUE(QuitAndLaunch(g));
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  EXPECT_EQ(g.m().jobs.ActiveJobs, std::vector<int>{0});
  EXPECT_EQ(g.m().timeCode.date, date);
}

TEST(Quitting, WritesNothingBeforeALifeOrAfterItsEnd) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.ToCreation());
  EXPECT_FALSE(QuitAndLaunch(g));  // the first start never got to a life
  EXPECT_FALSE(SaveFileExists(g));

  ASSERT_NO_FATAL_FAILURE(g.ToCreation());
  g.Create("Ada", 0, 1, false);
  g.Frames(30);
  // At the start panel of the next launch the saved life is not in play yet.
  g.Launch();
  g.Frames(120);
  EXPECT_FALSE(g.game->SaveOnQuit());

  // A life that has ended was kept as it ended: the quit writes nothing more.
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  g.m().player.Health = 0;
  g.m().dialogs.ShowGameOverPanel();
  EXPECT_FALSE(g.game->SaveOnQuit());
}

// Quitting and continuing again and again pays no salary, adds no experience and moves no
// stat: a launch enters no month.
TEST(Relaunching, BooksNoMonthThatTheCalendarDidNotEnter) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
  ApplyForJob(g.m(), 0);
  g.Frames(60 * 3);
  ASSERT_TRUE(QuitAndLaunch(g));
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  const float balance = g.m().finance.BankBalance;
  const int happy = g.m().player.Happy;
  const int date = g.m().timeCode.date;
  for (int launch = 0; launch < 12; ++launch) {
    SCOPED_TRACE(launch);
    ASSERT_TRUE(g.Press("TopPanelUI/PausedResume"));
    const auto days = g.m().timeCode.DaysPassed();
    ASSERT_GE(g.FramesUntil([&] { return g.m().timeCode.DaysPassed() > days; }, 200), 0);
    g.Frames(40);  // past any save a month would have asked for
    EXPECT_EQ(g.m().events.OnNewMonth.RaisedCount(), 0u);
    EXPECT_EQ(g.m().events.OnNewYear.RaisedCount(), 0u);
    ASSERT_TRUE(QuitAndLaunch(g));
    ASSERT_NO_FATAL_FAILURE(g.Continue());
  }
  EXPECT_EQ(g.m().finance.BankBalance, balance);
  EXPECT_EQ(g.m().jobs.Experiance[0], 0);
  EXPECT_EQ(g.m().player.Happy, happy);
  EXPECT_EQ(g.m().timeCode.date, date + 12);
  // The month still comes when the calendar gets there, with its salary.
  ASSERT_TRUE(g.Press("TopPanelUI/PausedResume"));
  ASSERT_NO_FATAL_FAILURE(g.Month());
  EXPECT_EQ(g.m().timeCode.month, 2);
  EXPECT_EQ(g.m().jobs.Experiance[0], 1);
}

TEST(Relaunching, ALoadedLifeHasItsOffersAndItsAgesMinimumFitness) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
  g.m().player.age = 72;
  ASSERT_TRUE(QuitAndLaunch(g));
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  g.Frames(2);
  EXPECT_EQ(g.m().player.MinimumFitnesByAge, 60);
  int offers = 0;
  for (const auto& list : g.m().jobs.currentAvailableJobs.lists) offers += int(list.size());
  EXPECT_GT(offers, 0);
}

// The innate IQ and looks have no member in the save; the record of the life beside it keeps
// them, so a continued life has the targets it had. A save from before they were kept (no
// record, or a record of the first version) takes them from its stats, within a birth's draw.
TEST(Relaunching, TheInnateIqAndLooksMakeTheSameTargetsAfterAContinue) {
  const struct {
    const char* what;
    std::function<void(const std::filesystem::path&)> sideFile;
    int bornSmart, bornLooks;
  } cases[] = {
      {"kept beside the save", [](const std::filesystem::path&) {}, 12, 17},
      {"no record of the life", [](const std::filesystem::path& f) { std::filesystem::remove(f); },
       14, 10},
      {"a record of the first version",
       [](const std::filesystem::path& f) {
         std::ofstream(f, std::ios::binary | std::ios::trunc)
             << "OrvantaLives 1\nnow\t1\tAda\t\t0\t0\t0\t0\n";
       },
       14, 10},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    FlowGame g;
    ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
    Player& p = g.m().player;
    ASSERT_EQ(p.NumberofLifes, 1);
    ASSERT_EQ(p.PlayerName, "Ada");
    p.BornSmart = 12;
    p.BornLooks = 17;
    // Settled stats: IQ with no course or library, looks with half the fitness, no salon.
    p.Smart = 20;
    p.Fitness = 40;
    p.Looks = 30;
    g.Frames(2);
    ASSERT_EQ(p.MinSmartnessThrushhold, 12);
    ASSERT_EQ(p.MinLooksThrushhold, 17 + 20);
    const auto side = g.dir.path / LifeHistory::kFileName;
    ASSERT_TRUE(std::filesystem::exists(side));
    ASSERT_TRUE(g.game->SaveOnQuit());
    g.game.reset();
    c.sideFile(side);
    g.Launch();
    ASSERT_NO_FATAL_FAILURE(g.Continue());
    g.Frames(2);
    Player& q = g.m().player;
    EXPECT_EQ(q.BornSmart, c.bornSmart);
    EXPECT_EQ(q.BornLooks, c.bornLooks);
    EXPECT_EQ(q.MinSmartnessThrushhold, c.bornSmart);
    EXPECT_EQ(q.MinLooksThrushhold, c.bornLooks + 20);
    // Kept from now on, whatever the stats do.
    q.Smart = 6;
    g.Frames(2);
    ASSERT_TRUE(QuitAndLaunch(g));
    ASSERT_NO_FATAL_FAILURE(g.Continue());
    EXPECT_EQ(g.m().player.BornSmart, c.bornSmart);
    EXPECT_EQ(g.m().player.BornLooks, c.bornLooks);
  }
}

// The pause button follows the flag, whoever set it and whenever.
TEST(PauseButton, ReadsResumeTimeWheneverTheClockIsPaused) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.ToCreation());
  g.Create("Ada", 0, 1, true);  // the guide pauses the clock
  g.Frames(1);
  ASSERT_TRUE(g.Shown("QuickGuide"));
  EXPECT_EQ(g.Button("TopPanelUI/PausedResume").text, "Resume Time");

  ASSERT_TRUE(QuitAndLaunch(g));
  ASSERT_NO_FATAL_FAILURE(g.Continue());
  g.Frames(1);
  EXPECT_TRUE(g.m().timeCode.isPaused);
  EXPECT_EQ(g.Button("TopPanelUI/PausedResume").text, "Resume Time");
  ASSERT_TRUE(g.Press("TopPanelUI/PausedResume"));
  g.Frames(1);
  EXPECT_EQ(g.Button("TopPanelUI/PausedResume").text, "Pause Time");
}

TEST(NewLifeInPlay, TheTopPanelShowsTheNewLifesDateAtOnce) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
  g.m().timeCode.date = 20;
  g.m().timeCode.month = 7;
  g.Frames(70);
  ASSERT_EQ(g.Get<ui::Label>("TopPanelUI/Date").text, "21/07/2030");
  g.m().dialogs.showStartNewLifePrompt();
  ASSERT_TRUE(g.Press("StartNewLifePrompt/StartLifeButton"));
  g.Create("Bea", 1, 2, true);  // the guide keeps the clock still
  g.Frames(1);
  ASSERT_TRUE(g.Shown("QuickGuide"));
  EXPECT_EQ(g.Get<ui::Label>("TopPanelUI/Date").text, "01/01/2030");
}

// Whatever raises the speed while the game-over panel is shown, no day passes.
TEST(GameOverPanel, NoDayPassesWhateverSetsTheSpeed) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
  g.m().player.Health = 0;
  g.m().dialogs.ShowGameOverPanel();
  const std::string date = g.m().timeCode.DateText();
  for (float speed : {1.0f, 2.0f, 30.0f}) {
    g.m().timeCode.isPaused = false;
    g.m().timeCode.speed = speed;
    g.Frames(120);
    EXPECT_EQ(g.m().timeCode.DateText(), date) << speed;
    EXPECT_EQ(g.m().timeCode.speed, 0.0f);
  }
}

// A wait begun before the panel opened ends without its day.
TEST(GameOverPanel, ADayUnderWayWhenThePanelOpensDoesNotPass) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
  g.Frames(2);  // a day-wait is under way
  ASSERT_FALSE(g.m().timeCode.CallNow);
  const std::string date = g.m().timeCode.DateText();
  g.m().player.Health = 0;
  g.m().dialogs.ShowGameOverPanel();
  g.m().timeCode.speed = 1.0f;
  g.Frames(120);
  EXPECT_EQ(g.m().timeCode.DateText(), date);
}

// A pregnancy that has run its course is never lost: a birth still waiting out its few
// seconds when the game closes, or waiting for the paused clock, comes before the life is
// saved, and comes once.
TEST(WaitingBirth, ComesBeforeTheGameCloses) {
  for (const bool paused : {false, true}) {
    SCOPED_TRACE(paused ? "paused" : "running");
    FlowGame g;
    ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
    g.m().characters.PlayerIsPregnent = 1;
    ASSERT_NO_FATAL_FAILURE(g.Month());
    ASSERT_EQ(g.m().characters.PendingBirths(), 1);
    if (paused) {
      ASSERT_TRUE(g.Press("TopPanelUI/PausedResume"));
      g.Frames(60 * 45);  // longer than any delay: the birth waits for the clock
    } else {
      g.Frames(30);  // shorter than any delay
    }
    ASSERT_EQ(g.m().characters.Count(), 0);
    ASSERT_TRUE(QuitAndLaunch(g));
    ASSERT_NO_FATAL_FAILURE(g.Continue());
    const CharacterHolder& c = g.m().characters;
    ASSERT_EQ(c.Count(), 1);
    EXPECT_EQ(c.relationType[0], RelationType::Chiild);
    EXPECT_EQ(c.Age[0], 0);
    EXPECT_EQ(c.PendingBirths(), 0);
    ASSERT_TRUE(g.Press("TopPanelUI/PausedResume"));
    g.Frames(60 * 45);
    EXPECT_EQ(c.Count(), 1);
  }
}

// A birth due when a new life begins comes in the life it was due in, which the log tells
// of; the new life starts with no child and none on the way.
TEST(WaitingBirth, ComesInItsOwnLifeWhenANewOneBegins) {
  FlowGame g;
  ASSERT_NO_FATAL_FAILURE(g.FirstLife("Ada"));
  g.m().characters.PlayerIsPregnent = 1;
  ASSERT_NO_FATAL_FAILURE(g.Month());
  ASSERT_EQ(g.m().characters.PendingBirths(), 1);
  g.m().dialogs.showStartNewLifePrompt();
  ASSERT_TRUE(g.Press("StartNewLifePrompt/StartLifeButton"));
  ASSERT_NO_FATAL_FAILURE(g.Create("Bo", 1, 1, false));
  const CharacterHolder& c = g.m().characters;
  EXPECT_EQ(c.Count(), 0);
  EXPECT_EQ(c.PendingBirths(), 0);
  g.Frames(60 * 45);
  EXPECT_EQ(c.Count(), 0);
  auto births = [&g](int life) {
    int n = 0;
    for (const LogEntry& e : g.m().lifeLog.Entries())
      n += e.life == life && e.text == "New Child Born" ? 1 : 0;
    return n;
  };
  EXPECT_EQ(births(1), 1);
  EXPECT_EQ(births(2), 0);
}

}  // namespace
}  // namespace orv
