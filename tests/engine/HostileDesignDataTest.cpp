// Data directories made to break the loader: each is a copy of the built-in files with one
// file made hostile, loaded the way --data loads a directory. Every one must end in the
// loader's one-line message naming the file and the field, never in a crash, a hang or a
// runaway allocation.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/DesignData.h"
#include "data/EmbeddedData.h"
#include "flow/OnStartNewGame.h"
#include "game/Managers.h"
#include "save/SaveManager.h"
#include "support/DataFiles.h"
#include "support/ScratchDir.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using nlohmann::json;
using testing::BuiltInFiles;
using testing::Files;

// Text that no JSON library writes: a number too large for a double, or deep nesting.
const std::string kHuge = "1e400";
std::string Nested(std::size_t levels, const std::string& open, const std::string& close) {
  std::string s;
  s.reserve(levels * (open.size() + close.size()));
  for (std::size_t i = 0; i < levels; ++i) s += open;
  for (std::size_t i = 0; i < levels; ++i) s += close;
  return s;
}

// The built-in files with one document edited; a string value "@RAW@" in it is then replaced
// by raw text, for what cannot be written as a JSON value.
Files Edited(const std::string& file, const std::function<void(json&)>& edit,
             const std::string& raw = "") {
  Files files = BuiltInFiles();
  json j = json::parse(files.at(file));
  edit(j);
  std::string text = j.dump();
  const auto at = text.find("\"@RAW@\"");
  if (at != std::string::npos) text.replace(at, 7, raw);
  files[file] = std::move(text);
  return files;
}

// The built-in files with the value at a JSON pointer in one file replaced by raw text.
Files WithRaw(const std::string& file, const std::string& pointer, const std::string& raw) {
  return Edited(
      file, [&](json& j) { j[json::json_pointer(pointer)] = "@RAW@"; }, raw);
}

// Writes the files into a fresh directory and loads it as --data does.
struct DataDir {
  testing::ScratchDir dir;
  explicit DataDir(const Files& files) {
    for (const auto& [name, text] : files) {
      std::ofstream(dir.Path() / name, std::ios::binary) << text;
    }
  }
  DesignDataResult Load() const { return LoadDesignData(dir.Path()); }
};

struct Hostile {
  const char* what;
  Files files;
  std::vector<std::string> mentions;  // each must appear in the message
};

void ExpectRefused(const DesignDataResult& r, const std::vector<std::string>& mentions) {
  EXPECT_FALSE(r.data.has_value());
  for (const std::string& m : mentions) {
    EXPECT_NE(r.error.find(m), std::string::npos) << "no \"" << m << "\" in: " << r.error;
  }
  EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  EXPECT_LT(r.error.size(), 1000u) << r.error;  // a line, not a copy of the file
}

void ExpectAllRefused(const std::vector<Hostile>& cases) {
  for (const Hostile& c : cases) {
    SCOPED_TRACE(c.what);
    DataDir dir(c.files);
    ExpectRefused(dir.Load(), c.mentions);
  }
}

TEST(HostileDesignData, NumbersBeyondTheRangeOfADoubleNameTheirField) {
  ExpectAllRefused({
      {"a year of 1e400",
       WithRaw("calendar.json", "/StartingYear", kHuge),
       {"data/calendar.json", "field StartingYear", "1e400"}},
      {"a speed of -1e400",
       WithRaw("calendar.json", "/StartSpeed", "-" + kHuge),
       {"data/calendar.json", "field StartSpeed"}},
      {"a whole number of 401 digits",
       WithRaw("player.json", "/HealthThrushhold", "1" + std::string(400, '0')),
       {"data/player.json", "field HealthThrushhold"}},
      {"a salary in a record",
       WithRaw("jobs.json", "/jobs/3/Salary", kHuge),
       {"data/jobs.json", "field jobs[3].Salary"}},
      {"a name in a list",
       WithRaw("names.json", "/female/2", "1e999"),
       {"data/names.json", "field female[2]"}},
      {"a face two lists down",
       WithRaw("avatars.json", "/avatars/1/faces/2/grey", kHuge),
       {"data/avatars.json", "field avatars[1].faces[2].grey"}},
  });
}

TEST(HostileDesignData, DeepNestingIsRefusedWhileParsing) {
  const std::size_t deep = 100000;
  ExpectAllRefused({
      {"lists in a list of names",
       WithRaw("names.json", "/female/0", Nested(deep, "[", "]")),
       {"data/names.json", "field female", "64"}},
      {"objects in an unknown member",
       WithRaw("guide.json", "/notes", Nested(deep, "{\"a\":", "}").insert(deep * 5, "0")),
       {"data/guide.json", "field notes", "64"}},
      {"a whole file of lists",
       WithRaw("calendar.json", "", Nested(deep, "[", "]")),
       {"data/calendar.json", "64"}},
  });
}

TEST(HostileDesignData, NestingUpToTheLimitIsRead) {
  // The file's own object is the first level. The member is none the game reads, so a file
  // that was read whole is refused for that, and one nested too deep for its depth.
  auto nestedNotes = [](std::size_t levels) {
    return WithRaw("guide.json", "/notes", Nested(levels, "[", "]"));
  };
  const std::size_t limit = DataLimits::kDepth;
  DataDir atLimit(nestedNotes(limit - 1));
  const DesignDataResult fits = atLimit.Load();
  EXPECT_EQ(fits.error, "data/guide.json: field notes: is not a field the game reads");
  DataDir beyond(nestedNotes(limit));
  ExpectRefused(beyond.Load(), {"data/guide.json", "field notes", "64"});
}

TEST(HostileDesignData, TheGuideHoldsAtMostItsPageLimit) {
  auto pages = [](std::size_t n) {
    return Edited("guide.json", [n](json& j) {
      json list = json::array();
      for (std::size_t i = 0; i < n; ++i) {
        list.push_back({{"title", "Page " + std::to_string(i)}, {"text", "Read on."}});
      }
      j["pages"] = std::move(list);
    });
  };
  DataDir full(pages(DataLimits::kGuidePages));
  const DesignDataResult r = full.Load();
  ASSERT_TRUE(r.data.has_value()) << r.error;
  EXPECT_EQ(r.data->guidePages.size(), DataLimits::kGuidePages);
  EXPECT_EQ(r.data->guidePages.back().title, "Page " + std::to_string(DataLimits::kGuidePages - 1));

  ExpectAllRefused({
      {"one page too many",
       pages(DataLimits::kGuidePages + 1),
       {"data/guide.json", "field pages", std::to_string(DataLimits::kGuidePages + 1)}},
      {"16,000 pages", pages(16000), {"data/guide.json", "field pages", "16000"}},
  });
}

TEST(HostileDesignData, AFileIsMeasuredBeforeItIsRead) {
  // 200 MB of nothing: a sparse file, refused by its size alone.
  {
    DataDir dir(BuiltInFiles());
    std::filesystem::resize_file(dir.dir.Path() / "jobs.json", 200u << 20);
    ExpectRefused(dir.Load(), {"data/jobs.json", std::to_string(200u << 20), "bytes"});
  }
  // Padded with spaces to exactly the limit, a file is still read; one byte more is not.
  auto padded = [](std::size_t size) {
    Files files = BuiltInFiles();
    std::string& text = files.at("guide.json");
    text.append(size - text.size(), ' ');
    return files;
  };
  DataDir atLimit(padded(DataLimits::kFileBytes));
  const DesignDataResult fits = atLimit.Load();
  EXPECT_TRUE(fits.data.has_value()) << fits.error;
  DataDir beyond(padded(DataLimits::kFileBytes + 1));
  ExpectRefused(beyond.Load(),
                {"data/guide.json", std::to_string(DataLimits::kFileBytes + 1), "bytes"});
  // The same limit holds for texts handed over directly.
  const Files big = padded(DataLimits::kFileBytes + 1);
  const DesignDataResult direct = ParseDesignData(
      [&big](const std::string& name) -> std::optional<std::string> { return big.at(name); });
  ExpectRefused(direct, {"data/guide.json", "bytes"});
}

TEST(HostileDesignData, OnlyRegularFilesAreRead) {
  // A device would be read for ever; a folder has nothing to read.
  DataDir device(BuiltInFiles());
  std::filesystem::remove(device.dir.Path() / "calendar.json");
  std::filesystem::create_symlink("/dev/zero", device.dir.Path() / "calendar.json");
  ExpectRefused(device.Load(), {"data/calendar.json", "regular file"});

  DataDir folder(BuiltInFiles());
  std::filesystem::remove(folder.dir.Path() / "names.json");
  std::filesystem::create_directory(folder.dir.Path() / "names.json");
  ExpectRefused(folder.Load(), {"data/names.json", "regular file"});
}

TEST(HostileDesignData, TextsQuotedInAMessageAreCut) {
  const std::string longText(500000, 'k');
  ExpectAllRefused({
      {"a long key used twice",
       Edited("jobs.json",
              [&](json& j) {
                j["jobs"][2]["key"] = longText;
                j["jobs"][3]["key"] = longText;
              }),
       {"data/jobs.json", "record jobs[3], field key", "is used twice"}},
      {"a long kind of course",
       Edited("courses.json", [&](json& j) { j["courses"][0]["Category"] = longText; }),
       {"data/courses.json", "record courses[0], field Category", "is not Bachelor"}},
      {"a long host",
       Edited("links.json", [&](json& j) { j["StoreHost"] = longText; }),
       {"data/links.json", "field StoreHost", "https://"}},
      {"a syntax error at the end of a long text",
       WithRaw("guide.json", "/notes", "\"" + longText + "\\q\""),
       {"data/guide.json", "not valid JSON"}},
      {"a long number too large",
       WithRaw("calendar.json", "/StartSpeed", "1" + std::string(500000, '0')),
       {"data/calendar.json", "field StartSpeed", "..."}},
  });
}

TEST(HostileDesignData, ValuesTheSaveCarriesAreHeldToWhatItsReaderTakes) {
  auto library = [](std::string name) {
    return Edited("save.json", [&name](json& j) { j["LibraryName"] = name; });
  };
  auto femaleName = [](std::size_t i, std::string name) {
    return Edited("names.json", [=](json& j) { j["female"][i] = name; });
  };
  ExpectAllRefused({
      {"a 2 MB library name", library(std::string(2u << 20, 'L')), {"data/save.json"}},
      {"a library name one byte too long",
       library(std::string(DataLimits::kLibraryNameBytes + 1, 'L')),
       {"data/save.json", "field LibraryName", std::to_string(DataLimits::kLibraryNameBytes)}},
      {"a name one character too long",
       femaleName(4, std::string(DataLimits::kNameCharacters + 1, 'a')),
       {"data/names.json", "record female[4], field name",
        std::to_string(DataLimits::kNameCharacters)}},
      {"a name of two lines",
       femaleName(6, "Ada\nLovelace"),
       {"data/names.json", "record female[6], field name", "control"}},
  });
}

TEST(HostileDesignData, ALifeSavedWithTheLongestValuesIsReadBack) {
  // Two-byte characters: the library name is held to bytes, names to characters.
  std::string longLibrary;
  while (longLibrary.size() < DataLimits::kLibraryNameBytes) longLibrary += "\xC3\xA9";
  std::string longName;
  for (std::size_t i = 0; i < DataLimits::kNameCharacters; ++i) longName += "\xC3\x85";
  Files files = Edited("save.json", [&](json& j) { j["LibraryName"] = longLibrary; });
  json names = json::parse(files.at("names.json"));
  for (auto& name : names["female"]) name = longName;
  files["names.json"] = names.dump();
  DataDir dir(files);
  DesignDataResult loaded = dir.Load();
  ASSERT_TRUE(loaded.data.has_value()) << loaded.error;

  testing::TestGame t(*loaded.data);
  const std::string drawn = RandomName(t.m(), true);
  EXPECT_EQ(drawn, longName);
  t.m().newLife.OnStartFreshGame(drawn, 0, 1);
  const Status saved = SaveSystem::SaveGame(t.m().storage, t.m(), t.m().data.saveLibrary,
                                             t.m().data.catalogue);
  ASSERT_TRUE(saved) << saved.error();
  SaveData back;
  const auto loaded_back = SaveSystem::LoadGame(t.m().storage, t.m().data.catalogue, back);
  ASSERT_EQ(loaded_back.result, SaveSystem::LoadResult::Loaded) << loaded_back.error;
  EXPECT_EQ(back.Get<std::string>("playerName"), longName);
}

TEST(HostileDesignData, CataloguesHoldAtMostTheirRecordLimit) {
  auto manyEmptyJobSlots = Edited("jobs.json", [](json& j) {
    for (std::size_t i = j["jobs"].size(); i <= DataLimits::kCatalogueRecords; ++i) {
      j["jobs"].push_back(nullptr);
    }
  });
  auto manyCourses = Edited("courses.json", [](json& j) {
    const json last = j["courses"].back();
    for (std::size_t i = j["courses"].size(); i <= DataLimits::kCatalogueRecords; ++i) {
      json c = last;
      c["key"] = "extra" + std::to_string(i);
      j["courses"].push_back(c);
    }
  });
  auto manyAvatars = Edited("avatars.json", [](json& j) {
    for (std::size_t i = j["avatars"].size(); i <= DataLimits::kAvatars; ++i) {
      json a = j["avatars"][i % 2];
      a["CharacterID"] = i;
      j["avatars"].push_back(a);
    }
  });
  const std::string over = std::to_string(DataLimits::kCatalogueRecords + 1);
  ExpectAllRefused({
      {"jobs", manyEmptyJobSlots, {"data/jobs.json", "field jobs", over}},
      {"courses", manyCourses, {"data/courses.json", "field courses", over}},
      {"avatars", manyAvatars, {"data/avatars.json", "field avatars"}},
  });
}

TEST(HostileDesignData, ALongPrerequisiteChainIsWalkedToItsEnd) {
  // Every added course requires the one before it; the last closes a circle or does not.
  auto chain = [](bool circle) {
    return Edited("courses.json", [circle](json& j) {
      json& list = j["courses"];
      const std::size_t first = list.size();
      const json model = list.back();
      for (std::size_t i = first; i < DataLimits::kCatalogueRecords; ++i) {
        json c = model;
        c["key"] = "step" + std::to_string(i);
        c["RequirementEducation"] =
            i == first ? (circle ? "step" + std::to_string(DataLimits::kCatalogueRecords - 1)
                                 : list[0]["key"].get<std::string>())
                       : "step" + std::to_string(i - 1);
        list.push_back(c);
      }
    });
  };
  DataDir ends(chain(false));
  const DesignDataResult r = ends.Load();
  ASSERT_TRUE(r.data.has_value()) << r.error;
  EXPECT_EQ(r.data->catalogue.courses.size(), DataLimits::kCatalogueRecords);

  DataDir circle(chain(true));
  const std::size_t first = json::parse(BuiltInFiles().at("courses.json"))["courses"].size();
  ExpectRefused(circle.Load(),
                {"data/courses.json", "record courses[" + std::to_string(first) + "]",
                 "RequirementEducation", "circle"});
}

// A data directory's heist maps are walked like any other input, though the built-in copy
// (checked by the heist data tests) is not walked again at each start.
TEST(HostileDesignData, AHeistMapFromADataDirectoryIsCheckedForItsLayout) {
  ExpectAllRefused({
      {"a patrol point outside the building",
       Edited("heists.json",
              [](json& j) {
                j["maps"][2]["petrolPoints"][1] = json{{"x", 900}, {"z", 900}};
              }),
       {"data/heists.json", "record maps[2]", "field petrolPoints[1]", "walkable floor"}},
  });
  DataDir built(BuiltInFiles());
  EXPECT_TRUE(built.Load().data.has_value());
}

}  // namespace
}  // namespace orv
