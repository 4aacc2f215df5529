#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/device/MemoryStorage.h"
#include "save/SaveManager.h"
#include "support/TestGame.h"
#include "ui/SmallMessage.h"

namespace orv {
namespace {

using testing::TestGame;
namespace fs = std::filesystem;

fs::path SaveFile(TestGame& t) { return t.dir.path / SaveSystem::kFileName; }

// Two seconds of a launch: the start panel reads the save a second after it shows.
void Launch(Game& g) {
  for (int i = 0; i < 120; ++i) g.Frame(1.0 / 60.0);
}

TEST(SaveManager, SavesHalfASecondAfterEveryNewMonth) {
  TestGame t;
  t.m().timeCode.date = 31;
  t.Frames(1 + 60);  // 1 February
  EXPECT_FALSE(fs::exists(SaveFile(t)));
  t.Frames(29);
  EXPECT_FALSE(fs::exists(SaveFile(t)));
  t.Frames(1);
  ASSERT_TRUE(fs::exists(SaveFile(t)));
  SaveData d;
  ASSERT_EQ(SaveSystem::LoadGame(t.m().storage, t.m().data.catalogue, d).result,
            SaveSystem::LoadResult::Loaded);
  EXPECT_EQ(d.Get<int>("date"), 1);
  EXPECT_EQ(d.Get<int>("month"), 2);
}

// A payment asks for a save, also one that is refused; the end of the next frame writes it.
TEST(SaveManager, EveryPaymentSavesAlsoOneThatIsRefused) {
  TestGame t;
  t.m().finance.BankBalance = 50.0f;
  t.m().finance.DeductThisAmount(500.0f);
  t.Frames(1);
  ASSERT_TRUE(fs::exists(SaveFile(t)));
  fs::remove(SaveFile(t));
  t.m().finance.AddThisAmount(25.0f);
  t.Frames(1);
  SaveData d;
  ASSERT_EQ(SaveSystem::LoadGame(t.m().storage, t.m().data.catalogue, d).result,
            SaveSystem::LoadResult::Loaded);
  EXPECT_EQ(d.Get<float>("BankBalance"), 75.0f);
}

// A game whose saves are counted, past its start-up screens.
struct CountedGame {
  CountedGame() {
    auto owned = std::make_unique<MemoryStorage>();
    storage = owned.get();
    game = std::make_unique<Game>(testing::BuiltInData(), random, wall, std::move(owned));
    game->SkipStartUp();
  }
  Managers& m() { return game->M(); }
  SaveData Saved() {
    SaveData d;
    EXPECT_EQ(SaveSystem::LoadGame(*storage, m().data.catalogue, d).result,
              SaveSystem::LoadResult::Loaded);
    return d;
  }
  ScriptedRandom random{3};
  FakeWallClock wall;
  MemoryStorage* storage = nullptr;
  std::unique_ptr<Game> game;
};

// However many saves a frame asks for, it writes once, at its end, what the game then holds.
TEST(SaveManager, AFrameWritesOnceWhateverItAskedFor) {
  CountedGame g;
  Managers& m = g.m();
  m.finance.BankBalance = 1000.0f;
  // Between frames (a click): payments only ask.
  for (int i = 0; i < 10; ++i) m.finance.DeductThisAmount(10.0f);
  EXPECT_EQ(g.storage->Writes(), 0);
  EXPECT_TRUE(m.saves.SavePending());
  g.game->Frame(1.0 / 60.0);
  EXPECT_EQ(g.storage->Writes(), 1);
  EXPECT_EQ(g.Saved().Get<float>("BankBalance"), 900.0f);

  // Inside a frame (a timer): payments and a save asked outright all wait for its end.
  g.game->Clock().After(0.0, [&m] {
    for (int i = 0; i < 5; ++i) m.finance.AddThisAmount(20.0f);
    m.saves.SaveGame();
    m.finance.AddThisAmount(1.0f);
  });
  g.game->Frame(1.0 / 60.0);
  EXPECT_EQ(g.storage->Writes(), 2);
  EXPECT_EQ(g.Saved().Get<float>("BankBalance"), 1001.0f);

  // A frame that asked for nothing writes nothing.
  g.game->Frame(1.0 / 60.0);
  EXPECT_EQ(g.storage->Writes(), 2);
}

// A save asked for between frames is not lost when no frame follows: quitting, a load, the
// start panel's look for a save and the end of the game all write it first; a removal of the
// save drops it.
TEST(SaveManager, ASaveAskedForBetweenFramesIsWrittenBeforeItMatters) {
  {
    CountedGame g;
    g.m().finance.AddThisAmount(5.0f);
    EXPECT_TRUE(g.game->SaveOnQuit());
    EXPECT_EQ(g.storage->Writes(), 1);
  }
  {
    CountedGame g;
    g.m().finance.BankBalance = 0.0f;
    g.m().finance.AddThisAmount(5.0f);
    EXPECT_TRUE(g.m().saves.SaveExists());
    g.m().finance.BankBalance = 99.0f;
    ASSERT_TRUE(g.m().saves.LoadGame());
    EXPECT_EQ(g.m().finance.BankBalance, 5.0f);
    g.m().finance.AddThisAmount(5.0f);
    g.m().saves.DestroyOldSave();
    g.game->Frame(1.0 / 60.0);
    EXPECT_FALSE(g.storage->Exists(SaveSystem::kFileName));
  }
  testing::TempDir shared;
  {
    ScriptedRandom random{3};
    FakeWallClock wall;
    Game g(testing::BuiltInData(), random, wall, shared.path);
    g.M().finance.AddThisAmount(5.0f);
    EXPECT_FALSE(fs::exists(shared.path / SaveSystem::kFileName));
  }
  EXPECT_TRUE(fs::exists(shared.path / SaveSystem::kFileName));
}

TEST(SaveManager, ALaunchContinuesTheSavedLife) {
  testing::TempDir shared;
  ScriptedRandom random{3};
  FakeWallClock wall;
  {
    Game g(testing::BuiltInData(), random, wall, shared.path);
    g.M().player.PlayerName = "Ada";
    g.M().finance.BankBalance = 900.0f;
    g.M().timeCode.month = 5;
    g.M().saves.SaveGame();
  }
  Game again(testing::BuiltInData(), random, wall, shared.path);
  EXPECT_EQ(again.M().player.PlayerName, "");
  Launch(again);
  EXPECT_EQ(again.M().player.PlayerName, "Ada");
  EXPECT_EQ(again.M().finance.BankBalance, 900.0f);
  EXPECT_EQ(again.M().timeCode.month, 5);
}

TEST(SaveManager, AnUnreadableFileIsKeptAsideAndThePlayerIsTold) {
  const std::string bad[] = {"not a save at all", std::string("\0\1\0\0\0\xff\xff\xff\xff", 9)};
  for (const std::string& content : bad) {
    testing::TempDir shared;
    std::ofstream(shared.path / SaveSystem::kFileName, std::ios::binary) << content;
    ScriptedRandom random{3};
    FakeWallClock wall;
    Game g(testing::BuiltInData(), random, wall, shared.path);
    Launch(g);
    EXPECT_FALSE(fs::exists(shared.path / SaveSystem::kFileName));
    ASSERT_TRUE(fs::exists(shared.path / SaveSystem::kUnreadableName));
    std::ifstream kept(shared.path / SaveSystem::kUnreadableName, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), content);
    EXPECT_TRUE(g.M().dialogs.InfoDialogBoxObj->IsShown());
    EXPECT_EQ(g.M().dialogs.infodialogbox->MainInfo->text,
              "Your saved life could not be read. A copy was kept as OrvantaSim.Save.unreadable.");
    EXPECT_EQ(g.M().player.PlayerName, "");
  }
}

TEST(SaveManager, ARecordOutsideTheCataloguesIsNotLoaded) {
  testing::TempDir shared;
  ScriptedRandom random{3};
  FakeWallClock wall;
  {
    Game g(testing::BuiltInData(), random, wall, shared.path);
    g.M().jobs.ActiveJobs = {45};
    g.M().saves.SaveGame();
  }
  DesignData smaller = testing::BuiltInData();
  smaller.catalogue.jobs.resize(40);  // a build with fewer jobs, the one held among those gone
  Game g(smaller, random, wall, shared.path);
  Launch(g);
  EXPECT_TRUE(g.M().jobs.ActiveJobs.empty());
  EXPECT_TRUE(fs::exists(shared.path / SaveSystem::kUnreadableName));
}

TEST(SaveManager, AFailedWriteIsToldOncePerStreak) {
  testing::TempDir shared;
  const fs::path blocker = shared.path / "blocker";  // a file where the directory should be
  std::ofstream(blocker) << "x";
  ScriptedRandom random{1};
  FakeWallClock wall;
  Game g(testing::BuiltInData(), random, wall, blocker / "data");
  g.M().saves.SaveGame();
  g.M().saves.SaveGame();
  auto shown = [&] {
    std::vector<std::string> out;
    for (ui::Widget* row : g.M().dialogs.MiniDialogHolder->Children()) {
      out.push_back(static_cast<SmallMessage*>(row->GetBehaviour())->message);
    }
    return out;
  };
  EXPECT_EQ(shown(), std::vector<std::string>{"Game could not be saved"});
  EXPECT_FALSE(g.M().saves.lastError.empty());
  // Frames that each ask again are the same streak.
  for (int i = 0; i < 3; ++i) {
    g.M().finance.AddThisAmount(1.0f);
    g.Frame(1.0 / 60.0);
  }
  EXPECT_EQ(shown(), std::vector<std::string>{"Game could not be saved"});
}

// A child process saves in a loop and is killed at a random moment; whatever moment it
// was, the file left behind loads.
TEST(SaveManager, AKilledSaveNeverLeavesABrokenFile) {
  testing::TempDir shared;
  std::mt19937 rng(12345);
  {
    ScriptedRandom random{1};
    FakeWallClock wall;
    Game first(testing::BuiltInData(), random, wall, shared.path);
    first.M().saves.SaveGame();
  }
  for (int round = 0; round < 40; ++round) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ScriptedRandom random{1};
      FakeWallClock wall;
      Game g(testing::BuiltInData(), random, wall, shared.path);
      for (int i = 0;; ++i) {
        // Vary the size of the file from save to save.
        g.M().business.TotalProfit.assign(static_cast<std::size_t>(i % 3000),
                                          static_cast<float>(i));
        g.M().player.PlayerName = std::string(static_cast<std::size_t>(i % 97), 'x');
        g.M().saves.SaveGame();
      }
    }
    ::usleep(static_cast<useconds_t>(std::uniform_int_distribution<int>(2000, 40000)(rng)));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    ScriptedRandom random{1};
    FakeWallClock wall;
    Game check(testing::BuiltInData(), random, wall, shared.path);
    Launch(check);
    ASSERT_FALSE(fs::exists(shared.path / SaveSystem::kUnreadableName)) << "round " << round;
    ASSERT_TRUE(fs::exists(shared.path / SaveSystem::kFileName)) << "round " << round;
    // The launch cleared away what the killed save left half-written.
    for (const auto& e : fs::directory_iterator(shared.path)) {
      ASSERT_NE(e.path().filename().string().rfind(".OrvantaSim.Save.", 0), 0u)
          << "left behind: " << e.path() << ", round " << round;
    }
  }
}

// With the file size limited below the size of a save, the write fails: the old save stays
// loadable and the player is told.
TEST(SaveManager, AFullDiskKeepsTheOldSave) {
  testing::TempDir shared;
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ScriptedRandom random{1};
    FakeWallClock wall;
    Game g(testing::BuiltInData(), random, wall, shared.path);
    g.M().player.PlayerName = "Old";
    g.M().saves.SaveGame();
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{512, 512};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    g.M().player.PlayerName = "New";
    g.M().saves.SaveGame();
    const bool told = g.M().dialogs.MiniDialogHolder->RowCount() == 1;
    ::_exit(told ? 0 : 3);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save was not reported";
  ScriptedRandom random{1};
  FakeWallClock wall;
  Game g(testing::BuiltInData(), random, wall, shared.path);
  Launch(g);
  EXPECT_EQ(g.M().player.PlayerName, "Old");
  for (const auto& e : fs::directory_iterator(shared.path)) {
    EXPECT_EQ(e.path().filename(), SaveSystem::kFileName) << "left behind: " << e.path();
  }
}

}  // namespace
}  // namespace orv
