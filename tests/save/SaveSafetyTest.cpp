// A save file never loses a life: a catalogue that changed, a file that cannot be moved, a
// directory or a huge file in the save's place, values edited by hand, saves cut short.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "save/SaveChecks.h"
#include "save/SaveManager.h"
#include "support/TestGame.h"
#include "ui/SmallMessage.h"

namespace orv {
namespace {

using testing::TempDir;
namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Two seconds of a launch: the start panel reads the save a second after it shows and
// reports half a second later.
void Launch(Game& g) {
  for (int i = 0; i < 120; ++i) g.Frame(1.0 / 60.0);
}

std::vector<std::string> MiniMessages(Game& g) {
  std::vector<std::string> out;
  for (ui::Widget* row : g.M().dialogs.MiniDialogHolder->Children()) {
    out.push_back(static_cast<SmallMessage*>(row->GetBehaviour())->message);
  }
  return out;
}

std::string InfoText(Game& g) {
  return g.M().dialogs.InfoDialogBoxObj->IsShown() ? g.M().dialogs.infodialogbox->MainInfo->text
                                                   : std::string();
}

// The game's data from a copy of data/ with one job and one course added, or the last of each
// removed, loaded the way --data loads it.
DesignData EditedData(const fs::path& dir, int change) {
  fs::copy(fs::path(ORVANTA_SOURCE_TREE) / "data", dir, fs::copy_options::recursive);
  std::string removedCourse;
  auto edit = [&](const char* file, const char* list, const nlohmann::ordered_json& added) {
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(Slurp(dir / file));
    if (change > 0) {
      j[list].push_back(added);
    } else {
      if (std::string(list) == "courses") removedCourse = j[list].back()["key"];
      j[list].erase(j[list].size() - 1);
    }
    std::ofstream(dir / file) << j.dump(2);
  };
  edit("jobs.json", "jobs",
       {{"key", "night_guard"},
        {"JobTitle", "Night Guard"},
        {"Category", "PartTime"},
        {"Category2", 1},
        {"Salary", 1200}});
  edit("courses.json", "courses",
       {{"key", "tr_firstaid"},
        {"CourseTitle", "First Aid Training"},
        {"Category", "Other"},
        {"CostPrice", 300}});
  if (!removedCourse.empty()) {
    // The jobs that asked for the removed course no longer do.
    nlohmann::ordered_json j = nlohmann::ordered_json::parse(Slurp(dir / "jobs.json"));
    for (auto& job : j["jobs"]) {
      for (auto it = job.begin(); it != job.end();) {
        if (it.key().rfind("Requirement", 0) == 0 && *it == removedCourse) {
          it = job.erase(it);
        } else {
          ++it;
        }
      }
    }
    std::ofstream(dir / "jobs.json") << j.dump(2);
  }
  auto loaded = LoadDesignData(dir);
  if (!loaded.data) ADD_FAILURE() << loaded.error;
  return loaded.data ? *loaded.data : testing::BuiltInData();
}

struct Launched {
  ScriptedRandom random{3};
  FakeWallClock wall;
  std::unique_ptr<Game> game;
  Launched(const DesignData& data, const fs::path& dir)
      : game(std::make_unique<Game>(data, random, wall, dir)) {
    Launch(*game);
  }
  Managers& m() { return game->M(); }
};

// Writes a save made with `data` after `edit` changed the game.
void SaveWith(const DesignData& data, const fs::path& dir,
              const std::function<void(Managers&)>& edit) {
  ScriptedRandom random{3};
  FakeWallClock wall;
  Game g(data, random, wall, dir);
  g.M().player.PlayerName = "Ada";
  edit(g.M());
  g.M().saves.SaveGame();
  ASSERT_TRUE(fs::exists(dir / SaveSystem::kFileName));
}

TEST(SaveAndCatalogue, ASaveFromASmallerCatalogueLoadsPadded) {
  TempDir data, life;
  const DesignData grown = EditedData(data.path / "data", +1);
  const DesignData builtIn = testing::BuiltInData();
  ASSERT_EQ(grown.catalogue.jobs.size(), builtIn.catalogue.jobs.size() + 1);
  ASSERT_EQ(grown.catalogue.courses.size(), builtIn.catalogue.courses.size() + 1);
  SaveWith(builtIn, life.path, [](Managers& m) {
    m.jobs.ActiveJobs = {3};
    m.jobs.Experiance[3] = 14;
    m.education.itsGraduated[5] = true;
    m.education.TimeLeft[31] = 2;
  });
  Launched g(grown, life.path);
  EXPECT_EQ(g.m().player.PlayerName, "Ada");
  EXPECT_FALSE(g.m().saves.unreadableNotice);
  const std::size_t jobs = grown.catalogue.jobs.size(), courses = grown.catalogue.courses.size();
  ASSERT_EQ(g.m().jobs.Experiance.size(), jobs);
  EXPECT_EQ(g.m().jobs.Experiance[3], 14);
  EXPECT_EQ(g.m().jobs.Experiance[jobs - 1], 0);
  ASSERT_EQ(g.m().education.itsGraduated.size(), courses);
  EXPECT_TRUE(g.m().education.itsGraduated[5]);
  EXPECT_FALSE(g.m().education.itsGraduated[courses - 1]);
  ASSERT_EQ(g.m().education.TimeLeft.size(), courses);
  EXPECT_EQ(g.m().education.TimeLeft[31], 2);
  EXPECT_FALSE(fs::exists(life.path / SaveSystem::kUnreadableName));
}

// A file written elsewhere: the out-of-contact flags of an older length are made anew for
// everyone in contact, and the four flag arrays no rule reads load at any length.
TEST(SaveAndCatalogue, FlagArraysOfOtherLengthsLoad) {
  testing::TestGame g;
  g.m().characters.AddNewCharacter(0, "Mia", 1, 30, 50, 0, 1, 1);
  g.m().characters.AddNewCharacter(1, "Tom", 1, 31, 50, 0, 1, 1);
  SaveData d = SaveData::FromGame(g.m());
  d.Get<SaveData::Bools>("OutOfContacts") = {true};
  d.Get<SaveData::Bools>("PurposedForRelationship") = {};
  d.Get<SaveData::Bools>("CheapGifted") = {true, false, true};
  ASSERT_TRUE(FitSaveToCatalogue(d, g.m().data.catalogue));
  EXPECT_EQ(d.Get<SaveData::Bools>("OutOfContacts"), (SaveData::Bools{false, false}));
  EXPECT_TRUE(d.Get<SaveData::Bools>("PurposedForRelationship").empty());
  EXPECT_EQ(d.Get<SaveData::Bools>("CheapGifted"), (SaveData::Bools{true, false, true}));
  // A contact array that must match still refuses the file.
  d.Get<SaveData::Ints>("Age") = {30};
  EXPECT_FALSE(FitSaveToCatalogue(d, g.m().data.catalogue));
}

// A save made with more jobs or courses than the catalogue loading it: it loads when what it
// holds of those records is empty, and is kept aside with its message otherwise.
TEST(SaveAndCatalogue, ASaveFromABiggerCatalogueLoadsWhenTheExtraEntriesAreEmpty) {
  const struct {
    const char* what;
    void (*edit)(Managers&);
    bool loads;
  } cases[] = {
      {"nothing in the extra records", [](Managers&) {}, true},
      {"experience in the extra job", [](Managers& m) { m.jobs.Experiance.back() = 5; }, false},
      {"the extra course completed", [](Managers& m) { m.education.itsGraduated.back() = true; },
       false},
      {"months left of the extra course (it is not in progress)",
       [](Managers& m) { m.education.TimeLeft.back() = 3; }, true},
      {"the extra job held",
       [](Managers& m) { m.jobs.ActiveJobs = {static_cast<int>(m.jobs.Experiance.size()) - 1}; },
       false},
  };
  for (int change : {+1, -1}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.what) + (change > 0 ? ", saved with more" : ", loaded with less"));
      TempDir data, life;
      const DesignData edited = EditedData(data.path / "data", change);
      const DesignData builtIn = testing::BuiltInData();
      const DesignData& saving = change > 0 ? edited : builtIn;
      const DesignData& loading = change > 0 ? builtIn : edited;
      SaveWith(saving, life.path, c.edit);
      const std::string bytes = Slurp(life.path / SaveSystem::kFileName);
      Launched g(loading, life.path);
      EXPECT_EQ(g.m().player.PlayerName, c.loads ? "Ada" : "");
      EXPECT_EQ(g.m().jobs.Experiance.size(), loading.catalogue.jobs.size());
      EXPECT_EQ(g.m().education.itsGraduated.size(), loading.catalogue.courses.size());
      EXPECT_EQ(fs::exists(life.path / SaveSystem::kUnreadableName), !c.loads);
      if (!c.loads) {
        EXPECT_TRUE(Slurp(life.path / SaveSystem::kUnreadableName) == bytes);
        EXPECT_EQ(InfoText(*g.game),
                  "Your saved life could not be read. A copy was kept as "
                  "OrvantaSim.Save.unreadable.");
        EXPECT_NE(g.m().saves.lastError.find("catalogue"), std::string::npos)
            << g.m().saves.lastError;
      }
    }
  }
}

// Runs `body` in a child process as an ordinary user (the superuser ignores permission bits)
// and returns its exit status; 0 is success.
int AsOrdinaryUser(const std::function<int()>& body) {
  const pid_t child = ::fork();
  if (child < 0) return -1;
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(90);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status)
                           : 100 + (WIFSIGNALED(status) ? WTERMSIG(status) : 0);
}

// The data directory cannot be written into: the unreadable file can be neither moved nor
// copied. The player is told that no copy was made and where the file is, nothing is written
// over it, and once the directory can be written into again the next save keeps it first.
TEST(UnreadableSave, NoCopyPossibleLeavesItInPlaceAndRefusesToSaveOverIt) {
  TempDir top;
  fs::permissions(top.path, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
  const fs::path dir = top.path / "data";
  fs::create_directory(dir);
  const std::string bytes = "not a save, but someone's life";
  std::ofstream(dir / SaveSystem::kFileName, std::ios::binary) << bytes;
  fs::permissions(dir / SaveSystem::kFileName, fs::perms::owner_read | fs::perms::owner_write |
                                                   fs::perms::group_read | fs::perms::others_read);
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(dir.c_str(), 65534, 65534), 0);
  }
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                           fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);

  const int status = AsOrdinaryUser([&] {
    ScriptedRandom random{3};
    FakeWallClock wall;
    Game g(testing::BuiltInData(), random, wall, dir);
    Launch(g);
    if (InfoText(g) !=
        "Your saved life could not be read, and no copy of it could be made: it was left in "
        "place as OrvantaSim.Save. The game will not save over it until a copy can be kept.") {
      return 1;
    }
    if (fs::exists(dir / SaveSystem::kUnreadableName)) return 2;
    g.M().player.PlayerName = "New";
    g.M().saves.SaveGame();
    g.M().saves.SaveGame();
    if (Slurp(dir / SaveSystem::kFileName) != bytes) return 3;
    if (MiniMessages(g) != std::vector<std::string>{"Game could not be saved"}) return 4;
    // The player makes room: the next save keeps the old file first, then writes.
    if (::chmod(dir.c_str(), 0755) != 0) return 5;
    g.M().saves.SaveGame();
    if (Slurp(dir / SaveSystem::kUnreadableName) != bytes) return 6;
    SaveData d;
    if (SaveSystem::LoadGame(g.M().storage, g.M().data.catalogue, d).result !=
        SaveSystem::LoadResult::Loaded)
      return 7;
    if (d.Get<std::string>("playerName") != "New") return 8;
    return 0;
  });
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(status, 0);
}

// In a shared directory (sticky bit) an ordinary user cannot move someone else's file, but can
// copy it: the copy is what is reported, and the original stays.
TEST(UnreadableSave, WhenItCannotBeMovedItIsCopied) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs a file of another user in a shared directory";
  TempDir top;
  fs::permissions(top.path, fs::perms::owner_all | fs::perms::others_exec | fs::perms::group_exec);
  const fs::path dir = top.path / "data";
  fs::create_directory(dir);
  const std::string bytes = "not a save either";
  std::ofstream(dir / SaveSystem::kFileName, std::ios::binary) << bytes;
  fs::permissions(dir / SaveSystem::kFileName, fs::perms::owner_read | fs::perms::owner_write |
                                                   fs::perms::group_read | fs::perms::others_read);
  ASSERT_EQ(::chmod(dir.c_str(), 01777), 0);
  const int status = AsOrdinaryUser([&] {
    ScriptedRandom random{3};
    FakeWallClock wall;
    Game g(testing::BuiltInData(), random, wall, dir);
    Launch(g);
    if (InfoText(g) !=
        "Your saved life could not be read. A copy was kept as OrvantaSim.Save.unreadable.") {
      return 1;
    }
    if (Slurp(dir / SaveSystem::kUnreadableName) != bytes) return 2;
    if (Slurp(dir / SaveSystem::kFileName) != bytes) return 3;
    return 0;
  });
  EXPECT_EQ(status, 0);
}

TEST(UnreadableSave, ADirectoryInTheSavesPlaceIsMovedAsideAndSavingWorksAgain) {
  TempDir life;
  fs::create_directories(life.path / SaveSystem::kFileName / "inside");
  Launched g(testing::BuiltInData(), life.path);
  EXPECT_EQ(InfoText(*g.game),
            "Your saved life could not be read. A copy was kept as OrvantaSim.Save.unreadable.");
  EXPECT_TRUE(fs::is_directory(life.path / SaveSystem::kUnreadableName / "inside"));
  g.m().player.PlayerName = "Ada";
  g.m().saves.SaveGame();
  EXPECT_TRUE(MiniMessages(*g.game).empty());
  SaveData d;
  ASSERT_EQ(SaveSystem::LoadGame(g.m().storage, g.m().data.catalogue, d).result,
            SaveSystem::LoadResult::Loaded);
  EXPECT_EQ(d.Get<std::string>("playerName"), "Ada");
}

// The name of the copy is taken by a directory with something in it: the file goes to the
// next free name, the notice names that one, and a save afterwards leaves both alone.
TEST(UnreadableSave, ATakenNameOfTheCopyIsPassedOver) {
  TempDir life;
  fs::create_directories(life.path / SaveSystem::kUnreadableName / "inside");
  std::ofstream(life.path / (std::string(SaveSystem::kUnreadableName) + ".1")) << "older";
  std::ofstream(life.path / SaveSystem::kFileName, std::ios::binary) << "garbled";
  Launched g(testing::BuiltInData(), life.path);
  EXPECT_EQ(InfoText(*g.game),
            "Your saved life could not be read. A copy was kept as OrvantaSim.Save.unreadable.2.");
  g.m().saves.SaveGame();
  EXPECT_EQ(Slurp(life.path / (std::string(SaveSystem::kUnreadableName) + ".2")), "garbled");
  EXPECT_EQ(Slurp(life.path / (std::string(SaveSystem::kUnreadableName) + ".1")), "older");
  EXPECT_TRUE(fs::is_directory(life.path / SaveSystem::kUnreadableName / "inside"));
}

// A save nobody has restored yet is not written over when it cannot be read: the first save
// of a run (here before the start panel's load) keeps it aside first.
TEST(UnreadableSave, TheFirstSaveOfARunKeepsAnUnreadableFileFirst) {
  TempDir life;
  std::ofstream(life.path / SaveSystem::kFileName, std::ios::binary) << "garbled";
  ScriptedRandom random{3};
  FakeWallClock wall;
  Game g(testing::BuiltInData(), random, wall, life.path);
  g.M().saves.SaveGame();
  EXPECT_EQ(Slurp(life.path / SaveSystem::kUnreadableName), "garbled");
  SaveData d;
  EXPECT_EQ(SaveSystem::LoadGame(g.M().storage, g.M().data.catalogue, d).result,
            SaveSystem::LoadResult::Loaded);
}

// A 2 GB file in the save's place is refused from its size, never read.
TEST(UnreadableSave, AFileBiggerThanASaveCanBeIsNotRead) {
  TempDir life;
  const fs::path file = life.path / SaveSystem::kFileName;
  std::ofstream(file, std::ios::binary) << "x";
  fs::resize_file(file, std::uintmax_t{2} << 30);
  Launched g(testing::BuiltInData(), life.path);
  EXPECT_NE(g.m().saves.lastError.find("2147483648 bytes"), std::string::npos)
      << g.m().saves.lastError;
  EXPECT_EQ(fs::file_size(life.path / SaveSystem::kUnreadableName), std::uintmax_t{2} << 30);
  EXPECT_FALSE(fs::exists(file));
  // Never read: the process never held anything near its size.
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);) {
    if (line.rfind("VmHWM:", 0) == 0) {
      EXPECT_LT(std::stoll(line.substr(6)), 1ll << 20) << line;  // kB: below 1 GB
    }
  }
}

TEST(StaleTemporaries, StartUpRemovesOnlyTheGamesOwn) {
  TempDir life;
  const char* mine[] = {".OrvantaSim.Save.a1B2c3", ".OrvantaSim.Save.ZZZZZZ"};
  const char* others[] = {".OrvantaSim.Save.a1B2c", ".OrvantaSim.Save.unreadable",
                          "OrvantaSim.Save.a1B2c3", ".OrvantaSim.Save.a1B2c3.bak", "notes.txt"};
  for (const char* n : mine) std::ofstream(life.path / n) << "half a save";
  for (const char* n : others) std::ofstream(life.path / n) << "someone's";
  ScriptedRandom random{3};
  FakeWallClock wall;
  Game g(testing::BuiltInData(), random, wall, life.path);
  for (const char* n : mine) EXPECT_FALSE(fs::exists(life.path / n)) << n;
  for (const char* n : others) EXPECT_TRUE(fs::exists(life.path / n)) << n;
}

}  // namespace
}  // namespace orv
