/*
 * Puts the save record through construction, copying, encoding, decoding, checking and restoring,
 * and compares whole records with operator== at most steps. Rich builds a densely filled record
 * without a game, while SaveData::FromGame takes one from a TestGame's managers. The full path
 * runs from managers to record to bytes, back to a record, and through RestoreSaveData into a
 * second game. Refusals come in two layers: DecodeSaveData rejects bytes it cannot read as this
 * record, and CheckSaveAgainstCatalogue rejects a well-formed record that does not fit the game's
 * data.
 */
#include <gtest/gtest.h>

#include <functional>

#include "save/SaveData.h"
#include "save/nrbf/Nrbf.h"
#include "support/TestGame.h"

namespace orv {
namespace {

using testing::TestGame;

// A record in which every member holds something other than its default.
SaveData Rich() {
  SaveData d;
  // n is raised before use, so member i is filled from n = i + 2. Neighbouring numeric members
  // therefore get different values, and two swapped members of one type do not compare equal by
  // accident.
  int n = 1;
  const auto members = SaveMembers();
  for (std::size_t i = 0; i < members.size(); ++i) {
    const SaveMember& s = members[i];
    ++n;
    // The visitor binds to the alternative the member already holds and assigns through it, so
    // filling a member cannot change its type.
    std::visit(
        [&](auto& value) {
          using V = std::decay_t<decltype(value)>;
          if constexpr (std::is_same_v<V, int>) {
            // An enumeration is held as a plain int, so only the member's kind tells the two
            // apart. The formula stays within 1 to 3: n = 2 gives 3, n = 3 gives 1, n = 4 gives 2.
            // Plain ints start at 2 * 7 - 300 = -286 and never reach 0, as 300 is no multiple of
            // 7.
            value = s.kind == SaveMember::Kind::Enum ? 1 + n % 3 : n * 7 - 300;
          } else if constexpr (std::is_same_v<V, float>) {
            value = static_cast<float>(n) * 1.25f - 0.1f;
          } else if constexpr (std::is_same_v<V, bool>) {
            value = n % 2 == 0;
          } else if constexpr (std::is_same_v<V, std::string>) {
            // The text has a character of more than one byte in UTF-8 and embedded quotes, so a
            // length counted in characters or an escaping step would break the round trip.
            value = "Zoë \"Z\" Marlow";
          } else if constexpr (std::is_same_v<V, SaveData::Ints>) {
            // Enumeration arrays and integer arrays share one C++ type too; the first keep to 1 to
            // 3, the second also take negative and very large values.
            if (s.kind == SaveMember::Kind::EnumArray) {
              value = {1, 2, 3, 2, 1};
            } else {
              value = {n, -n, 0, 1 << 30, n * 3};
            }
          } else if constexpr (std::is_same_v<V, SaveData::Floats>) {
            value = {0.5f, -1e9f, static_cast<float>(n)};
          } else if constexpr (std::is_same_v<V, SaveData::Bools>) {
            value = {true, false, n % 2 == 1};
          } else if constexpr (std::is_same_v<V, SaveData::Strings>) {
            // Covers a run of three nulls, a lone null at the end, a repeated string, and an empty
            // string that must not come back as null.
            value = {"Ada", std::nullopt, std::nullopt, std::nullopt, "", "Ada", std::nullopt};
          }
        },
        d.At(i));
  }
  return d;
}

// Other code reaches members by index through At(i), so a member inserted, removed or moved shifts
// the meaning of later indices. The checks at both ends and in between catch such a shift.
TEST(SaveRecord, HasItsMembersInDeclaredOrder) {
  auto members = SaveMembers();
  ASSERT_EQ(members.size(), 133u);
  EXPECT_STREQ(members[0].name, "NumberofLifes");
  EXPECT_STREQ(members[4].name, "playerName");
  EXPECT_STREQ(members[60].name, "BirthCharThisMonth");
  EXPECT_STREQ(members[109].name, "ProfitPerCustomer");
  EXPECT_STREQ(members[132].name, "JailedTime");
}

TEST(SaveRecord, EveryMemberSurvivesARoundTrip) {
  const SaveData d = Rich();
  auto back = DecodeSaveData(EncodeSaveData(d, "Orvanta"));
  ASSERT_TRUE(back.ok()) << back.error();
  EXPECT_TRUE(back.value() == d);

  // Rich leaves no array empty, so zero-length values need this second pass.
  SaveData empty;  // empty arrays, an empty list, an empty name
  auto back2 = DecodeSaveData(EncodeSaveData(empty, "Orvanta"));
  ASSERT_TRUE(back2.ok());
  EXPECT_TRUE(back2.value() == empty);
}

// A record keeps its values in one block behind a pointer: every way of making one from
// another gives an equal record that owns its own values.
TEST(SaveRecord, CopiesAndMovesGiveAnEqualRecordOfItsOwn) {
  const SaveData rich = Rich();
  struct Case {
    const char* how;
    std::function<SaveData()> make;
  };
  // The lambdas only read rich, which is const and outlives them; each call to make builds a new
  // record.
  const Case cases[] = {
      {"copied", [&] { return SaveData(rich); }},
      {"copy-assigned",
       [&] {
         SaveData d;
         d = rich;
         return d;
       }},
      {"assigned to itself",
       [&] {
         // The alias puts the same record on both sides, so an assignment that cleared its target
         // before reading the source would lose the values.
         SaveData d(rich);
         const SaveData& same = d;
         d = same;
         return d;
       }},
      {"moved",
       [&] {
         SaveData c(rich);
         return SaveData(std::move(c));
       }},
      {"move-assigned",
       [&] {
         SaveData c(rich);
         SaveData d;
         d = std::move(c);
         return d;
       }},
      {"assigned after a move",
       [&] {
         // A record that was moved from must still accept an assignment and become whole again.
         SaveData c(rich);
         SaveData d(std::move(c));
         c = d;
         return c;
       }},
      {"decoded",
       [&] { return std::move(DecodeSaveData(EncodeSaveData(rich, "Orvanta")).value()); }},
  };
  for (const Case& c : cases) {
    SaveData d = c.make();
    EXPECT_TRUE(d == rich) << c.how;
    // The three edits reach a scalar, an array's length and a string inside an array, so values
    // shared at any of these depths would show up in rich. Calling front() is valid because Rich
    // gives seven names.
    d.Get<int>("age") += 1;
    d.Get<SaveData::Ints>("ContactID").push_back(9);
    d.Get<SaveData::Strings>("CharacterNames").front() = "Someone else";
    EXPECT_FALSE(d == rich) << c.how;
    EXPECT_TRUE(rich == Rich()) << c.how << ": the source changed with the new record";
  }
}

// A dropped record's block is kept for the next record made on the thread, with what its
// values hold: a record made after one was dropped holds nothing of it, however it is made.
TEST(SaveRecord, ARecordMadeAfterOneWasDroppedHoldsNothingOfIt) {
  TestGame game;
  SaveData other;
  // These arrays are shorter than those of the dropped record: one ContactID against five, two
  // names against seven. A reused array that was overwritten but not cut to length would keep a
  // tail and compare unequal.
  other.Get<int>("age") = 61;
  other.Get<SaveData::Ints>("ContactID") = {4};
  other.Get<SaveData::Strings>("CharacterNames") = {std::nullopt, "Bo"};
  // Checks each member against DefaultOf, because two default-made records could agree with each
  // other while both held the same leftovers.
  const auto defaults = [] {
    SaveData d;
    for (std::size_t i = 0; i < kSaveMemberCount; ++i) EXPECT_EQ(d.At(i), SaveData::DefaultOf(i));
    return d;
  };
  struct Case {
    const char* how;
    std::function<SaveData()> make;
    std::function<SaveData()> want;
  };
  const Case cases[] = {
      {"made with the defaults", [] { return SaveData(); }, defaults},
      {"copied", [&] { return SaveData(other); }, [&] { return other; }},
      {"copy-assigned",
       [&] {
         SaveData d;
         d = other;
         return d;
       },
       [&] { return other; }},
      {"decoded", [&] { return std::move(DecodeSaveData(EncodeSaveData(other, "O")).value()); },
       [&] { return other; }},
      // The build writes into the arrays and strings it finds; the members no field holds
      // must still read as their defaults.
      {"built from a game", [&] { return SaveData::FromGame(game.m()); },
       [&] { return SaveData::FromGame(game.m()); }},
  };
  // The inner braces end the filled record's life before make runs, so its block is waiting to be
  // reused. Moving that declaration out of the braces would leave the test with nothing to catch.
  for (const Case& c : cases) {
    { SaveData dropped = Rich(); }
    const SaveData d = c.make();
    // d is still alive while want() runs, so the expected record cannot be built in the block
    // under test.
    EXPECT_TRUE(d == c.want()) << c.how;
  }
}

// Reads the bytes with the generic reader instead of DecodeSaveData, so the stored shapes are seen
// directly and not through the decoder's own conversions.
TEST(SaveRecord, TheFileHoldsTheFormatsOwnShapes) {
  TestGame t;
  const auto bytes = EncodeSaveData(SaveData::FromGame(t.m()), "Orvanta");
  auto read = nrbf::Read(bytes);
  ASSERT_TRUE(std::holds_alternative<nrbf::ObjectRef>(read));
  const nrbf::Object& root = *std::get<nrbf::ObjectRef>(read);
  EXPECT_EQ(root.className, "SaveData");
  ASSERT_EQ(root.members.size(), 133u);
  using K = nrbf::Object::Kind;
  // A fresh life: empty contact arrays, not nulls; ProfitPerCustomer null; no home.
  EXPECT_EQ(root.Find("ContactID")->value->kind, K::PrimitiveArray);
  EXPECT_TRUE(root.Find("ContactID")->value->primitives.empty());
  EXPECT_EQ(root.Find("CharacterNames")->value->kind, K::StringArray);
  EXPECT_EQ(root.Find("ProfitPerCustomer")->value->kind, K::Null);
  EXPECT_EQ(root.Find("myPropertyID")->value->primitive.i, -100);
  // An enumeration is written as an object of its own class, and the list below as a list class,
  // not as a bare integer or array.
  EXPECT_EQ(root.Find("MainSxPrefer")->value->className, "PartnerPrefrence");
  EXPECT_EQ(root.Find("BirthCharThisMonth")->value->className, nrbf::kInt32ListClass);
}

TEST(SaveRecord, ForeignAndBrokenRecordsAreRefusedWithAReason) {
  nrbf::Object other;
  other.kind = nrbf::Object::Kind::Class;
  other.className = "Settings";
  other.libraryName = "Orvanta";
  auto r = DecodeSaveData(nrbf::Write(other));
  ASSERT_TRUE(!r.ok());
  EXPECT_NE(r.error().find("SaveData"), std::string::npos);

  // The copy keeps the kind and library and corrects the class name, so the string stored under
  // the integer member age is what gets refused. The error must name that member.
  nrbf::Object wrong = other;
  wrong.className = "SaveData";
  wrong.members.push_back({"age", nrbf::StringMember(), nrbf::MakeString("eighteen")});
  r = DecodeSaveData(nrbf::Write(wrong));
  ASSERT_TRUE(!r.ok());
  EXPECT_NE(r.error().find("age"), std::string::npos);

  // Three bytes are fewer than the format's stream header needs.
  const std::uint8_t junk[] = {1, 2, 3};
  EXPECT_FALSE(DecodeSaveData(junk).ok());
}

TEST(SaveRecord, MissingMembersKeepTheirDefaults) {
  nrbf::Object partial;
  partial.kind = nrbf::Object::Kind::Class;
  partial.className = "SaveData";
  // A different library name is accepted: the record is recognised by its class name.
  partial.libraryName = "Another, Version=2.0.0.0";
  partial.members.push_back(
      {"age", nrbf::PrimitiveMember(nrbf::PrimitiveType::Int32), nrbf::MakeInt32(44)});
  // A member the record does not know is skipped and does not cause a refusal.
  partial.members.push_back(
      {"Unknown", nrbf::PrimitiveMember(nrbf::PrimitiveType::Int32), nrbf::MakeInt32(1)});
  auto r = DecodeSaveData(nrbf::Write(partial));
  ASSERT_TRUE(r.ok());
  EXPECT_EQ(r.value().Get<int>("age"), 44);
  EXPECT_EQ(r.value().Get<int>("myPropertyID"), -100);
}

TEST(SaveRecord, RecordsThatDoNotFitTheCataloguesAreRefused) {
  TestGame t;
  const SaveData good = SaveData::FromGame(t.m());
  const Catalogue& c = t.m().data.catalogue;
  // The unspoiled record must pass first; otherwise the cases below could be refused for a reason
  // they share.
  EXPECT_EQ(CheckSaveAgainstCatalogue(good, c).error(), "");
  struct Case {
    const char* what;
    void (*spoil)(SaveData&);
  } cases[] = {
      {"job id", [](SaveData& d) { d.Get<SaveData::Ints>("ActiveJobIds") = {9999}; }},
      {"negative job id", [](SaveData& d) { d.Get<SaveData::Ints>("ActiveJobIds") = {-1}; }},
      {"course id", [](SaveData& d) { d.Get<SaveData::Ints>("ActiveCourseIds") = {500}; }},
      {"experience of a job beyond the catalogue",
       [](SaveData& d) { d.Get<SaveData::Ints>("Experiance").push_back(3); }},
      {"graduation length",
       [](SaveData& d) { d.Get<SaveData::Bools>("itsGraduated").push_back(true); }},
      {"contact arrays", [](SaveData& d) { d.Get<SaveData::Ints>("ContactID") = {0}; }},
      {"contact job",
       [](SaveData& d) {
         // Gives every per-contact array exactly one entry, so the lengths agree and the check
         // gets as far as the occupation 4000, which no job has. A new per-contact array must be
         // filled here as well, or this case would be refused for its lengths instead.
         d.Get<SaveData::Ints>("ContactID") = {0};
         d.Get<SaveData::Ints>("AvtarIDOfCharacters") = {0};
         d.Get<SaveData::Strings>("CharacterNames") = {"A"};
         d.Get<SaveData::Ints>("partnerPrefrence") = {1};
         d.Get<SaveData::Ints>("BirthMonths") = d.Get<SaveData::Ints>("BirthDates") =
             d.Get<SaveData::Ints>("PregnentCountDown") = d.Get<SaveData::Ints>("Age") =
                 d.Get<SaveData::Ints>("Strength") = {0};
         d.Get<SaveData::Ints>("CharacterHour") = d.Get<SaveData::Ints>("MonthInRelation") =
             d.Get<SaveData::Ints>("MakeLovePerMonth") = {0};
         d.Get<SaveData::Ints>("OccupationID") = {4000};
         d.Get<SaveData::Floats>("MonthlyExpCost") = {0};
         d.Get<SaveData::Ints>("relationType") = d.Get<SaveData::Ints>("NatureDescription") = {1};
         d.Get<SaveData::Bools>("OutOfContacts") =
             d.Get<SaveData::Bools>("PurposedForRelationship") =
                 d.Get<SaveData::Bools>("PurposedForMarriage") = {false};
         d.Get<SaveData::Bools>("CheapGifted") =
             d.Get<SaveData::Bools>("ExpensiveGifted") = {false};
       }},
      {"partner", [](SaveData& d) { d.Get<int>("partnerID") = 3; }},
  };
  for (const Case& k : cases) {
    // Each case spoils a fresh copy, so one fault cannot hide behind an earlier one.
    SaveData d = good;
    k.spoil(d);
    EXPECT_NE(CheckSaveAgainstCatalogue(d, c).error(), "") << k.what;
  }
}

// Start cash is raised to at least 20000, so 19999.5 becomes 20000 and 45000 stays. Minutes
// outside 60 to 1499 go back to 60 and are not clamped to the nearer end: 1500 gives 60, not 1499.
// Property ids from 0 up count as a home, negative ones do not.
TEST(SaveRecord, RestoringAppliesTheLoadRules) {
  struct Case {
    float startCash;
    int maxMinutes;
    int property;
    float wantCash;
    int wantMinutes;
    bool wantHome;
  } cases[] = {
      {5000.0f, 1500, -100, 20000.0f, 60, false},
      {20000.0f, 30, -3, 20000.0f, 60, false},
      {45000.0f, 1499, 2, 45000.0f, 1499, true},
      {19999.5f, 60, 0, 20000.0f, 60, true},
  };
  for (const Case& c : cases) {
    TestGame t;
    SaveData d = SaveData::FromGame(t.m());
    d.Get<float>("StartCash") = c.startCash;
    d.Get<int>("MaxRealMinutes") = c.maxMinutes;
    d.Get<int>("myPropertyID") = c.property;
    RestoreSaveData(d, t.m());
    EXPECT_EQ(t.m().player.StartCash, c.wantCash);
    EXPECT_EQ(t.m().idle.MaxRealMinutes, c.wantMinutes);
    EXPECT_EQ(t.m().property.HasHome(), c.wantHome);
  }
}

TEST(SaveRecord, ALifeRoundTripsThroughTheManagers) {
  TestGame a;
  auto& m = a.m();
  m.player.PlayerName = "Ada";
  m.player.Health = 61;
  m.finance.BankBalance = 1234.5f;
  // The jobs are deliberately out of numeric order, so sorting them on the way would be noticed at
  // the end.
  m.jobs.ActiveJobs = {3, 0};
  m.jobs.Experiance[3] = 14;
  m.education.ActiveCourse = {31};
  m.education.TimeLeft[31] = 2;
  m.education.itsGraduated[5] = true;
  m.timeCode.date = 17;
  m.timeCode.month = 9;
  // The contact arrays run in parallel, one entry each for the same contact, and partnerID 0
  // refers to that contact.
  m.characters.ContactID = {0};
  m.characters.AvatarList = {2};
  m.characters.CharacterNames = {"Bo"};
  m.characters.partnerPrefrence = {PartnerPrefrence::Bisexual};
  m.characters.BirthMonths = {4};
  m.characters.BirthDates = {9};
  m.characters.PregnentCountDown = {0};
  m.characters.Age = {30};
  m.characters.Strength = {77};
  m.characters.CharacterHour = {2};
  m.characters.Occupation = {7};
  m.characters.MonthlyExpCost = {0.0f};
  m.characters.relationType = {RelationType::LifePartner};
  m.characters.MonthInRelation = {12};
  m.characters.NatureDescription = {CharacterNature::Angry};
  m.characters.OutOfContacts = {false};
  m.characters.MakeLovePerMonth = {1};
  m.characters.PurposedForRelationship = {true};
  m.characters.PurposedForMarriage = {true};
  m.characters.CheapGifted = {false};
  m.characters.ExpensiveGifted = {true};
  m.characters.BirthCharThisMonth = {0};
  m.characters.partnerID = 0;
  const SaveData saved = SaveData::FromGame(m);
  auto back = DecodeSaveData(EncodeSaveData(saved, "Orvanta"));
  ASSERT_TRUE(back.ok());

  // Restoring into a second, fresh game means the values can only have come from the record, not
  // from state left in the first.
  TestGame b;
  RestoreSaveData(back.value(), b.m());
  EXPECT_TRUE(SaveData::FromGame(b.m()) == saved);
  // These look at the managers themselves, since comparing two records made by FromGame cannot
  // show a value that FromGame itself misreads in both games.
  EXPECT_EQ(b.m().characters.relationType[0], RelationType::LifePartner);
  EXPECT_EQ(b.m().jobs.ActiveJobs, (std::vector<int>{3, 0}));
}

}  // namespace
}  // namespace orv
