/*
 * Round-trips and stresses the character roster through the save code, using headless games that
 * stand in for a running life and its next launch. A helper loads a three-person roster with
 * recognisable values. The tests then encode it, restore it into a second game and compare, or
 * start a new life over it and look for leftovers. The table-driven test instead calls roster
 * operations by name on one game, saving and loading after each call. The last test restores a
 * save taken the day before a birthday and lets the calendar run on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "save/SaveChecks.h"
#include "save/SaveData.h"
#include "save/SaveManager.h"
#include "support/TestGame.h"

namespace orv {
namespace {

// A roster with a value other than the new life's in every saved field.
void Fill(CharacterHolder& c) {
  c.MainCharcter = 7;
  c.MainSxPrefer = 2;
  c.ChildCount = 1;
  // The lists are parallel and indexed by slot, so each per-person list needs three entries here:
  // slot 0 is Emma, the partner, slot 1 is Tom, the child, and slot 2 is Zoë, an ex who is out of
  // contact. Her name also carries a non-ASCII letter through the encoding.
  c.ContactID = {0, 1, 2};
  c.AvatarList = {3, 14, 8};
  c.CharacterNames = {"Emma", "Tom", "Zoë"};
  c.partnerPrefrence = {PartnerPrefrence::Bisexual, PartnerPrefrence::Heterosexual,
                        PartnerPrefrence::Homosexual};
  c.BirthMonths = {2, 9, 11};
  c.BirthDates = {14, 3, 27};
  c.PregnentCountDown = {5, 0, 0};
  c.Age = {31, 4, 66};
  c.Strength = {77, 35, 12};
  c.CharacterHour = {4, 2, 0};
  // Kept in step with the per-slot values: the hours 4 + 2 + 0 give 6, and the monthly costs 0 +
  // 400 + 0 give the 400 on the next line. Change a slot's value and its total together.
  c.totalCharacterHour = 6;
  c.TotalCharacterExpenses = 400.0f;
  c.Occupation = {22, 1, 36};
  // A slot index, not a contact's avatar; it points at the slot whose relation is LifePartner,
  // which agrees with PlayerIsMarried below.
  c.partnerID = 0;
  c.PartnerFoundedCheatedOnYou = true;
  c.PlayerIsMarried = true;
  c.PlayerIsPregnent = 3;
  c.TryingForChild = true;
  c.MonthlyExpCost = {0.0f, 400.0f, 0.0f};
  c.relationType = {RelationType::LifePartner, RelationType::Chiild, RelationType::Ex};
  c.MonthInRelation = {20, 4, 9};
  c.NatureDescription = {CharacterNature::Sad, CharacterNature::Happy, CharacterNature::Angry};
  c.OutOfContacts = {false, false, true};
  c.MaxAdoptBabyCountPerMonth = 3;
  c.MakeLovePerMonth = {2, 0, 0};
  c.MaxFriendSearchPerMonth = 6;
  // These four flag lists deliberately differ from the roster's length of three: they hold 1, 5, 0
  // and 2 entries, so both padding and cutting are exercised when the save is read back.
  c.PurposedForRelationship = {true};
  c.PurposedForMarriage = {false, true, true, false, true};
  c.CheapGifted = {};
  c.ExpensiveGifted = {true, true};
  // Holds slots, in an order that is not ascending, so a reader that sorted the list would be
  // noticed.
  c.BirthCharThisMonth = {2, 0};
}

// Needs the written roster as `a` and the restored one as `b` in the calling scope. The field's
// name is printed on failure, as the values alone would not tell which of the many comparisons
// failed.
#define EXPECT_SAME_FIELD(f) EXPECT_EQ(b.f, a.f) << #f

TEST(RosterSave, EverySavedFieldComesBackAsItWasWritten) {
  testing::TestGame from;
  CharacterHolder& a = from.m().characters;
  Fill(a);
  const std::vector<std::uint8_t> bytes = EncodeSaveData(SaveData::FromGame(from.m()), "Orvanta");
  // Read as a game reads its file, with every check of the record.
  auto decoded = ReadSaveForGame({bytes.data(), bytes.size()}, from.m().data.catalogue);
  // Asserted rather than expected, because the value is taken out of the result just below.
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  // A separate game, so a field the save leaves out shows its new-life value instead of the one
  // Fill wrote.
  testing::TestGame to;
  RestoreSaveData(decoded.value(), to.m());
  const CharacterHolder& b = to.m().characters;
  EXPECT_SAME_FIELD(MainCharcter);
  EXPECT_SAME_FIELD(MainSxPrefer);
  EXPECT_SAME_FIELD(ChildCount);
  EXPECT_SAME_FIELD(ContactID);
  EXPECT_SAME_FIELD(AvatarList);
  EXPECT_SAME_FIELD(CharacterNames);
  EXPECT_SAME_FIELD(partnerPrefrence);
  EXPECT_SAME_FIELD(BirthMonths);
  EXPECT_SAME_FIELD(BirthDates);
  EXPECT_SAME_FIELD(PregnentCountDown);
  EXPECT_SAME_FIELD(Age);
  EXPECT_SAME_FIELD(Strength);
  EXPECT_SAME_FIELD(CharacterHour);
  EXPECT_SAME_FIELD(totalCharacterHour);
  EXPECT_SAME_FIELD(TotalCharacterExpenses);
  EXPECT_SAME_FIELD(Occupation);
  EXPECT_SAME_FIELD(partnerID);
  EXPECT_SAME_FIELD(PartnerFoundedCheatedOnYou);
  EXPECT_SAME_FIELD(PlayerIsMarried);
  EXPECT_SAME_FIELD(PlayerIsPregnent);
  EXPECT_SAME_FIELD(TryingForChild);
  EXPECT_SAME_FIELD(MonthlyExpCost);
  EXPECT_SAME_FIELD(relationType);
  EXPECT_SAME_FIELD(MonthInRelation);
  EXPECT_SAME_FIELD(NatureDescription);
  EXPECT_SAME_FIELD(OutOfContacts);
  EXPECT_SAME_FIELD(MaxAdoptBabyCountPerMonth);
  EXPECT_SAME_FIELD(MakeLovePerMonth);
  EXPECT_SAME_FIELD(MaxFriendSearchPerMonth);
  // The flags no rule uses come back at the roster's length, what they held kept.
  EXPECT_EQ(b.PurposedForRelationship, (std::vector<bool>{true, false, false}));
  // Five entries go in and the first three come out: false, true, true. The empty list below is
  // padded to three times false.
  EXPECT_EQ(b.PurposedForMarriage, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(b.CheapGifted, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(b.ExpensiveGifted, (std::vector<bool>{true, true, false}));
  // In memory they stay as they were.
  EXPECT_EQ(a.PurposedForMarriage.size(), 5u);
  EXPECT_SAME_FIELD(BirthCharThisMonth);
}

// Whatever a script asks of the roster, the life stays one the next launch reads: each call
// either changes the roster as the game itself would, or is refused with the reason, and the
// save written after it loads. Every roster operation a script can call is in the table.
TEST(RosterSave, EveryScriptedRosterOperationLeavesASaveTheNextLaunchReads) {
  // One game serves the whole table, so the rows depend on their order: the first adds slot 0, a
  // later one adds the child as slot 1, and the strength rows work on what earlier rows left, 50 +
  // 30 = 80. Inserting or moving a row can change what those after it should expect.
  testing::TestGame t;
  Managers& m = t.m();
  const auto V = [](auto v) { return Value::Of(v); };
  const auto contact = [&](int avatar, int sx, int age, int strength, int job, int type,
                           int nature) {
    return std::vector<Value>{V(avatar),   V("Ann"), V(sx),   V(age),
                              V(strength), V(job),   V(type), V(nature)};
  };
  const auto child = [&](int avatar, int sx, int age, int strength, int nature) {
    return std::vector<Value>{V(avatar), V("Kit"), V(sx), V(age), V(strength), V(nature)};
  };
  // The sizes double as the first index past the end, so passing `jobs` or `avatars` itself tests
  // the upper bound exactly.
  const int jobs = static_cast<int>(m.data.catalogue.jobs.size());
  const int avatars = static_cast<int>(m.data.AllCharacterAvatars.size());
  const CharacterHolder& c = m.characters;
  // Not being refused does not mean that something changed: a strength of 500 is accepted as a
  // call, yet the slot still holds 70. Where a refused row has a check, it confirms that the state
  // survived, as with partner slot 2 in a roster of two, which leaves partnerID at 0.
  const struct {
    const char* op;
    std::vector<Value> args;
    bool refused;
    std::function<bool()> after;  // what the roster holds then; empty: nothing to look at
  } cases[] = {
      {"AddNewCharacter", contact(3, 2, 30, 50, 5, 1, 1), false,
       [&] { return c.Count() == 1 && c.Occupation[0] == 5; }},
      {"AddNewCharacter", contact(0, 1, 30, 50, -1, 1, 1), true, nullptr},
      {"AddNewCharacter", contact(0, 1, 30, 50, jobs, 1, 1), true, nullptr},
      {"AddNewCharacter", contact(avatars, 1, 30, 50, 5, 1, 1), true, nullptr},
      {"AddNewCharacter", contact(-1, 1, 30, 50, 5, 1, 1), true, nullptr},
      {"AddNewCharacter", contact(0, 4, 30, 50, 5, 1, 1), true, nullptr},
      {"AddNewCharacter", contact(0, 1, 201, 50, 5, 1, 1), true, nullptr},
      {"AddNewCharacter", contact(0, 1, 30, 101, 5, 1, 1), true, nullptr},
      {"AddNewCharacter", contact(0, 1, 30, 50, 5, 8, 1), true, nullptr},
      {"AddNewCharacter", contact(0, 1, 30, 50, 5, 1, 0), true, nullptr},
      {"AddNewChild", child(1, 1, 0, 35, 1), false,
       [&] {
         return c.Count() == 2 && c.relationType[1] == RelationType::Chiild &&
                c.Occupation[1] == CharacterHolder::kChildOccupation;
       }},
      {"AddNewChild", child(avatars, 1, 0, 35, 1), true, nullptr},
      {"AddNewChild", child(1, 0, 0, 35, 1), true, nullptr},
      {"AddNewChild", child(1, 1, 0, 35, 4), true, nullptr},
      {"GetinRelationship",
       {V(true), V(0), V(true)},
       false,
       [&] { return c.partnerID == 0 && c.PlayerIsMarried; }},
      {"GetinRelationship", {V(true), V(2), V(false)}, true, [&] { return c.partnerID == 0; }},
      {"GetinRelationship", {V(true), V(-1), V(false)}, true, [&] { return c.partnerID == 0; }},
      {"GetinRelationship", {V(false), V(99), V(false)}, false, [&] { return c.partnerID == -1; }},
      {"IncrementRelationshipStrength", {V(0), V(30)}, false, [&] { return c.Strength[0] == 80; }},
      {"IncrementRelationshipStrength", {V(0), V(2147483647)}, true, nullptr},
      {"IncrementRelationshipStrength", {V(0), V(-5)}, true, nullptr},
      {"IncrementRelationshipStrength", {V(7), V(5)}, false, nullptr},
      {"DecreaseRelationshipStrength", {V(0), V(-2147483647 - 1)}, true, nullptr},
      {"DecreaseRelationshipStrength",
       {V(0), V(1000000)},
       false,
       [&] { return c.Strength[0] == 0; }},
      {"DecreaseRelationshipStrength", {V(-3), V(5)}, false, nullptr},
      {"SetStrengthValue", {V(0), V(70)}, false, [&] { return c.Strength[0] == 70; }},
      {"SetStrengthValue", {V(0), V(500)}, false, [&] { return c.Strength[0] == 70; }},
      {"SetStrengthValue", {V(9), V(5)}, false, nullptr},
      {"ContributionCalc", {}, false, nullptr},
      {"TotalcharacterHourCalc", {}, false, nullptr},
      {"UpdateContactList", {}, false, nullptr},
      {"AutoDecreaseStrength", {}, false, nullptr},
      {"RelationTimer", {}, false, nullptr},
      {"UpdateAge", {}, false, nullptr},
      {"CheckBirthListThisMonth", {}, false, nullptr},
      {"RecheckChildCare", {}, false, nullptr},
      {"CheckRoomForChildrens", {}, false, nullptr},
      {"TryingForChildPerMonth", {}, false, nullptr},
      {"PregnancyCountDown", {}, false, nullptr},
      {"ChildCode",
       {},
       false,
       [&] { return c.Occupation.back() == CharacterHolder::kChildOccupation; }},
  };
  // Only the roster's reading of a strength changes nothing.
  for (const std::string& name : t.game->Reg().OperationNames()) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    // The loop makes a newly registered roster operation fail here until it gets a row.
    if (name.rfind("CharacterHolder.", 0) != 0 || name == "CharacterHolder.GetStrength") continue;
    EXPECT_TRUE(
        std::any_of(std::begin(cases), std::end(cases),
                    [&](const auto& k) { return "CharacterHolder." + std::string(k.op) == name; }))
        << name << " is not in the table";
  }
  for (const auto& k : cases) {
    SCOPED_TRACE(std::string(k.op) + " " + Value::Array(k.args).ToString());
    const auto called = t.game->Reg().Call(std::string("CharacterHolder.") + k.op, k.args);
    EXPECT_EQ(called.ok(), !k.refused) << called.error();
    // A frame runs before the check and the save, so both see the roster after the game has had a
    // turn with it.
    t.Frames(1);
    if (k.after) {
      EXPECT_TRUE(k.after());
    }
    // Done after refused calls too, since a refusal must also leave a loadable life.
    m.saves.SaveGame();
    // Stops the test on a failed save; otherwise the load below could succeed on the file an
    // earlier row wrote.
    ASSERT_EQ(m.saves.lastError, "");
    SaveData back;
    const auto loaded = SaveSystem::LoadGame(m.storage, m.data.catalogue, back);
    ASSERT_EQ(loaded.result, SaveSystem::LoadResult::Loaded) << loaded.error;
  }
}

TEST(RosterSave, ANewLifeEmptiesTheRosterAndForgetsThisMonthsBirthdays) {
  testing::TestGame t;
  Managers& m = t.m();
  Fill(m.characters);
  m.timeCode.itsFriendsBirthdate = true;
  m.characters.ResumeBirthdayCheck();
  // Establishes that there is a subscription to lose. Without this, the later check that it is
  // gone could pass even if the new life never dropped it.
  ASSERT_TRUE(m.characters.BirthdayCheckSubscribed());
  // The 4 and 3 come back as MainCharcter and MainSxPrefer at the end; Fill set 7 and 2, so old
  // values cannot pass for new ones.
  m.newLife.OnStartFreshGame("Ada", 4, 3);
  const CharacterHolder& c = m.characters;
  EXPECT_EQ(c.Count(), 0);
  EXPECT_TRUE(c.CharacterNames.empty());
  EXPECT_TRUE(c.relationType.empty());
  EXPECT_TRUE(c.OutOfContacts.empty());
  EXPECT_TRUE(c.BirthCharThisMonth.empty());
  EXPECT_FALSE(c.BirthdayCheckSubscribed());
  EXPECT_FALSE(m.timeCode.itsFriendsBirthdate);
  EXPECT_EQ(c.totalCharacterHour, 0);
  // No partner is -1, because 0 is a valid slot and is what Fill had stored.
  EXPECT_EQ(c.partnerID, -1);
  EXPECT_FALSE(c.PlayerIsMarried);
  EXPECT_EQ(c.MaxAdoptBabyCountPerMonth, 5);
  EXPECT_EQ(c.TotalCharacterExpenses, 0.0f);
  EXPECT_EQ(c.PlayerIsPregnent, 0);
  EXPECT_FALSE(c.TryingForChild);
  EXPECT_FALSE(c.PartnerFoundedCheatedOnYou);
  EXPECT_EQ(c.ChildCount, 0);
  EXPECT_EQ(c.MainCharcter, 4);
  EXPECT_EQ(c.MainSxPrefer, 3);
}

TEST(RosterSave, ContinuingInAMonthWithBirthdaysCountsThem) {
  testing::TestGame t;
  Managers& m = t.m();
  Fill(m.characters);
  // The day before slot 2's birthday, 27 in month 11, so a single day's advance reaches it. Set
  // before encoding, so that the save carries the date.
  m.timeCode.date = 26;
  m.timeCode.month = 11;
  m.timeCode.itsFriendsBirthdate = true;  // as saved; the subscription itself is not
  const std::vector<std::uint8_t> bytes = EncodeSaveData(SaveData::FromGame(m), "Orvanta");
  testing::TestGame later;
  auto decoded = DecodeSaveData({bytes.data(), bytes.size()});
  ASSERT_TRUE(decoded.ok());
  RestoreSaveData(decoded.value(), later.m());
  // Comes after the restore, since the resumed calendar has to work from the saved date and flag,
  // and before any day passes, or the birthday would go by uncounted.
  later.m().timeCode.ResumeAt();
  EXPECT_TRUE(later.m().characters.BirthdayCheckSubscribed());
  later.Days(1);  // the 27th: slot 2's birthday (listed this month)
  // Fill gave this slot 66, so one birthday makes it 67; a check subscribed twice could show up as
  // a higher age.
  EXPECT_EQ(later.m().characters.Age[2], 67);
  // Slot 0 is in this month's list as well, but its stored birthday is 14 in month 2. Being listed
  // is not enough to age someone; the day has to match.
  EXPECT_EQ(later.m().characters.Age[0], 31);
}

}  // namespace
}  // namespace orv
