/*
 * Checks that good design data loads with the expected values and that bad data is refused with
 * one precise message. Most loader tests take the built-in files as a map of name to text, change
 * that map, hand it to Parse and look at the result: either data is set, or it is empty and error
 * tells why. Two tests go through real directories instead, to show that files on disk and
 * compiled-in bytes behave alike. The last tests drive a DataReader directly on small JSON values,
 * which pins the wording, the bounds and the way a record's error reaches its file.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/DataReader.h"
#include "data/DesignData.h"
#include "support/ScratchDir.h"
#include "data/EmbeddedData.h"
#include "support/DataFiles.h"

namespace orv {
namespace {

using nlohmann::json;
using testing::BuiltInFiles;
using testing::Edited;
using testing::Files;
using testing::Parse;

// Compares the calendar values, the guide pages and the state explanation only; a difference in
// any other part of DesignData does not fail it.
void ExpectSameData(const DesignData& a, const DesignData& b) {
  EXPECT_EQ(a.StartingYear, b.StartingYear);
  EXPECT_EQ(a.StartSpeed, b.StartSpeed);
  // The loop indexes b by a's size, so unequal sizes must stop here. In a helper, ASSERT leaves
  // only the helper; the calling test runs on, already marked as failed.
  ASSERT_EQ(a.guidePages.size(), b.guidePages.size());
  for (std::size_t i = 0; i < a.guidePages.size(); ++i) {
    EXPECT_EQ(a.guidePages[i].title, b.guidePages[i].title) << i;
    EXPECT_EQ(a.guidePages[i].text, b.guidePages[i].text) << i;
  }
  EXPECT_EQ(a.stateExplain.title, b.stateExplain.title);
  EXPECT_EQ(a.stateExplain.text, b.stateExplain.text);
}

TEST(DesignData, TheBuiltInDataLoads) {
  const DesignDataResult loaded = LoadDesignData();
  // Has to be an ASSERT: the optional is dereferenced just below, and the loader's own message is
  // printed when it is empty.
  ASSERT_TRUE(loaded.data.has_value()) << loaded.error;
  EXPECT_TRUE(loaded.error.empty());
  const DesignData& d = *loaded.data;
  // Asks for four characters, as in 2030, and not for a certain year, so the design can move the
  // start without touching this test.
  EXPECT_EQ(std::to_string(d.StartingYear).size(), 4u) << d.StartingYear;
  EXPECT_GT(d.StartSpeed, 0.0f);
  // The page count is pinned here and again in the directory test below, so adding or removing a
  // guide page means changing both.
  ASSERT_EQ(d.guidePages.size(), 7u);
  for (const GuidePage& page : d.guidePages) {
    EXPECT_FALSE(page.title.empty());
    EXPECT_FALSE(page.text.empty()) << page.title;
  }
  EXPECT_FALSE(d.stateExplain.title.empty());
  EXPECT_FALSE(d.stateExplain.text.empty());
}

// The bytes compiled in must be the files of the source tree, not a stale copy.
TEST(DesignData, TheBuiltInDataMatchesTheDataDirectory) {
  // getenv gives null when the variable is not set. The skip leaves the test at once, so no path
  // is ever built from that null.
  const char* source = std::getenv("ORVANTA_SOURCE_DIR");
  if (!source) GTEST_SKIP() << "ORVANTA_SOURCE_DIR is not set";
  const DesignDataResult fromDisk = LoadDesignData(std::filesystem::path(source) / "data");
  const DesignDataResult builtIn = LoadDesignData();
  ASSERT_TRUE(fromDisk.data.has_value()) << fromDisk.error;
  ASSERT_TRUE(builtIn.data.has_value()) << builtIn.error;
  ExpectSameData(*fromDisk.data, *builtIn.data);
}

// Both ends of the range are inclusive. Their neighbours outside it, 999 and 10000, are refused in
// the table of broken files below.
TEST(DesignData, YearsAtTheEdgesOfTheRangeAreAccepted) {
  for (int year : {1000, 9999}) {
    const DesignDataResult r =
        Parse(Edited("calendar.json", [year](json& j) { j["StartingYear"] = year; }));
    ASSERT_TRUE(r.data.has_value()) << r.error;
    EXPECT_EQ(r.data->StartingYear, year);
  }
}

// One row of the table: a full set of files with a single one broken. The mentions are fragments,
// so a message can be reworded as long as it still names the file, the place and the problem.
struct Broken {
  const char* what;
  Files files;
  std::vector<std::string> mentions;  // each must appear in the message
  const char* notMentioned;           // the file that is fine
};

TEST(DesignData, BrokenFilesGiveOneMessageNamingFileRecordAndField) {
  // Takes the name out of a copy of the map, which stands for a file that does not exist, as
  // opposed to one that is there but empty.
  auto without = [](const std::string& file) {
    Files files = BuiltInFiles();
    files.erase(file);
    return files;
  };
  // Puts the text in as it is. Syntax errors need this, because an edit made on a parsed json
  // value cannot leave broken JSON behind.
  auto replaced = [](const std::string& file, const std::string& text) {
    Files files = BuiltInFiles();
    files[file] = text;
    return files;
  };
  // Pages count from 0, in the edit and in the message alike: page(2, "text", "") empties the
  // third page's text, and the message must say pages[2].
  auto page = [](std::size_t i, const std::string& field, json value) {
    return Edited("guide.json", [=](json& j) { j["pages"][i][field] = value; });
  };
  // Messages put data/ before the name, while the keys of Files are bare names. The notMentioned
  // column uses the bare name, so it catches the other file in either form.
  const std::string calendar = "data/calendar.json";
  const std::string guide = "data/guide.json";
  const Broken cases[] = {
      {"calendar missing", without("calendar.json"), {calendar, "missing"}, "guide.json"},
      {"guide missing", without("guide.json"), {guide, "missing"}, "calendar.json"},
      {"calendar not JSON",
       replaced("calendar.json", "{\"StartingYear\": 2030,"),
       {calendar, "JSON"},
       "guide.json"},
      {"guide not JSON", replaced("guide.json", "pages: []"), {guide, "JSON"}, "calendar.json"},
      {"calendar not an object", replaced("calendar.json", "[2030]"), {calendar}, "guide.json"},
      {"year too small",
       Edited("calendar.json", [](json& j) { j["StartingYear"] = 999; }),
       {calendar, "StartingYear", "999"},
       "guide.json"},
      {"year too large",
       Edited("calendar.json", [](json& j) { j["StartingYear"] = 10000; }),
       {calendar, "StartingYear", "10000"},
       "guide.json"},
      {"year not whole",
       Edited("calendar.json", [](json& j) { j["StartingYear"] = 2030.5; }),
       {calendar, "StartingYear", "whole"},
       "guide.json"},
      {"year as text",
       Edited("calendar.json", [](json& j) { j["StartingYear"] = "2030"; }),
       {calendar, "StartingYear"},
       "guide.json"},
      {"year missing",
       Edited("calendar.json", [](json& j) { j.erase("StartingYear"); }),
       {calendar, "StartingYear", "missing"},
       "guide.json"},
      {"empty page text", page(2, "text", ""), {guide, "pages[2]", "text"}, "calendar.json"},
      {"page title not text", page(5, "title", 7), {guide, "pages[5]", "title"}, "calendar.json"},
      {"page title missing",
       Edited("guide.json", [](json& j) { j["pages"][1].erase("title"); }),
       {guide, "pages[1]", "title", "missing"},
       "calendar.json"},
      {"page not an object",
       Edited("guide.json", [](json& j) { j["pages"][3] = "Welcome"; }),
       {guide, "pages[3]"},
       "calendar.json"},
      {"no pages",
       Edited("guide.json", [](json& j) { j["pages"] = json::array(); }),
       {guide, "pages"},
       "calendar.json"},
      {"explanation text empty",
       Edited("guide.json", [](json& j) { j["stateExplain"]["text"] = ""; }),
       {guide, "stateExplain", "text"},
       "calendar.json"},
      {"explanation missing",
       Edited("guide.json", [](json& j) { j.erase("stateExplain"); }),
       {guide, "stateExplain"},
       "calendar.json"},
  };
  for (const Broken& c : cases) {
    SCOPED_TRACE(c.what);
    const DesignDataResult r = Parse(c.files);
    EXPECT_FALSE(r.data.has_value());
    for (const std::string& m : c.mentions) {
      EXPECT_NE(r.error.find(m), std::string::npos) << "no \"" << m << "\" in: " << r.error;
    }
    EXPECT_EQ(r.error.find(c.notMentioned), std::string::npos) << r.error;
    // Even a line break at the very end would fail this.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
}

// A field no loader reads is refused in every file, at the top, in a record and deeper, named
// as a missing one is. Most are the design's odd spellings "corrected", which would otherwise
// load as an optional field left out (a job needing 0 months of experience in place of 6).
TEST(DesignData, AFieldNoLoaderReadsIsRefusedNamingFileRecordAndField) {
  // The value is copied to the new name before the old one is erased. at() throws if the data has
  // no such field, so a row cannot pass by renaming something that was never there.
  const auto renamed = [](json& o, const char* from, const char* to) {
    o[to] = o.at(from);
    o.erase(from);
  };
  const struct {
    const char* file;
    // A std::function because every lambda has its own type. Some capture renamed by reference,
    // which holds since the edits run in the loop below, while renamed still exists.
    std::function<void(json&)> edit;
    std::string error;  // the whole message
  } cases[] = {
      {"jobs.json", [&](json& j) { renamed(j["jobs"][5], "PreExperiance", "PreExperience"); },
       "data/jobs.json: record jobs[5], field PreExperience: is not a field the game reads"},
      {"jobs.json", [](json& j) { j["jobs"][0]["DrivingLicenseRequired"] = true; },
       "data/jobs.json: record jobs[0], field DrivingLicenseRequired: is not a field the game "
       "reads"},
      {"courses.json", [](json& j) { j["courses"][3]["RequirementCourse"] = "none"; },
       "data/courses.json: record courses[3], field RequirementCourse: is not a field the game "
       "reads"},
      {"calendar.json", [](json& j) { j["StartSpeeed"] = 2; },
       "data/calendar.json: field StartSpeeed: is not a field the game reads"},
      {"player.json", [](json& j) { j["HealthThreshold"] = 100; },
       "data/player.json: field HealthThreshold: is not a field the game reads"},
      {"guide.json", [](json& j) { j["pages"][2]["subtitle"] = "More"; },
       "data/guide.json: record pages[2], field subtitle: is not a field the game reads"},
      {"guide.json", [](json& j) { j["stateExplain"]["caption"] = "More"; },
       "data/guide.json: record stateExplain, field caption: is not a field the game reads"},
      {"save.json", [](json& j) { j["Library"] = "Orvanta"; },
       "data/save.json: field Library: is not a field the game reads"},
      {"avatars.json", [](json& j) { j["avatars"][1]["faces"][2]["wrinkle"] = 1; },
       "data/avatars.json: record avatars[1].faces[2], field wrinkle: is not a field the game "
       "reads"},
      {"names.json", [](json& j) { j["females"] = json::array(); },
       "data/names.json: field females: is not a field the game reads"},
      {"links.json", [](json& j) { j["PrivacyPolicyUrl"] = ""; },
       "data/links.json: field PrivacyPolicyUrl: is not a field the game reads"},
      {"properties.json", [&](json& j) { renamed(j["properties"][4], "Garagelvl3", "GarageLvl3"); },
       "data/properties.json: record properties[4], field GarageLvl3: is not a field the game "
       "reads"},
      {"businesses.json", [](json& j) { j["businesses"][2]["BusinessLogos"] = "x"; },
       "data/businesses.json: record businesses[2], field BusinessLogos: is not a field the "
       "game reads"},
      {"businesses.json", [](json& j) { j["DiscountSlider"]["step"] = 1; },
       "data/businesses.json: record DiscountSlider, field step: is not a field the game reads"},
      {"vehicles.json", [](json& j) { j["shops"][1]["FirstVehicleId"] = 0; },
       "data/vehicles.json: record shops[1], field FirstVehicleId: is not a field the game reads"},
      {"heists.json", [](json& j) { j["maps"][0]["exit"]["height"] = 2; },
       "data/heists.json: record maps[0].exit, field height: is not a field the game reads"},
      {"heists.json", [](json& j) { j["EnemiesPrefab"]["sped"] = 2; },
       "data/heists.json: record EnemiesPrefab, field sped: is not a field the game reads"},
      {"casino.json", [&](json& j) { renamed(j, "eligableBetAmounts", "eligibleBetAmounts"); },
       "data/casino.json: field eligibleBetAmounts: is not a field the game reads"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.error);
    const DesignDataResult r = Parse(Edited(c.file, c.edit));
    EXPECT_FALSE(r.data.has_value());
    // Compared whole, unlike the fragments above, because the path is the point: a top-level field
    // has no record part, and nested ones are joined as in avatars[1].faces[2] or maps[0].exit.
    // Where a row renames a field, the message must be about the new spelling, not about the old
    // one now being absent.
    EXPECT_EQ(r.error, c.error);
  }
}

TEST(DesignData, AnEmptyPageTextIsReportedExactlyWhereItIs) {
  Files files = Edited("guide.json", [](json& j) {
    j["pages"][2]["text"] = "";
    j["pages"][4]["title"] = "";  // a later problem is not reported as well
  });
  const DesignDataResult r = Parse(files);
  ASSERT_FALSE(r.data.has_value());
  // rfind with position 0 tries only the start of the string, so a result of 0 means that the
  // message begins with this text.
  EXPECT_EQ(r.error.rfind("data/guide.json: record pages[2], field text: ", 0), 0u) << r.error;
  EXPECT_EQ(r.error.find("pages[4]"), std::string::npos) << r.error;
}

TEST(DesignData, OnlyTheFirstBrokenFileIsReported) {
  Files files = Edited("guide.json", [](json& j) { j["pages"][0]["text"] = ""; });
  // An empty object is valid JSON but lacks StartingYear, so now both files are broken. Expecting
  // the calendar's message ties this test to the calendar being reported ahead of the guide.
  files["calendar.json"] = "{}";
  const DesignDataResult r = Parse(files);
  ASSERT_FALSE(r.data.has_value());
  EXPECT_NE(r.error.find("data/calendar.json"), std::string::npos) << r.error;
  EXPECT_EQ(r.error.find("guide.json"), std::string::npos) << r.error;
}

// One directory goes through three states in turn: empty, complete with a bad year, then repaired.
// Each step builds on the files left by the one before.
TEST(DesignData, LoadingFromADirectoryReportsTheSameWay) {
  testing::ScratchDir dir;
  const DesignDataResult empty = LoadDesignData(dir.Path());
  EXPECT_FALSE(empty.data.has_value());
  EXPECT_NE(empty.error.find("data/calendar.json"), std::string::npos) << empty.error;

  Files files = Edited("calendar.json", [](json& j) { j["StartingYear"] = 12345; });
  for (const auto& [name, text] : files) {
    // The stream is a temporary that closes at the end of the statement, so each file is complete
    // before the load below. Binary mode writes the bytes unchanged.
    std::ofstream(dir.Path() / name, std::ios::binary) << text;
  }
  const DesignDataResult broken = LoadDesignData(dir.Path());
  EXPECT_FALSE(broken.data.has_value());
  EXPECT_NE(broken.error.find("StartingYear"), std::string::npos) << broken.error;

  // Opening for output empties the old calendar first. The other files stay from the loop above,
  // which is where the seven pages checked below come from.
  std::ofstream(dir.Path() / "calendar.json", std::ios::binary)
      << json{{"StartingYear", 2041}, {"StartSpeed", 2.5}}.dump();
  const DesignDataResult good = LoadDesignData(dir.Path());
  ASSERT_TRUE(good.data.has_value()) << good.error;
  EXPECT_EQ(good.data->StartingYear, 2041);
  // 2.5 is exact in binary, so plain equality works for the float.
  EXPECT_EQ(good.data->StartSpeed, 2.5f);
  EXPECT_EQ(good.data->guidePages.size(), 7u);
}

// Each field is spoilt on its own while the other keeps its built-in value, so the message can
// only be right if it names the field at fault.
TEST(DesignData, AddressesThatAreNotHttpsNameTheirField) {
  for (const char* field : {"PrivacyPolicyHost", "StoreHost"}) {
    SCOPED_TRACE(field);
    const DesignDataResult r = Parse(
        Edited("links.json", [field](json& j) { j[field] = "http://plain.orvanta.example"; }));
    ASSERT_FALSE(r.data.has_value());
    EXPECT_EQ(r.error, "data/links.json: field " + std::string(field) +
                           ": http://plain.orvanta.example must be an https:// address");
  }
}

TEST(DataReader, MessagesNameTheFileTheRecordAndTheField) {
  // Every field is wrong for one of the reads below: count is over 10, ratio is text, flag is a
  // number, items is empty, and there is no name at all.
  const json record = {{"count", 12}, {"ratio", "high"}, {"flag", 1}, {"items", json::array()}};
  const std::string inRecord = "data/x.json: record jobs[1]";
  const struct {
    const char* what;
    std::function<void(DataReader&)> read;
    std::string where;
    const char* why;
  } cases[] = {
      {"int outside", [&](DataReader& r) { r.Int(record, "count", 0, 10); },
       inRecord + ", field count: ", "12"},
      {"not a number", [&](DataReader& r) { r.Float(record, "ratio", 0, 1); },
       inRecord + ", field ratio: ", "number"},
      {"not a bool", [&](DataReader& r) { r.Bool(record, "flag"); },
       inRecord + ", field flag: ", "true or false"},
      {"missing", [&](DataReader& r) { r.String(record, "name"); },
       inRecord + ", field name: ", "missing"},
      {"list too short", [&](DataReader& r) { r.Array(record, "items", 1); },
       inRecord + ", field items: ", "1"},
      {"record not an object", [&](DataReader& r) { r.Int(json::array(), "count", 0, 1); },
       inRecord + ": ", "object"},
      {"the first problem wins",
       [&](DataReader& r) {
         // Both reads fail, since 12 is also over 10, but the reader must keep the message about
         // flag. A failed read does not throw, so the second one still runs.
         r.Bool(record, "flag");
         r.Int(record, "count", 0, 10);
       },
       inRecord + ", field flag: ", "true or false"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    DataReader file("data/x.json", "");
    DataReader r = file.For("jobs[1]");
    c.read(r);
    EXPECT_FALSE(r.Ok());
    EXPECT_EQ(r.Error().rfind(c.where, 0), 0u) << r.Error();
    // The search starts after the place name. Otherwise the "1" expected for the short list would
    // already be found in jobs[1].
    EXPECT_NE(r.Error().find(c.why, c.where.size()), std::string::npos) << r.Error();
    // A record's reader fails on its own; the file's reader learns of it only through Absorb,
    // which must take over the message without adding to it.
    EXPECT_TRUE(file.Ok());
    file.Absorb(r);
    EXPECT_EQ(file.Error(), r.Error());
  }

  DataReader top("data/x.json", "");
  EXPECT_EQ(top.Int(record, "count", 0, 100), 12);
  EXPECT_TRUE(top.Ok());
  // The whole number 12 is accepted as a number here and refused for its size. With an empty
  // record name the message goes straight from the file to the field.
  top.Float(record, "count", 0, 1);
  EXPECT_EQ(top.Error().rfind("data/x.json: field count: 12", 0), 0u) << top.Error();
}

// A bound is held as written: the value written as the bound is inside it, and a refusal tells
// the bound as it was written, not as the float's nearest double.
TEST(DataReader, FloatBoundsHoldAsTheyAreWritten) {
  // As a double, 0.1f is about 0.1000000015 and 0.7f about 0.6999999881. Comparing the JSON value
  // with those would refuse 0.1 as too small and 0.7 as too large, which the first and third rows
  // rule out.
  const struct {
    json value;
    float min, max;
    const char* refused;  // the message, or nullptr when the value is read
  } cases[] = {
      {0.1, 0.1f, 1000.0f, nullptr},
      {1000.0, 0.1f, 1000.0f, nullptr},
      {0.7, 0.0f, 0.7f, nullptr},
      {0.09, 0.1f, 1000.0f, "data/x.json: field v: 0.09 is outside 0.1 to 1000"},
      {0.71, 0.0f, 0.7f, "data/x.json: field v: 0.71 is outside 0 to 0.7"},
      {1e39, 0.0f, 1e9f, "data/x.json: field v: 1e+39 is outside 0 to 1e+09"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value.dump());
    DataReader r("data/x.json", "");
    // The inner braces make the object {"v": value}, as nlohmann reads a list of pairs that start
    // with text as an object.
    const float got = r.Float(json{{"v", c.value}}, "v", c.min, c.max);
    if (c.refused) {
      // 1e39 is past the largest float, about 3.4e38, yet the message must quote 1e+39, so the
      // text has to come from the value before it is narrowed.
      EXPECT_EQ(r.Error(), c.refused);
    } else {
      EXPECT_TRUE(r.Ok()) << r.Error();
      EXPECT_EQ(got, c.value.get<float>());
    }
  }
}

}  // namespace
}  // namespace orv
