/*
 * Checks the storage that keeps whole files in a data directory, and an in-memory counterpart. The
 * file tests work in a scratch directory, go through the storage, and then look at the disk
 * directly with Slurp and EntryNames, so a wrong content or a leftover temporary file cannot hide
 * behind the storage's own answers. Ok and Value reduce a result to something comparable and leave
 * its error text in a string. Some tests change state of the whole process, such as environment
 * variables, the file size limit and a signal handler, and put it back before they end.
 */
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/device/MemoryStorage.h"
#include "engine/device/Storage.h"
#include "support/ScratchDir.h"

namespace orv {
namespace {

namespace fs = std::filesystem;
using testing::EntryNames;
using testing::ScratchDir;

// Each step's error text goes where the checks look for it.
template <class R>
bool Ok(const R& r, std::string& error) {
  // Assigned on success as well as on failure, so the text of an earlier step is not mistaken for
  // this one's.
  error = r.error();
  return r.ok();
}
template <class T>
std::optional<T> Value(Result<T> r, std::string& error) {
  // Read first, because the value is moved out of the result below. A failure becomes nullopt, so
  // one comparison with the expected string checks both that the call succeeded and what it
  // returned.
  error = r.error();
  if (!r) return std::nullopt;
  return std::move(r).value();
}

// Sets or clears an environment variable for the scope of a test.
class EnvOverride {
 public:
  EnvOverride(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, since the pointer from getenv need not stay valid once the
    // environment changes.
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value means that the variable is to be missing, which differs from setting it to an
    // empty string.
    if (value) {
      ::setenv(name, value, 1);
    } else {
      ::unsetenv(name);
    }
  }
  // Puts back the old value, or removes the variable if there was none before.
  ~EnvOverride() {
    if (old_) {
      ::setenv(name_, old_->c_str(), 1);
    } else {
      ::unsetenv(name_);
    }
  }
  // A copy would restore the variable a second time, at the end of its own scope.
  EnvOverride(const EnvOverride&) = delete;
  EnvOverride& operator=(const EnvOverride&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const char* name_;
  // Empty when the variable was not set, which keeps "unset" apart from "set to nothing".
  std::optional<std::string> old_;
};

std::string Slurp(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  // Stream buffer iterators take the bytes as they are, whitespace and zero bytes included. A file
  // that cannot be opened gives an empty string, the same as an empty file.
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(Storage, DefaultDataDirPrefersAnAbsoluteXdgDataHomeThenHome) {
  // XDG_DATA_HOME counts only when it is absolute: "relative/data" or an empty value falls back to
  // .local/share under HOME. An empty HOME is as good as none, and with neither usable there is no
  // default directory.
  const struct {
    const char* xdg;   // nullptr: unset
    const char* home;  // nullptr: unset
    std::optional<fs::path> expected;
  } cases[] = {
      {"/xdg/data", "/home/ada", fs::path("/xdg/data/orvanta")},
      {"/xdg/data", nullptr, fs::path("/xdg/data/orvanta")},
      {"relative/data", "/home/ada", fs::path("/home/ada/.local/share/orvanta")},
      {"", "/home/ada", fs::path("/home/ada/.local/share/orvanta")},
      {nullptr, "/home/ada", fs::path("/home/ada/.local/share/orvanta")},
      {"relative/data", nullptr, std::nullopt},
      {nullptr, "", std::nullopt},
      {nullptr, nullptr, std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << "XDG_DATA_HOME=" << (c.xdg ? c.xdg : "(unset)")
                                      << " HOME=" << (c.home ? c.home : "(unset)"));
    // Both variables are set or cleared in each case, so nothing from the surrounding environment
    // decides the outcome.
    EnvOverride xdg("XDG_DATA_HOME", c.xdg);
    EnvOverride home("HOME", c.home);
    EXPECT_EQ(Storage::DefaultDataDir(), c.expected);
  }
}

TEST(Storage, WriteAtomicCreatesTheDirectoryAndReplacesTheWholeContent) {
  ScratchDir scratch;
  // Two levels are missing below the scratch directory, so the first write has to create the
  // parent as well.
  const fs::path dir = scratch.Path() / "share" / "orvanta";
  Storage storage(dir);
  // Asking about a file before its directory exists is a plain no.
  EXPECT_FALSE(storage.Exists("save.json"));

  std::string error;
  // Built from pieces because a string literal converted on its own would end at the zero byte.
  // The bytes after it prove that content goes by length.
  const std::string first = std::string("first version\n") + '\0' + "after a zero byte";
  ASSERT_TRUE(Ok(storage.WriteAtomic("save.json", first), error)) << error;
  EXPECT_TRUE(fs::is_directory(dir));
  EXPECT_TRUE(storage.Exists("save.json"));
  EXPECT_EQ(Slurp(dir / "save.json"), first);

  // The shorter and empty contents follow a longer one, so a write that left the old tail in place
  // would be noticed.
  for (const char* content : {"short", "", "a second file's worth of text"}) {
    ASSERT_TRUE(Ok(storage.WriteAtomic("save.json", content), error)) << error;
    EXPECT_EQ(Value(storage.Read("save.json"), error), std::string(content));
  }
  ASSERT_TRUE(Ok(storage.WriteAtomic("settings.json", "{}"), error)) << error;
  // Nothing but the targets is left behind.
  EXPECT_EQ(EntryNames(dir), (std::vector<std::string>{"save.json", "settings.json"}));
}

// The directory is made by the write that finds it missing, also after it vanished.
TEST(Storage, WriteAtomicMakesTheDirectoryAgainWhenItVanished) {
  ScratchDir scratch;
  const fs::path dir = scratch.Path() / "share" / "orvanta";
  Storage storage(dir);
  std::string error;
  ASSERT_TRUE(Ok(storage.WriteAtomic("save.json", "one"), error)) << error;
  // Takes away the parent too, so that the second write has to make both levels again.
  fs::remove_all(scratch.Path() / "share");
  ASSERT_TRUE(Ok(storage.WriteAtomic("save.json", "two"), error)) << error;
  EXPECT_EQ(Slurp(dir / "save.json"), "two");
  EXPECT_EQ(EntryNames(dir), std::vector<std::string>{"save.json"});
}

// The directory stays open between writes: whatever happens to it between two writes, the
// second lands where the path leads, whole, with nothing else left behind.
TEST(Storage, EachWriteLandsWhereThePathLeadsWhateverHappenedBetween) {
  // A case is a text for the trace and the step that disturbs the directory between two writes.
  struct Case {
    const char* what;
    std::function<void(const fs::path& dir)> between;
  };
  const std::vector<Case> cases = {
      {"nothing", [](const fs::path&) {}},
      {"the file removed", [](const fs::path& dir) { fs::remove(dir / "save.json"); }},
      {"the directory removed", [](const fs::path& dir) { fs::remove_all(dir); }},
      {"the directory and its parent removed",
       [](const fs::path& dir) { fs::remove_all(dir.parent_path()); }},
      {"the directory removed and made again empty",
       [](const fs::path& dir) {
         // Afterwards the path exists again but names a different directory. Writing through one
         // opened earlier would put the file into the removed one, where no path leads.
         fs::remove_all(dir);
         fs::create_directories(dir);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScratchDir scratch;
    const fs::path dir = scratch.Path() / "share" / "orvanta";
    Storage storage(dir);
    std::string error;
    // This write must come before the disturbance, so that the storage has already used the
    // directory when it changes.
    ASSERT_TRUE(Ok(storage.WriteAtomic("save.json", "one"), error)) << error;
    c.between(dir);
    ASSERT_TRUE(Ok(storage.WriteAtomic("save.json", "two"), error)) << error;
    // A third write, under another name, shows that the storage goes on working after it has found
    // its way back.
    ASSERT_TRUE(Ok(storage.WriteAtomic("other.json", "three"), error)) << error;
    EXPECT_EQ(Slurp(dir / "save.json"), "two");
    EXPECT_EQ(Slurp(dir / "other.json"), "three");
    EXPECT_EQ(EntryNames(dir), (std::vector<std::string>{"other.json", "save.json"}));
  }
}

// The in-memory storage answers as the file-backed one does for what the game does with it.
TEST(MemoryStorage, KeepsWholeFilesAndMovesOrCopiesThemToFreeNames) {
  MemoryStorage storage;
  std::string error;
  EXPECT_FALSE(storage.Exists("save"));
  EXPECT_FALSE(storage.Occupied("save"));
  EXPECT_EQ(Value(storage.Read("save"), error), std::nullopt);
  EXPECT_FALSE(error.empty());

  const std::string bytes = std::string("with a zero") + '\0' + "inside";
  ASSERT_TRUE(Ok(storage.WriteAtomic("save", bytes), error)) << error;
  ASSERT_TRUE(Ok(storage.WriteAtomic("save", "shorter"), error)) << error;
  // Writes counts the writes, not the files: two to the same name make 2.
  EXPECT_EQ(storage.Writes(), 2);
  EXPECT_TRUE(storage.Occupied("save"));
  EXPECT_EQ(Value(storage.Read("save"), error), std::string("shorter"));
  // The limit is inclusive. "shorter" has 7 bytes, so a limit of 7 lets it through and 6 refuses
  // it.
  EXPECT_EQ(Value(storage.Read("save", 7), error), std::string("shorter"));
  EXPECT_EQ(Value(storage.Read("save", 6), error), std::nullopt);
  EXPECT_NE(error.find("more than the 6 allowed"), std::string::npos) << error;

  ASSERT_TRUE(Ok(storage.WriteAtomic("kept", "older"), error)) << error;
  // "kept" is taken, so the copy goes to "kept.1" and the move after it to "kept.2". The copy
  // leaves "save" in place; the move takes it away.
  EXPECT_EQ(Value(storage.CopyToFreeName("save", "kept"), error), std::string("kept.1"));
  EXPECT_EQ(Value(storage.MoveToFreeName("save", "kept"), error), std::string("kept.2"));
  EXPECT_FALSE(storage.Exists("save"));
  EXPECT_EQ(Value(storage.Read("kept"), error), std::string("older"));
  EXPECT_EQ(Value(storage.Read("kept.1"), error), std::string("shorter"));
  EXPECT_EQ(Value(storage.Read("kept.2"), error), std::string("shorter"));
  // The earlier move took the source away, so there is nothing left to move.
  EXPECT_EQ(Value(storage.MoveToFreeName("save", "kept"), error), std::nullopt);

  ASSERT_TRUE(Ok(storage.Remove("kept"), error)) << error;
  ASSERT_TRUE(Ok(storage.Remove("kept"), error)) << error;  // as a file that is gone
  EXPECT_FALSE(storage.Exists("kept"));
}

TEST(Storage, WriteAtomicFailsWhenTheDataDirectoryIsAFile) {
  ScratchDir scratch;
  Storage storage(scratch.Path() / "data");
  std::string error;
  ASSERT_TRUE(Ok(storage.WriteAtomic("save.json", "old"), error)) << error;

  // The data directory of this storage is the save file of the other one.
  for (const fs::path& dir :
       {scratch.Path() / "data" / "save.json", scratch.Path() / "data" / "save.json" / "deeper"}) {
    SCOPED_TRACE(dir.string());
    // Neither path can be a directory: the first is a regular file and the second leads through
    // one. The storage must report this and not clear the file out of the way.
    Storage broken(dir);
    error.clear();
    EXPECT_FALSE(Ok(broken.WriteAtomic("other.json", "new"), error));
    // Both paths contain "save.json", so the message has to show where the obstacle is.
    EXPECT_NE(error.find("save.json"), std::string::npos) << error;
    EXPECT_FALSE(broken.EnsureDir().ok());
  }
  EXPECT_EQ(Slurp(scratch.Path() / "data" / "save.json"), "old");
  EXPECT_EQ(EntryNames(scratch.Path() / "data"), std::vector<std::string>{"save.json"});
}

TEST(Storage, WriteAtomicLeavesNoTemporaryFileWhenTheTargetCannotBeReplaced) {
  ScratchDir scratch;
  Storage storage(scratch.Path());
  std::string error;
  ASSERT_TRUE(Ok(storage.WriteAtomic("keep.json", "kept"), error)) << error;
  // A directory sits where the file should go, so the final rename fails.
  fs::create_directories(scratch.Path() / "slot" / "inside");

  EXPECT_FALSE(Ok(storage.WriteAtomic("slot", "new"), error));
  EXPECT_NE(error.find("slot"), std::string::npos) << error;
  // EntryNames lists names with a leading dot as well, so a leftover temporary file would appear
  // here.
  EXPECT_EQ(EntryNames(scratch.Path()), (std::vector<std::string>{"keep.json", "slot"}));
  EXPECT_EQ(EntryNames(scratch.Path() / "slot"), std::vector<std::string>{"inside"});
  EXPECT_EQ(Slurp(scratch.Path() / "keep.json"), "kept");
}

// A FIFO, a device or a directory in the file's place is the player's: a write refuses it,
// naming the file and what it is, and leaves it and the directory as they were.
TEST(Storage, WriteAtomicNeverReplacesWhatIsNoRegularFile) {
  // The kind is worded as the error message must word it, because the check below builds the
  // expected text from it.
  struct Case {
    const char* kind;
    std::function<void(const fs::path&)> make;
    std::function<bool(const fs::path&)> still;
  };
  // The device case is a symbolic link to /dev/null, so that no real device is at stake. The
  // storage has to see what the link leads to in order to name it, while the check afterwards
  // looks at the link itself, which must still be there and point to the same place.
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       [](const fs::path& p) { return fs::is_fifo(fs::symlink_status(p)); }},
      {"a character device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); },
       [](const fs::path& p) { return fs::is_symlink(p) && fs::read_symlink(p) == "/dev/null"; }},
      {"a directory", [](const fs::path& p) { fs::create_directories(p / "inside"); },
       [](const fs::path& p) { return fs::exists(p / "inside"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    ScratchDir scratch;
    Storage storage(scratch.Path());
    const fs::path target = scratch.Path() / "save.dat";
    c.make(target);
    std::string error;
    EXPECT_FALSE(Ok(storage.WriteAtomic("save.dat", "new"), error));
    EXPECT_NE(error.find(target.string() + " is " + c.kind + ", not a regular file"),
              std::string::npos)
        << error;
    EXPECT_TRUE(c.still(target));
    // The target is still the sole entry, so the refusal left no temporary file beside it.
    EXPECT_EQ(EntryNames(scratch.Path()), std::vector<std::string>{"save.dat"});
  }
}

TEST(Storage, AWriteThatFailsHalfwayKeepsTheOldFile) {
  ScratchDir scratch;
  Storage storage(scratch.Path());
  std::string error;
  ASSERT_TRUE(Ok(storage.WriteAtomic("save.json", "old"), error)) << error;

  // A file size limit makes the write stop after the first kilobyte.
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  // Going past the limit raises SIGXFSZ, which ends the process by default. With the signal
  // ignored, the write call returns an error instead, and that is the failure wanted here.
  const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  rlimit small = saved;
  // Only the soft limit is lowered. The hard limit stays, so an ordinary user may raise the soft
  // one again afterwards.
  small.rlim_cur = 1024;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // 64 KiB is well past the limit of 1024 bytes. The outcome is kept in a variable and checked
  // only after the limit is back, since the limit holds for the whole process.
  const bool written = Ok(storage.WriteAtomic("save.json", std::string(64 * 1024, 'n')), error);
  ::setrlimit(RLIMIT_FSIZE, &saved);
  // Goes back after the limit, so the default action is not in force while the small limit still
  // applies.
  std::signal(SIGXFSZ, oldHandler);

  EXPECT_FALSE(written);
  EXPECT_NE(error.find("save.json"), std::string::npos) << error;
  EXPECT_EQ(Slurp(scratch.Path() / "save.json"), "old");
  // The half-written temporary file must be gone as well, not just kept out of the target's place.
  EXPECT_EQ(EntryNames(scratch.Path()), std::vector<std::string>{"save.json"});
}

TEST(Storage, WriteAtomicIntoAReadOnlyDirectoryKeepsTheOldFile) {
  if (::geteuid() == 0) GTEST_SKIP() << "permission bits do not stop the superuser";
  ScratchDir scratch;
  const fs::path dir = scratch.Path() / "data";
  Storage storage(dir);
  std::string error;
  ASSERT_TRUE(Ok(storage.WriteAtomic("save.json", "old"), error)) << error;
  // Without write permission no entry can be created or renamed in the directory, though its files
  // can still be read.
  fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);

  EXPECT_FALSE(Ok(storage.WriteAtomic("save.json", "new"), error));
  EXPECT_FALSE(error.empty());
  // Given back before the checks, and needed at the end too: the scratch directory cannot delete
  // the files in here without it.
  fs::permissions(dir, fs::perms::owner_all);
  EXPECT_EQ(Slurp(dir / "save.json"), "old");
  EXPECT_EQ(EntryNames(dir), std::vector<std::string>{"save.json"});
}

TEST(Storage, ReadAndRemove) {
  ScratchDir scratch;
  Storage storage(scratch.Path());
  std::string error;
  EXPECT_EQ(Value(storage.Read("absent.json"), error), std::nullopt);
  EXPECT_NE(error.find("absent.json"), std::string::npos) << error;

  ASSERT_TRUE(Ok(storage.WriteAtomic("gone.json", "x"), error)) << error;
  EXPECT_TRUE(Ok(storage.Remove("gone.json"), error)) << error;
  EXPECT_FALSE(storage.Exists("gone.json"));
  EXPECT_TRUE(EntryNames(scratch.Path()).empty());

  // A directory is not a stored file.
  fs::create_directory(scratch.Path() / "folder");
  // Exists asks for a regular file; Occupied, tested further down, says yes to a directory.
  EXPECT_FALSE(storage.Exists("folder"));
}

// A file far bigger than allowed is refused from its size: the sparse 2 GB file below would
// take 2 GB of memory (and seconds) to read.
TEST(Storage, ReadWithALimitRefusesABiggerFileUnread) {
  ScratchDir scratch;
  Storage storage(scratch.Path());
  { std::ofstream(scratch.Path() / "huge.bin", std::ios::binary) << "x"; }
  fs::resize_file(scratch.Path() / "huge.bin", std::uintmax_t{2} << 30);
  std::string error;
  // The limit is 64 MiB, and 2 times 2 to the power of 30 makes the 2147483648 bytes that the
  // message must state.
  EXPECT_EQ(Value(storage.Read("huge.bin", 64u << 20), error), std::nullopt);
  EXPECT_NE(error.find("2147483648 bytes"), std::string::npos) << error;

  ASSERT_TRUE(Ok(storage.WriteAtomic("small.bin", "12345"), error)) << error;
  // As in memory, a file exactly as big as the limit is read, and one byte more is refused.
  EXPECT_EQ(Value(storage.Read("small.bin", 5), error), std::string("12345"));
  EXPECT_EQ(Value(storage.Read("small.bin", 4), error), std::nullopt);
  fs::create_directory(scratch.Path() / "folder");
  EXPECT_EQ(Value(storage.Read("folder", 64), error), std::nullopt);
  EXPECT_NE(error.find("is a directory, not a regular file"), std::string::npos) << error;
}

TEST(Storage, AnythingInAPlaceOccupiesIt) {
  ScratchDir scratch;
  Storage storage(scratch.Path());
  EXPECT_FALSE(storage.Occupied("slot"));
  fs::create_directory(scratch.Path() / "slot");
  EXPECT_TRUE(storage.Occupied("slot"));
  // The link leads nowhere, so a check that follows links would call the name free. Occupied has
  // to look at the entry itself.
  fs::create_symlink(scratch.Path() / "nowhere", scratch.Path() / "link");
  EXPECT_TRUE(storage.Occupied("link"));
}

// Keeping something aside never replaces what already has a name, whatever it is.
TEST(Storage, MovingAndCopyingAsideTakeTheFirstFreeName) {
  ScratchDir scratch;
  Storage storage(scratch.Path());
  std::string error;
  ASSERT_TRUE(Ok(storage.WriteAtomic("kept", "older"), error)) << error;
  // A directory takes the name "kept.1", so the first free one is "kept.2" even though no file is
  // called "kept.1".
  fs::create_directories(scratch.Path() / "kept.1" / "inside");

  ASSERT_TRUE(Ok(storage.WriteAtomic("bad", "one"), error)) << error;
  EXPECT_EQ(Value(storage.CopyToFreeName("bad", "kept"), error), std::string("kept.2")) << error;
  EXPECT_EQ(Slurp(scratch.Path() / "kept.2"), "one");
  EXPECT_EQ(Slurp(scratch.Path() / "bad"), "one");
  EXPECT_EQ(Value(storage.MoveToFreeName("bad", "kept"), error), std::string("kept.3")) << error;
  EXPECT_EQ(Slurp(scratch.Path() / "kept.3"), "one");
  EXPECT_FALSE(storage.Occupied("bad"));
  EXPECT_EQ(Slurp(scratch.Path() / "kept"), "older");

  // A directory moves like a file; it cannot be copied.
  fs::create_directories(scratch.Path() / "dir" / "inside");
  // The failed copy must not use up a name: the move right after it still gets "kept.4".
  EXPECT_EQ(Value(storage.CopyToFreeName("dir", "kept"), error), std::nullopt);
  EXPECT_EQ(Value(storage.MoveToFreeName("dir", "kept"), error), std::string("kept.4")) << error;
  EXPECT_TRUE(fs::is_directory(scratch.Path() / "kept.4" / "inside"));
  EXPECT_EQ(Value(storage.MoveToFreeName("absent", "kept"), error), std::nullopt);
  EXPECT_FALSE(error.empty());
  // The full listing shows that the sources are gone and that the failed copy and move left
  // nothing behind.
  EXPECT_EQ(EntryNames(scratch.Path()),
            (std::vector<std::string>{"kept", "kept.1", "kept.2", "kept.3", "kept.4"}));
}

// Only the names WriteAtomic's temporary files have are removed, and only files.
TEST(Storage, RemovesOnlyItsOwnStaleTemporaries) {
  ScratchDir scratch;
  Storage storage(scratch.Path());
  // A temporary is named with a dot, the target's name, another dot and exactly six letters or
  // digits. Five or seven characters, a hyphen, a missing first dot or another target's name all
  // leave the file alone.
  const struct {
    const char* name;
    bool removed;
  } cases[] = {
      {".save.dat.Ab3xYz", true},   {".save.dat.000000", true},  {".save.dat.Ab3xY", false},
      {".save.dat.Ab3xYz7", false}, {".save.dat.Ab-xYz", false}, {"save.dat.Ab3xYz", false},
      {".other.dat.Ab3xYz", false}, {".save.dat", false},        {"save.dat", false},
  };
  for (const auto& c : cases) std::ofstream(scratch.Path() / c.name) << "x";
  // The names of this directory and the link fit the pattern, since "Dir123" and "Lnk123" have six
  // characters each, so only their kind keeps them. The link points to an existing regular file,
  // which would fool a check that follows links.
  fs::create_directory(scratch.Path() / ".save.dat.Dir123");
  fs::create_symlink(scratch.Path() / "save.dat", scratch.Path() / ".save.dat.Lnk123");

  int expected = 0;
  // Counted from the table, so a new case needs no other change; with the present ones it comes to
  // 2.
  for (const auto& c : cases) expected += c.removed ? 1 : 0;
  EXPECT_EQ(storage.RemoveStaleTemporaries("save.dat"), expected);
  for (const auto& c : cases) {
    EXPECT_EQ(fs::exists(scratch.Path() / c.name), !c.removed) << c.name;
  }
  EXPECT_TRUE(fs::is_directory(scratch.Path() / ".save.dat.Dir123"));
  EXPECT_TRUE(fs::is_symlink(scratch.Path() / ".save.dat.Lnk123"));
  Storage absent(scratch.Path() / "absent");
  // A data directory that does not exist holds nothing to remove, so the answer is zero.
  EXPECT_EQ(absent.RemoveStaleTemporaries("save.dat"), 0);
}

}  // namespace
}  // namespace orv
