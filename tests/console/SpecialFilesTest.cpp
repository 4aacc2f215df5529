// Whatever stands in the place of a file the game reads (a FIFO, a directory, a device) is
// refused with a message naming it, and never waited on: the launch, a merge of a batch's
// pieces and a script run all go on or stop at once. A FIFO's open would otherwise wait for a
// writer for good, and a device reads without end.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/Child.h"
#include "support/DataFiles.h"
#include "support/ScratchDir.h"

namespace orv::console {
namespace {

namespace fs = std::filesystem;
using orv::testing::TempDir;

fs::path ConsoleBinary() {
  if (const char* env = std::getenv("ORVANTA_SIM")) return env;
  return fs::canonical("/proc/self/exe").parent_path().parent_path() / "orvanta-sim";
}

enum class Kind { Fifo, Directory, Device };

const char* KindName(Kind k) {
  switch (k) {
    case Kind::Fifo:
      return "a FIFO";
    case Kind::Directory:
      return "a directory";
    case Kind::Device:
      return "a character device";
  }
  return "";
}

// Puts a thing of that kind at path: a device is a link to /dev/zero, which reads forever.
void Make(Kind k, const fs::path& path) {
  fs::create_directories(path.parent_path());
  switch (k) {
    case Kind::Fifo:
      ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0) << path;
      break;
    case Kind::Directory:
      fs::create_directories(path / "inside");
      break;
    case Kind::Device:
      fs::create_symlink("/dev/zero", path);
      break;
  }
}

// True when path holds that kind of thing (a device through its link).
bool Holds(Kind k, const fs::path& path) {
  std::error_code ec;
  switch (k) {
    case Kind::Fifo:
      return fs::is_fifo(fs::symlink_status(path, ec));
    case Kind::Directory:
      return fs::is_directory(fs::symlink_status(path, ec)) && fs::exists(path / "inside", ec);
    case Kind::Device:
      return fs::is_symlink(fs::symlink_status(path, ec)) && fs::read_symlink(path, ec) == "/dev/zero";
  }
  return false;
}

TEST(SpecialFiles, NoneIsWaitedOnAndEachIsNamedAndKept) {
  ASSERT_TRUE(fs::exists(ConsoleBinary())) << ConsoleBinary();
  // The console's run before it quits: the start panel has loaded whatever save is there.
  const std::string launch = "run 3\nquit\n";
  struct Case {
    const char* what;
    const char* place;  // under the scratch directory: life/ is the data directory
    Kind kind;
    std::vector<std::string> args;  // "{}" is the scratch directory
    const char* input;
    int status;
    // In the output. The console prints no short message shown before its first frame (the
    // life log's and the past lives' are shown there): "" for those.
    const char* said;
    const char* kept;  // where the thing is afterwards, intact
  };
  const Case cases[] = {
      {"the save", "life/OrvantaSim.Save", Kind::Fifo, {"--data-dir", "{}/life"}, launch.c_str(),
       0, "Your saved life could not be read. A copy was kept as OrvantaSim.Save.unreadable.",
       "life/OrvantaSim.Save.unreadable"},
      {"the save", "life/OrvantaSim.Save", Kind::Device, {"--data-dir", "{}/life"},
       launch.c_str(), 0,
       "Your saved life could not be read. A copy was kept as OrvantaSim.Save.unreadable.",
       "life/OrvantaSim.Save.unreadable"},
      {"the life log", "life/OrvantaSim.Log", Kind::Fifo, {"--data-dir", "{}/life"},
       launch.c_str(), 0, "",
       "life/OrvantaSim.Log.unreadable"},
      {"the past lives", "life/OrvantaSim.Lives", Kind::Fifo, {"--data-dir", "{}/life"},
       launch.c_str(), 0, "",
       "life/OrvantaSim.Lives.unreadable"},
      {"a piece of a batch", "piece/lives.jsonl", Kind::Fifo, {"batch-merge", "{}/piece"}, "", 1,
       "piece/lives.jsonl is a FIFO, not a regular file", "piece/lives.jsonl"},
      {"a piece of a batch", "piece/lives.jsonl", Kind::Directory, {"batch-merge", "{}/piece"},
       "", 1, "piece/lives.jsonl is a directory, not a regular file", "piece/lives.jsonl"},
      {"a piece of a batch", "piece/lives.jsonl", Kind::Device, {"batch-merge", "{}/piece"}, "",
       1, "piece/lives.jsonl is a character device, not a regular file", "piece/lives.jsonl"},
      {"a scenario script", "play.scn", Kind::Fifo, {"run", "{}/play.scn"}, "", 1,
       "play.scn is a FIFO, not a regular file", "play.scn"},
      {"a design data file", "data/jobs.json", Kind::Fifo,
       {"--data", "{}/data", "--data-dir", "{}/life"}, launch.c_str(), 2,
       "data/jobs.json: is not a regular file", "data/jobs.json"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.what) + " as " + KindName(c.kind));
    TempDir scratch;
    const std::string root = scratch.path.string();
    fs::create_directories(scratch.path / "life");
    if (std::string(c.place).starts_with("data/")) {
      fs::create_directories(scratch.path / "data");
      for (const auto& [name, bytes] : orv::testing::BuiltInFiles()) {
        std::ofstream(scratch.path / "data" / name, std::ios::binary) << bytes;
      }
      ASSERT_TRUE(fs::exists(scratch.path / c.place)) << "no such design file to stand in for";
      fs::remove(scratch.path / c.place);
    }
    Make(c.kind, scratch.path / c.place);
    std::vector<std::string> args{ConsoleBinary().string()};
    for (std::string a : c.args) {
      if (const auto at = a.find("{}"); at != std::string::npos) a.replace(at, 2, root);
      args.push_back(a);
    }
    const auto run = orv::testing::RunChild(
        [&] {
          std::vector<char*> argv;
          for (auto& a : args) argv.push_back(a.data());
          argv.push_back(nullptr);
          // The child's own leaks are not what this test is about.
          ::setenv("ASAN_OPTIONS", "detect_leaks=0", 1);
          ::execv(argv[0], argv.data());
          return 127;
        },
        c.input, std::chrono::seconds(60));
    EXPECT_TRUE(run.ended) << "still waiting at the deadline:\n" << run.output;
    if (!run.ended) continue;
    EXPECT_EQ(run.status, c.status) << run.output;
    if (*c.said) {
      EXPECT_NE(run.output.find(c.said), std::string::npos) << run.output;
    }
    EXPECT_TRUE(Holds(c.kind, scratch.path / c.kept)) << c.kept << " is gone or changed";
    // Nothing of the game's took the thing's place without a word: a file there now is one
    // the game wrote after moving the thing aside, and then it said so above.
    if (std::string(c.kept) != c.place) {
      EXPECT_TRUE(fs::is_regular_file(scratch.path / c.place) ||
                  !fs::exists(fs::symlink_status(scratch.path / c.place)));
    }
  }
}

}  // namespace
}  // namespace orv::console
