#include "engine/device/RecordFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/device/MemoryStorage.h"
#include "engine/device/Storage.h"
#include "support/ScratchDir.h"

namespace orv {
namespace {

using testing::EntryNames;
using testing::ScratchDir;

RecordFileFormat Format() {
  RecordFileFormat f;
  f.fileName = "Test.Records";
  f.kind = "TestRecords";
  f.version = 2;
  f.maxRecords = 3;
  f.maxBytes = 4096;
  f.maxFields = 3;
  f.maxFieldBytes = 40;
  return f;
}

std::deque<Record> Reloaded(const Storage& storage, const RecordFileFormat& format) {
  RecordFile again(storage, format);
  again.Load();
  EXPECT_FALSE(again.TakeSetAside()) << "the file written could not be read back";
  return again.Records();
}

TEST(RecordFile, RecordsOfAnyTextComeBackAsTheyWereAfterARestart) {
  ScratchDir dir;
  Storage disk(dir.Path());
  MemoryStorage memory;
  const Record awkward{"tab\there", "lines\nand\r\nends", "back\\slash \x01\x7f"};
  const Record plain{"1998", "job", "Hired as Line Cook"};
  const Record withEmpties{"", "", ""};
  for (const Storage* storage :
       {static_cast<const Storage*>(&disk), static_cast<const Storage*>(&memory)}) {
    RecordFile file(*storage, Format());
    file.Load();
    EXPECT_TRUE(file.Records().empty());
    file.Append(plain);
    file.Append(awkward);
    file.Append(withEmpties);
    ASSERT_TRUE(file.Flush().ok());
    EXPECT_FALSE(file.Dirty());
    EXPECT_EQ(Reloaded(*storage, Format()), (std::deque<Record>{plain, awkward, withEmpties}));
  }
  // One record a line, the header first, no control byte but tabs and line ends.
  std::ifstream in(dir.Path() / "Test.Records", std::ios::binary);
  const std::string text(std::istreambuf_iterator<char>(in), {});
  EXPECT_EQ(text,
            "TestRecords 2\n"
            "1998\tjob\tHired as Line Cook\n"
            "tab\\there\tlines\\nand\\r\\nends\tback\\\\slash \\x01\\x7F\n"
            "\t\t\n");
}

TEST(RecordFile, KeepsOnlyTheNewestWithinTheBoundsAndCutsWhatIsTooLong) {
  MemoryStorage storage;
  RecordFile file(storage, Format());
  file.Load();
  for (const char* text : {"one", "two", "three", "four", "five"}) file.Append({text});
  EXPECT_EQ(file.Records(), (std::deque<Record>{{"three"}, {"four"}, {"five"}}));

  // Extra fields are dropped, a long field is cut without splitting a character ("é" is two
  // bytes and would straddle the 40th).
  file.Append({"a", "b", "c", "d"});
  file.Append({std::string(39, 'x') + "\xC3\xA9" + "tail"});
  file.Append({});
  ASSERT_TRUE(file.Flush().ok());
  const std::deque<Record> expected{{"a", "b", "c"}, {std::string(39, 'x')}, {""}};
  EXPECT_EQ(file.Records(), expected);
  EXPECT_EQ(Reloaded(storage, Format()), expected);

  // The byte bound drops the oldest too, so that what is written can always be read.
  auto small = Format();
  small.maxRecords = 100;
  small.maxBytes = 30;  // the header (14 bytes) and two lines of 7
  RecordFile bytes(storage, small);
  bytes.Load();
  bytes.Clear();
  for (const char* text : {"first!", "second", "third!"}) bytes.Append({text});
  EXPECT_EQ(bytes.Records(), (std::deque<Record>{{"second"}, {"third!"}}));
  EXPECT_LE(bytes.Encode().size(), small.maxBytes);

  // Replacing a record keeps the bounds as well.
  bytes.Replace(1, {"longer one"});
  EXPECT_EQ(bytes.Records(), (std::deque<Record>{{"longer one"}}));
  bytes.Replace(5, {"past the end"});
  EXPECT_EQ(bytes.Records().size(), 1u);
}

TEST(RecordFile, AFileLongerThanTheBoundKeepsItsNewestRecords) {
  MemoryStorage storage;
  ASSERT_TRUE(storage.WriteAtomic("Test.Records", "TestRecords 2\na\nb\nc\nd\ne\n").ok());
  EXPECT_EQ(Reloaded(storage, Format()), (std::deque<Record>{{"c"}, {"d"}, {"e"}}));
}

TEST(RecordFile, ADamagedFileIsKeptAsideOnceAndANewOneStarted) {
  const struct {
    const char* name;
    std::string content;
    const char* reason;  // a part of the reason given
  } cases[] = {
      {"empty", "", "is not a TestRecords file"},
      {"another kind", "OtherRecords 1\nx\n", "is not a TestRecords file"},
      {"no version", "TestRecords\nx\n", "is not a TestRecords file"},
      {"version zero", "TestRecords 0\n", "is not a TestRecords file"},
      {"huge version", "TestRecords 99999999999\n", "is not a TestRecords file"},
      {"later version", "TestRecords 3\nx\n", "later version of the game (version 3"},
      {"cut short", "TestRecords 2\nfine\ncut", "line 3 is cut short"},
      {"binary", std::string("TestRecords 2\nab\0cd\n", 20), "line 2 holds the control byte 0x00"},
      {"bare return", "TestRecords 2\nwindows\r\n", "control byte 0x0D"},
      {"unknown escape", "TestRecords 2\nback\\q\n", "unknown escape \\q"},
      {"half a hex escape", "TestRecords 2\n\\x4\n", "unknown escape \\x"},
      {"lone backslash", "TestRecords 2\nend\\\tnext\n", "lone backslash"},
      {"too many fields", "TestRecords 2\na\tb\tc\td\n", "more than 3 fields"},
      {"long field", "TestRecords 2\n" + std::string(41, 'x') + "\n", "longer than 40 bytes"},
      {"too big", "TestRecords 2\n" + std::string(5000, '\n'), "more than the 4096 allowed"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    Storage storage(dir.Path());
    ASSERT_TRUE(storage.WriteAtomic("Test.Records", c.content).ok());
    RecordFile file(storage, Format());
    file.Load();
    EXPECT_TRUE(file.Records().empty());
    auto aside = file.TakeSetAside();
    ASSERT_TRUE(aside);
    EXPECT_NE(aside->reason.find(c.reason), std::string::npos) << aside->reason;
    EXPECT_EQ(aside->keptAs, "Test.Records.unreadable");
    EXPECT_FALSE(file.TakeSetAside()) << "reported once";

    // The bytes are kept as they were; the new file starts beside them.
    std::ifstream kept(dir.Path() / "Test.Records.unreadable", std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.content);
    file.Append({"new"});
    ASSERT_TRUE(file.Flush().ok());
    EXPECT_EQ(Reloaded(storage, Format()), (std::deque<Record>{{"new"}}));
    EXPECT_EQ(EntryNames(dir.Path()),
              (std::vector<std::string>{"Test.Records", "Test.Records.unreadable"}));
  }
}

TEST(RecordFile, OlderVersionsAndTheOwnersCheckDecideWhatIsRead) {
  MemoryStorage storage;
  auto format = Format();
  format.check = [](const Record& r, int version) -> std::string {
    if (version == 1) return r.size() == 1 ? "" : "a version 1 record has one field";
    return r.size() == 2 ? "" : "a record has two fields";
  };
  ASSERT_TRUE(storage.WriteAtomic("Test.Records", "TestRecords 1\nold\n").ok());
  RecordFile file(storage, format);
  file.Load();
  EXPECT_EQ(file.LoadedVersion(), 1);
  EXPECT_EQ(file.Records(), (std::deque<Record>{{"old"}}));

  // The owner brings the old record up to date; the file is then written in this version.
  file.Replace(0, {"old", "migrated"});
  ASSERT_TRUE(file.Flush().ok());
  EXPECT_EQ(*storage.Read("Test.Records"), "TestRecords 2\nold\tmigrated\n");

  ASSERT_TRUE(storage.WriteAtomic("Test.Records", "TestRecords 2\nonly one\n").ok());
  file.Load();
  auto aside = file.TakeSetAside();
  ASSERT_TRUE(aside);
  EXPECT_EQ(aside->reason, "Test.Records line 2: a record has two fields");
  EXPECT_TRUE(storage.Exists("Test.Records.unreadable"));
}

// Storage in which nothing can be moved or copied aside.
class NoRoomAside : public MemoryStorage {
 public:
  Result<std::string> MoveToFreeName(std::string_view, std::string_view) const override {
    return Fail("cannot move: read-only");
  }
  Result<std::string> CopyToFreeName(std::string_view, std::string_view) const override {
    return Fail("cannot copy: read-only");
  }
};

TEST(RecordFile, AFileThatCannotBeKeptAsideIsNeverWrittenOver) {
  NoRoomAside storage;
  ASSERT_TRUE(storage.WriteAtomic("Test.Records", "garbage").ok());
  RecordFile file(storage, Format());
  file.Load();
  auto aside = file.TakeSetAside();
  ASSERT_TRUE(aside);
  EXPECT_TRUE(aside->keptAs.empty());
  EXPECT_NE(aside->reason.find("no copy could be kept"), std::string::npos) << aside->reason;
  EXPECT_FALSE(file.Writable());

  file.Append({"new"});
  EXPECT_FALSE(file.Flush().ok());
  EXPECT_EQ(*storage.Read("Test.Records"), "garbage");
}

// Counts the writes of each kind, and can refuse appends.
class CountingStorage final : public MemoryStorage {
 public:
  Status WriteAtomic(std::string_view name, std::string_view content) const override {
    ++wholes;
    return MemoryStorage::WriteAtomic(name, content);
  }
  Status Append(std::string_view name, std::string_view content) const override {
    ++appends;
    if (tearNextAppend) {
      // Half of the tail reaches the file before the write fails.
      tearNextAppend = false;
      (void)MemoryStorage::Append(name, content.substr(0, content.size() / 2));
      return Fail("cannot write: no space left");
    }
    return MemoryStorage::Append(name, content);
  }
  mutable int wholes = 0;
  mutable int appends = 0;
  mutable bool tearNextAppend = false;
};

RecordFileFormat Appended() {
  RecordFileFormat f = Format();
  f.maxRecords = 4;  // the file may then hold 5 before it is written whole
  f.appended = true;
  return f;
}

TEST(AppendedRecordFile, AddsNewRecordsAtTheEndAndWritesWholeOnlyWhenItMust) {
  CountingStorage storage;
  RecordFile file(storage, Appended());
  file.Load();
  auto add = [&](const std::string& text) {
    file.Append({text});
    ASSERT_TRUE(file.Flush().ok());
    // Whatever way it was written, the file reads back as the list held.
    EXPECT_EQ(Reloaded(storage, Appended()), file.Records()) << "after " << text;
  };
  add("a");  // the first write after reading is whole
  EXPECT_EQ(storage.wholes, 1);
  add("b");
  add("c");
  add("d");
  add("e");  // the list drops "a"; the file may keep it
  EXPECT_EQ(storage.wholes, 1);
  EXPECT_EQ(storage.appends, 4);
  add("f");  // six on disk would be past the quarter more: whole again, with the last four
  EXPECT_EQ(storage.wholes, 2);
  EXPECT_EQ(*storage.Read("Test.Records"), "TestRecords 2\nc\nd\ne\nf\n");

  // A change in place is written whole.
  file.Replace(0, {"C"});
  ASSERT_TRUE(file.Flush().ok());
  EXPECT_EQ(storage.wholes, 3);
  EXPECT_EQ(Reloaded(storage, Appended()), file.Records());
}

TEST(AppendedRecordFile, AnAppendCutShortIsDroppedOnReadingAndMendedByTheNextWrite) {
  CountingStorage storage;
  RecordFile file(storage, Appended());
  file.Load();
  file.Append({"kept"});
  ASSERT_TRUE(file.Flush().ok());
  file.Append({"torn in half"});
  storage.tearNextAppend = true;
  // The failed append is followed by a whole write in the same flush.
  ASSERT_TRUE(file.Flush().ok());
  EXPECT_EQ(Reloaded(storage, Appended()), (std::deque<Record>{{"kept"}, {"torn in half"}}));

  // The program dies in the middle of an append: the half line is dropped, not the file.
  ASSERT_TRUE(storage.Append("Test.Records", "half a li").ok());
  RecordFile after(storage, Appended());
  after.Load();
  EXPECT_FALSE(after.TakeSetAside());
  EXPECT_EQ(after.Records(), (std::deque<Record>{{"kept"}, {"torn in half"}}));
  // The first write after reading is whole, so the half line goes.
  after.Append({"next"});
  ASSERT_TRUE(after.Flush().ok());
  EXPECT_EQ(*storage.Read("Test.Records"), "TestRecords 2\nkept\ntorn in half\nnext\n");

  // A file that is not appended to is damaged by a line cut short.
  ASSERT_TRUE(storage.WriteAtomic("Plain.Records", "TestRecords 2\nwhole\nhalf").ok());
  RecordFileFormat plain = Format();
  plain.fileName = "Plain.Records";
  RecordFile strict(storage, plain);
  strict.Load();
  EXPECT_TRUE(strict.TakeSetAside());
}

TEST(Storage, AppendAddsToAnExistingFileAndRefusesAMissingOne) {
  ScratchDir dir;
  Storage disk(dir.Path());
  MemoryStorage memory;
  for (const Storage* storage :
       {static_cast<const Storage*>(&disk), static_cast<const Storage*>(&memory)}) {
    EXPECT_FALSE(storage->Append("Missing", "x").ok());
    EXPECT_FALSE(storage->Exists("Missing"));
    ASSERT_TRUE(storage->WriteAtomic("Kept", "one\n").ok());
    ASSERT_TRUE(storage->Append("Kept", "two\n").ok());
    EXPECT_EQ(*storage->Read("Kept"), "one\ntwo\n");
  }
  std::filesystem::create_directory(dir.Path() / "Dir");
  EXPECT_FALSE(disk.Append("Dir", "x").ok());
}

}  // namespace
}  // namespace orv
