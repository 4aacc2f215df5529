#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "save/NrbfBytes.h"
#include "save/SaveCodec.h"
#include "save/SaveData.h"
#include "save/nrbf/Nrbf.h"

namespace orv {
namespace {

using nrbf::test::Bytes;
using Kind = SaveMember::Kind;

// Every array of the record at `n` elements, the scalars set from `seed`; string arrays hold
// runs of nulls of many lengths, strings bytes that are no UTF-8.
SaveData Filled(std::size_t n, int seed) {
  SaveData d;
  const auto members = SaveMembers();
  for (std::size_t i = 0; i < members.size(); ++i) {
    const int k = seed + static_cast<int>(i);
    std::visit(
        [&](auto& value) {
          using V = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<V, int>) {
            value = members[i].kind == Kind::Enum ? 1 + k % 3 : k * 9973 - 400000;
          } else if constexpr (std::is_same_v<V, float>) {
            value = static_cast<float>(k) * -0.37f;
          } else if constexpr (std::is_same_v<V, bool>) {
            value = k % 3 == 0;
          } else if constexpr (std::is_same_v<V, std::string>) {
            value = k % 2 ? std::string(
                                "Mor\xff"
                                "gan")
                          : std::string(static_cast<std::size_t>(k % 200), 'x');
          } else if constexpr (std::is_same_v<V, SaveData::Ints>) {
            for (std::size_t e = 0; e < n; ++e) value.push_back(static_cast<int>(e) * k - 7);
          } else if constexpr (std::is_same_v<V, SaveData::Floats>) {
            for (std::size_t e = 0; e < n; ++e) value.push_back(static_cast<float>(e) / 3.0f);
          } else if constexpr (std::is_same_v<V, SaveData::Bools>) {
            for (std::size_t e = 0; e < n; ++e) value.push_back(e % 3 == 1);
          } else if constexpr (std::is_same_v<V, SaveData::Strings>) {
            for (std::size_t e = 0; e < n; ++e) {
              if (e % 7 < 3) {
                value.emplace_back(std::nullopt);
              } else {
                value.emplace_back("Ellery " + std::to_string(e));
              }
            }
            value.insert(value.end(), 300, std::nullopt);
            value.emplace_back("after the long run");
          }
        },
        d.At(i));
  }
  return d;
}

// The defaults but for the first member of each kind, at two elements: a file of every kind
// of record that is short past its class record.
SaveData Lean() {
  SaveData d;
  const SaveData full = Filled(2, 9);
  std::vector<Kind> done;
  const auto members = SaveMembers();
  for (std::size_t i = 0; i < members.size(); ++i) {
    if (std::find(done.begin(), done.end(), members[i].kind) != done.end()) continue;
    done.push_back(members[i].kind);
    d.At(i) = full.At(i);
  }
  std::get<SaveData::Strings>(d.At(*SaveMemberIndex("CharacterNames"))) = {"A", std::nullopt,
                                                                           std::nullopt};
  return d;
}

// The record a decoder gave, as bytes: floats compared bit for bit, NaNs included.
std::vector<std::uint8_t> Canonical(const SaveData& d) { return EncodeSaveDataGeneric(d, "L"); }

struct Shape {
  const char* name;
  std::size_t elements;
  std::string library;
};

const Shape kShapes[] = {
    {"empty arrays", 0, "Orvanta"},
    {"one element", 1, "Orvanta"},
    {"list capacity edge", 4, "Orvanta, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"},
    {"past the edge", 5, "Orvanta"},
    {"long arrays", 700, "Orvanta"},
    {"bad UTF-8 library", 3, "Orv\xc3"},
    {"no library", 2, ""},
};

TEST(SaveCodec, DirectEncoderWritesTheGenericWritersBytes) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    for (const SaveData& d : {SaveData(), Filled(s.elements, 3), Filled(s.elements, 40)}) {
      const auto direct = EncodeSaveData(d, s.library);
      const auto generic = EncodeSaveDataGeneric(d, s.library);
      ASSERT_EQ(direct.size(), generic.size());
      EXPECT_TRUE(direct == generic) << nrbf::test::Hex(direct);
    }
  }
}

TEST(SaveCodec, DirectDecoderReadsOurFilesAsTheGenericReaderDoes) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name);
    const auto bytes = EncodeSaveData(Filled(s.elements, 11), s.library);
    const auto generic = DecodeSaveDataGeneric(bytes);
    ASSERT_TRUE(generic.ok()) << generic.error();
    const auto direct = DecodeSaveDataDirect(bytes);
    if (s.library.empty()) continue;  // system classes are read the generic way
    ASSERT_TRUE(direct.has_value()) << "fell back on the game's own layout";
    EXPECT_EQ(Canonical(*direct), Canonical(*generic));
  }
}

// A stream as another writer may lay it out: a string array before the root, the members in
// another order and only some of them, references to records after the root, a string shared
// by reference, a library record before a value, and an enumeration's metadata reused.
Bytes ForeignLayout() {
  Bytes b;
  b.Header(1).Library(3, "Other, Version=2.0");
  b.B({0x11}).I32(5).I32(3).B({0x06}).I32(8).Str("Ada").B({0x0d, 2});  // strings, before root
  b.B({0x05}).I32(1).Str("SaveData").I32(6);
  for (const char* name :
       {"partnerPrefrence", "playerName", "CharacterNames", "MainSxPrefer", "age", "Health"}) {
    b.Str(name);
  }
  b.B({4, 1, 6, 4, 0, 0});
  b.Str("PartnerPrefrence[]").I32(3).Str("PartnerPrefrence").I32(3).B({8, 8}).I32(3);
  b.B({0x09}).I32(7);  // forward reference
  b.B({0x09}).I32(8);  // shared string
  b.B({0x09}).I32(5);  // backward reference
  b.Library(4, "Late").B({0x05}).I32(-9).Str("PartnerPrefrence").I32(1).Str("value__");
  b.B({0, 8}).I32(4).I32(2);  // enum value 2
  b.I32(44).I32(81);
  b.B({0x07}).I32(7).B({0}).I32(1).I32(2).B({4}).Str("PartnerPrefrence").I32(4);
  b.B({0x01}).I32(-10).I32(-9).I32(3).B({0x01}).I32(-11).I32(-10).I32(1);  // reused metadata
  return b.End();
}

TEST(SaveCodec, DirectDecoderReadsAnotherWritersLayout) {
  const Bytes b = ForeignLayout();
  const auto generic = DecodeSaveDataGeneric(b.span());
  ASSERT_TRUE(generic.ok()) << generic.error();
  const auto direct = DecodeSaveDataDirect(b.span());
  ASSERT_TRUE(direct.has_value());
  EXPECT_EQ(Canonical(*direct), Canonical(*generic));
  EXPECT_EQ(direct->Get<std::string>("playerName"), "Ada");
  EXPECT_EQ(direct->Get<int>("MainSxPrefer"), 2);
  EXPECT_EQ(direct->Get<int>("age"), 44);
  EXPECT_EQ(direct->Get<SaveData::Ints>("partnerPrefrence"), (SaveData::Ints{3, 1}));
  EXPECT_EQ(direct->Get<SaveData::Strings>("CharacterNames"),
            (SaveData::Strings{"Ada", std::nullopt, std::nullopt}));
  EXPECT_EQ(direct->Get<int>("partnerID"), -1);  // absent: its default
}

// A record whose string and arrays of every kind are written as null, which read as empty.
Bytes NullValues() {
  Bytes b;
  b.Header(1).Library(2, "L");
  b.B({0x05}).I32(1).Str("SaveData").I32(7);
  for (const char* name : {"playerName", "ContactID", "MonthlyExpCost", "OutOfContacts",
                           "CharacterNames", "BirthCharThisMonth", "partnerPrefrence"}) {
    b.Str(name);
  }
  b.B({1, 7, 7, 7, 6, 3, 4}).B({8, 11, 1}).Str(nrbf::kInt32ListClass);
  b.Str("PartnerPrefrence[]").I32(2).I32(2);
  for (int i = 0; i < 7; ++i) b.B({0x0a});
  return b.End();
}

// A decode builds its record in the block the thread's last dropped record left, arrays and
// strings included: nothing of that record may show through. Each file is decoded after the
// one before it was decoded and dropped, and must read as the generic reader reads it.
TEST(SaveCodec, ARecordDecodedAfterAnotherHoldsNothingOfIt) {
  const auto longer = EncodeSaveData(Filled(700, 3), "Orvanta");
  const auto refused = std::vector<std::uint8_t>(longer.begin(), longer.begin() + 3000);
  struct Step {
    const char* name;
    std::vector<std::uint8_t> bytes;
  };
  const Step steps[] = {
      {"long arrays", longer},
      {"shorter arrays, other values", EncodeSaveData(Filled(5, 40), "Orvanta")},
      {"longer again", EncodeSaveData(Filled(700, 11), "Orvanta")},
      {"every member at its default", EncodeSaveData(SaveData(), "Orvanta")},
      {"long arrays once more", longer},
      {"another layout, most members absent", ForeignLayout().vec()},
      {"long arrays before null ones", longer},
      {"null string and arrays", NullValues().vec()},
      {"a refused file that is partly read", refused},
      {"one element", EncodeSaveData(Filled(1, 7), "Orvanta")},
      {"a record of every kind, short", EncodeSaveData(Lean(), "Orvanta")},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    // Ours first: the generic reader's record would take the dropped block before it.
    const auto ours = DecodeSaveData(step.bytes);
    const auto generic = DecodeSaveDataGeneric(step.bytes);
    ASSERT_EQ(ours.ok(), generic.ok());
    if (!ours.ok()) {
      EXPECT_EQ(ours.error(), generic.error());
      continue;
    }
    EXPECT_EQ(Canonical(*ours), Canonical(*generic));
    EXPECT_TRUE(*ours == *generic);
  }
}

// What DecodeSaveData answers must be what the generic reader answers, refusals word for word.
void ExpectSameAnswer(std::span<const std::uint8_t> bytes) {
  const auto ours = DecodeSaveData(bytes);
  const auto generic = DecodeSaveDataGeneric(bytes);
  ASSERT_EQ(ours.ok(), generic.ok()) << (ours.ok() ? generic.error() : ours.error());
  if (ours.ok()) {
    EXPECT_EQ(Canonical(*ours), Canonical(*generic));
  } else {
    EXPECT_EQ(ours.error(), generic.error());
  }
  // The direct decoder never accepts what the generic reader refuses.
  if (!generic.ok()) {
    EXPECT_FALSE(DecodeSaveDataDirect(bytes).has_value());
  }
}

TEST(SaveCodec, EveryCutAndEveryChangedByteIsAnsweredAlike) {
  const std::vector<std::vector<std::uint8_t>> files = {EncodeSaveData(Lean(), "Orvanta"),
                                                        ForeignLayout().vec()};
  for (const auto& file : files) {
    // Every byte of the values at the end, every seventeenth of the long class record before them.
    auto tried = [&](std::size_t at) { return at + 700 >= file.size() || at % 17 == 0; };
    for (std::size_t cut = 0; cut < file.size(); ++cut) {
      if (!tried(cut)) continue;
      ExpectSameAnswer(std::span(file).first(cut));
    }
    // One change a byte, the kinds taking turns: a bit low, a bit high, every bit.
    static constexpr std::uint8_t kFlips[] = {0x01, 0x80, 0xff};
    for (std::size_t at = 0; at < file.size(); ++at) {
      if (!tried(at)) continue;
      auto changed = file;
      changed[at] ^= kFlips[at % 3];
      ExpectSameAnswer(changed);
      if (testing::Test::HasFailure()) FAIL() << "byte " << at << " changed";
    }
  }
}

TEST(SaveCodec, ReferencesThatNameTheWrongObjectAreRefused) {
  struct Case {
    const char* name;
    int playerNameRef;
  };
  // playerName refers to: the string array, the root, an id no record defines.
  for (const Case& c : {Case{"an array", 5}, Case{"the root", 1}, Case{"nothing", 99}}) {
    SCOPED_TRACE(c.name);
    Bytes b;
    b.Header(1).Library(3, "L");
    b.B({0x11}).I32(5).I32(1).B({0x0a});
    b.B({0x05}).I32(1).Str("SaveData").I32(1).Str("playerName").B({1}).I32(3);
    b.B({0x09}).I32(c.playerNameRef).End();
    ExpectSameAnswer(b.span());
    EXPECT_FALSE(DecodeSaveData(b.span()).ok());
  }
}

// After the first value of an enumeration array, each names its layout by id, and that id
// must be the layout of an enumeration: an array's values are not all taken on trust.
TEST(SaveCodec, EnumerationValuesNamingAnotherLayoutAreRefused) {
  struct Case {
    const char* name;
    int layout;
    bool ok;
  };
  for (const Case& c :
       {Case{"the first value's", -9, true}, Case{"no id", 0, false}, Case{"the root", 1, false},
        Case{"a string array", 5, false}, Case{"an id no record defines", -40, false}}) {
    SCOPED_TRACE(c.name);
    Bytes b;
    b.Header(1).Library(3, "L");
    b.B({0x11}).I32(5).I32(1).B({0x0a});
    b.B({0x05}).I32(1).Str("SaveData").I32(1).Str("partnerPrefrence");
    b.B({4}).Str("PartnerPrefrence[]").I32(3).I32(3);
    b.B({0x09}).I32(7);
    b.B({0x07}).I32(7).B({0}).I32(1).I32(3).B({4}).Str("PartnerPrefrence").I32(3);
    b.B({0x05}).I32(-9).Str("PartnerPrefrence").I32(1).Str("value__").B({0, 8}).I32(3).I32(2);
    b.B({0x01}).I32(-10).I32(c.layout).I32(1);
    b.B({0x01}).I32(-11).I32(-9).I32(3);
    b.End();
    ExpectSameAnswer(b.span());
    EXPECT_EQ(DecodeSaveData(b.span()).ok(), c.ok);
    EXPECT_EQ(DecodeSaveDataDirect(b.span()).has_value(), c.ok);
  }
}

}  // namespace
}  // namespace orv
