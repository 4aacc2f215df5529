#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "desktop/Settings.h"
#include "support/Child.h"
#include "support/ScratchDir.h"

namespace orv::desktop {
namespace {

namespace fs = std::filesystem;
using testing::EntryNames;
using testing::TempDir;

// Creates the parent directories first, since an ofstream does not. Binary mode keeps the bytes
// exactly as given, which the damaged-file test relies on when it compares them later.
void Write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

std::string ReadAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST(SettingsFile, WrittenInAMissingDirectoryAndReadBack) {
  TempDir tmp;
  const fs::path file = tmp.path / "config" / "orvanta" / "settings.json";
  Settings s;
  s.scale = 1.5f;
  s.width = 800;
  s.height = 600;
  s.x = -40;
  s.y = 120;
  // SaveSettings returns its error as text, so the empty string is success. The parent directories
  // do not exist yet; the save has to create them.
  ASSERT_EQ(SaveSettings(file, s), "");
  // Only the file itself: the temporary it was written through is gone.
  EXPECT_EQ(EntryNames(file.parent_path()), std::vector<std::string>{"settings.json"});

  const LoadedSettings back = LoadSettings(file);
  EXPECT_EQ(back.message, "");
  EXPECT_FLOAT_EQ(back.settings.scale, 1.5f);
  EXPECT_EQ(back.settings.width, 800);
  EXPECT_EQ(back.settings.height, 600);
  EXPECT_EQ(back.settings.x, -40);
  EXPECT_EQ(back.settings.y, 120);

  // A second write replaces the first; a window without a place keeps none.
  s.x.reset();
  s.y.reset();
  ASSERT_EQ(SaveSettings(file, s), "");
  EXPECT_FALSE(LoadSettings(file).settings.x.has_value());
}

TEST(SettingsFile, MissingGivesTheDefaultsQuietly) {
  TempDir tmp;
  const fs::path file = tmp.path / "nowhere" / "settings.json";
  const LoadedSettings got = LoadSettings(file);
  EXPECT_EQ(got.message, "");
  EXPECT_FLOAT_EQ(got.settings.scale, 1.0f);
  EXPECT_EQ(got.settings.width, 450);
  EXPECT_EQ(got.settings.height, 900);
  EXPECT_FALSE(got.settings.x.has_value());
  EXPECT_FALSE(fs::exists(tmp.path / "nowhere"));  // reading makes nothing
}

TEST(SettingsFile, DamagedIsSetAsideWithAMessageAndDefaultsUsed) {
  // A document that parses but is not an object, such as a list or a bare number, counts as
  // damaged just like broken syntax. The binary text passes its length, 8 (three escaped bytes and
  // five letters), because the leading zero byte would otherwise end the string at once.
  const std::vector<std::pair<const char*, std::string>> cases = {
      {"not JSON", "{\"scale\": 1.5,"},
      {"a list", "[1, 2, 3]"},
      {"a number", "1.5"},
      {"empty", ""},
      {"binary", std::string("\x00\xff\x10scale", 8)},
  };
  for (const auto& [what, text] : cases) {
    SCOPED_TRACE(what);
    // A fresh directory for each case keeps the name settings.json.damaged free. In a shared one
    // the second case would be set aside under a numbered name.
    TempDir tmp;
    const fs::path file = tmp.path / "settings.json";
    Write(file, text);
    const LoadedSettings got = LoadSettings(file);
    EXPECT_FLOAT_EQ(got.settings.scale, 1.0f);
    EXPECT_EQ(got.settings.width, 450);
    // The player is told, and the damaged bytes are kept, not lost.
    EXPECT_NE(got.message.find(file.string()), std::string::npos) << got.message;
    EXPECT_NE(got.message.find("settings.json.damaged"), std::string::npos) << got.message;
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(ReadAll(tmp.path / "settings.json.damaged"), text);
    // The next save starts a good file beside the kept one.
    ASSERT_EQ(SaveSettings(file, Settings{}), "");
    EXPECT_EQ(LoadSettings(file).message, "");
  }
}

// A FIFO in the file's place is not waited on (its open would wait for a writer for good): it is
// named, moved aside like a damaged file, and the defaults are used. Read in a child process, so
// that a wait fails the test at the deadline instead of stalling the suite.
TEST(SettingsFile, AFifoInItsPlaceIsNotWaitedOnButSetAside) {
  TempDir tmp;
  const fs::path file = tmp.path / "settings.json";
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  const auto run = testing::RunChild(
      [&] {
        const LoadedSettings got = LoadSettings(file);
        std::cout << got.message << "\n";
        if (got.settings.width != 450) return 1;
        if (got.message.find(file.string() + " is a FIFO, not a regular file") == std::string::npos)
          return 2;
        if (got.message.find("settings.json.damaged") == std::string::npos) return 3;
        return 0;
      },
      "", std::chrono::seconds(60));
  ASSERT_TRUE(run.ended) << "still waiting at the deadline";
  EXPECT_EQ(run.status, 0) << run.output;
  EXPECT_TRUE(fs::is_fifo(tmp.path / "settings.json.damaged"));
  EXPECT_FALSE(fs::exists(file));
}

TEST(SettingsFile, ASecondDamagedFileDoesNotReplaceTheFirst) {
  TempDir tmp;
  const fs::path file = tmp.path / "settings.json";
  Write(file, "first");
  EXPECT_NE(LoadSettings(file).message, "");
  // The first load moved settings.json away, so this creates a new file under the old name. Its
  // load finds .damaged taken and goes on to .damaged.1.
  Write(file, "second");
  EXPECT_NE(LoadSettings(file).message, "");
  EXPECT_EQ(ReadAll(tmp.path / "settings.json.damaged"), "first");
  EXPECT_EQ(ReadAll(tmp.path / "settings.json.damaged.1"), "second");
}

// Bad values in a well-formed object are corrected one by one. Scale ends between 0.5 and 2.0 on a
// whole tenth, so 1.23 gives 1.2; a width of 10 rises to 200, a height of 99999 drops to 8192, and
// 600.7 loses its fraction.
TEST(SettingsFile, ValuesOutOfRangeAreClampedAndWrongTypesKeepTheirDefaults) {
  struct Case {
    const char* json;
    float scale;
    int width, height;
    std::optional<int> x;
  };
  const Case cases[] = {
      {R"({"scale": 9, "width": 10, "height": 99999})", 2.0f, 200, 8192, std::nullopt},
      {R"({"scale": 0.01, "width": -5, "height": 1e300})", 0.5f, 200, 8192, std::nullopt},
      {R"({"scale": 1.23, "width": 600.7, "height": 700})", 1.2f, 600, 700, std::nullopt},
      {R"({"scale": "big", "width": null, "height": [1], "x": "left", "y": 3})", 1.0f, 450, 900,
       std::nullopt},
      // A place far off any screen is dropped; half a place is no place.
      {R"({"x": 99999999, "y": 10})", 1.0f, 450, 900, std::nullopt},
      {R"({"x": 30})", 1.0f, 450, 900, std::nullopt},
      {R"({"x": -30, "y": 40, "extra": true})", 1.0f, 450, 900, -30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    TempDir tmp;
    const fs::path file = tmp.path / "settings.json";
    Write(file, c.json);
    const LoadedSettings got = LoadSettings(file);
    EXPECT_EQ(got.message, "");
    EXPECT_FLOAT_EQ(got.settings.scale, c.scale);
    EXPECT_EQ(got.settings.width, c.width);
    EXPECT_EQ(got.settings.height, c.height);
    EXPECT_EQ(got.settings.x, c.x);
    EXPECT_TRUE(fs::exists(file));  // clamped, not set aside
  }
}

TEST(SettingsFile, TheConfigDirectoryFollowsTheEnvironment) {
  const char* oldXdg = std::getenv("XDG_CONFIG_HOME");
  const char* oldHome = std::getenv("HOME");
  // Copies are taken because setenv may overwrite or free the storage getenv points into. After
  // this the old pointers serve only as a null test, telling an unset variable from an empty one.
  const std::string keptXdg = oldXdg ? oldXdg : "", keptHome = oldHome ? oldHome : "";
  setenv("HOME", "/home/ada", 1);
  setenv("XDG_CONFIG_HOME", "/tmp/conf", 1);
  EXPECT_EQ(DefaultSettingsFile(), fs::path("/tmp/conf/orvanta/settings.json"));
  setenv("XDG_CONFIG_HOME", "relative/conf", 1);  // not absolute: ignored
  EXPECT_EQ(DefaultSettingsFile(), fs::path("/home/ada/.config/orvanta/settings.json"));
  unsetenv("XDG_CONFIG_HOME");
  EXPECT_EQ(DefaultSettingsFile(), fs::path("/home/ada/.config/orvanta/settings.json"));
  unsetenv("HOME");
  EXPECT_EQ(DefaultSettingsFile(), std::nullopt);
  // Both variables are unset at this point, so one that was unset before the test needs no
  // restoring.
  if (oldXdg) setenv("XDG_CONFIG_HOME", keptXdg.c_str(), 1);
  if (oldHome) setenv("HOME", keptHome.c_str(), 1);
}

TEST(Zoom, TheGameStepsTheScaleKeptInTheSettings) {
  Settings s;
  // The scale object works on s itself: its steps show up in s.scale, and a direct write to
  // s.scale is what the next Get or Step starts from.
  SettingsDisplayScale scale(s);
  scale.Step(+1);
  scale.Step(+1);
  EXPECT_FLOAT_EQ(s.scale, 1.2f);
  s.scale = 1.9f;  // as Ctrl+= leaves it
  EXPECT_FLOAT_EQ(scale.Get(), 1.9f);
  scale.Step(+1);
  EXPECT_FALSE(scale.CanStep(+1));
  scale.Set(0.04f);
  EXPECT_FLOAT_EQ(s.scale, 0.5f);
  EXPECT_FALSE(scale.CanStep(-1));
  EXPECT_TRUE(scale.CanStep(+1));
}

}  // namespace
}  // namespace orv::desktop
