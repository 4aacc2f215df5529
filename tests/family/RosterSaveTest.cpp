/*
 * Checks that the roster survives saving, is emptied by a new life, and takes up its birthday
 * check after a load. Fill writes one known roster of three slots into a game, which is then
 * encoded, decoded and restored into a second game, or reset in place. Restoring brings back data
 * only, so the live birthday subscription is started by a separate call afterwards. A field added
 * to the save needs a value in Fill and a comparison in the first test, and a reset check in the
 * second where a new life clears it.
 */
#include <gtest/gtest.h>

#include "save/SaveChecks.h"
#include "save/SaveData.h"
#include "support/TestGame.h"

namespace orv {
namespace {

// A roster with a value other than the new life's in every saved field.
void Fill(CharacterHolder& c) {
  c.MainCharcter = 7;
  c.MainSxPrefer = 2;
  c.ChildCount = 1;
  // Three slots, so the arrays below hold three entries each, apart from the four flag arrays and
  // the birthday list near the end.
  c.ContactID = {0, 1, 2};
  c.AvatarList = {3, 14, 8};
  // The last name has a letter outside ASCII, so its byte length differs from its letter count in
  // UTF-8.
  c.CharacterNames = {"Emma", "Tom", "Zoë"};
  c.partnerPrefrence = {PartnerPrefrence::Bisexual, PartnerPrefrence::Heterosexual,
                        PartnerPrefrence::Homosexual};
  c.BirthMonths = {2, 9, 11};
  c.BirthDates = {14, 3, 27};
  c.PregnentCountDown = {5, 0, 0};
  c.Age = {31, 4, 66};
  c.Strength = {77, 35, 12};
  c.CharacterHour = {4, 2, 0};
  // Agrees with the hours above: 4 + 2 + 0. The expenses agree in the same way with
  // MonthlyExpCost, 0 + 400 + 0.
  c.totalCharacterHour = 6;
  c.TotalCharacterExpenses = 400.0f;
  c.Occupation = {22, 1, 36};
  // Slot 0 is the LifePartner below, so link, marriage flag and relation tell the same story.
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
  // These four have one, five, no and two entries on purpose, so that a load has to lengthen some
  // and cut another to the three slots.
  c.PurposedForRelationship = {true};
  c.PurposedForMarriage = {false, true, true, false, true};
  c.CheapGifted = {};
  c.ExpensiveGifted = {true, true};
  // Slot numbers, not months, and not in rising order, so a load that sorted them would be
  // noticed.
  c.BirthCharThisMonth = {2, 0};
}

// Expects locals named b, the restored roster, and a, the source. The field name is added to the
// failure text, since the values alone would not tell which field differs.
#define EXPECT_SAME_FIELD(f) EXPECT_EQ(b.f, a.f) << #f

TEST(RosterSave, EverySavedFieldComesBackAsItWasWritten) {
  testing::TestGame from;
  CharacterHolder& a = from.m().characters;
  Fill(a);
  const std::vector<std::uint8_t> bytes = EncodeSaveData(SaveData::FromGame(from.m()), "Orvanta");
  // Read as a game reads its file, with every check of the record.
  auto decoded = ReadSaveForGame({bytes.data(), bytes.size()}, from.m().data.catalogue);
  // Stops here with the reader's own message, because value() is used right after.
  ASSERT_TRUE(decoded.ok()) << decoded.error();
  // A second game with its own roster, so what is compared can only have come through the bytes.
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
  // The first three of the five entries are kept and the last two dropped. Missing entries in the
  // other arrays are filled with false.
  EXPECT_EQ(b.PurposedForMarriage, (std::vector<bool>{false, true, true}));
  EXPECT_EQ(b.CheapGifted, (std::vector<bool>{false, false, false}));
  EXPECT_EQ(b.ExpensiveGifted, (std::vector<bool>{true, true, false}));
  // In memory they stay as they were.
  EXPECT_EQ(a.PurposedForMarriage.size(), 5u);
  EXPECT_SAME_FIELD(BirthCharThisMonth);
}

TEST(RosterSave, ANewLifeEmptiesTheRosterAndForgetsThisMonthsBirthdays) {
  testing::TestGame t;
  Managers& m = t.m();
  Fill(m.characters);
  m.timeCode.itsFriendsBirthdate = true;
  m.characters.ResumeBirthdayCheck();
  // Asserted beforehand, so that the check after the reset shows a subscription really being
  // removed.
  ASSERT_TRUE(m.characters.BirthdayCheckSubscribed());
  // The 4 and 3 come back below as MainCharcter and MainSxPrefer. Fill had set 7 and 2, so old
  // values cannot pass.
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
  // No partner is -1, since 0 is a valid slot and was the partner before.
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

// The save is made on the 26th of month 11, one day before slot 2's birthday, so a single day
// after the load shows whether the check is running.
TEST(RosterSave, ContinuingInAMonthWithBirthdaysCountsThem) {
  testing::TestGame t;
  Managers& m = t.m();
  Fill(m.characters);
  m.timeCode.date = 26;
  m.timeCode.month = 11;
  m.timeCode.itsFriendsBirthdate = true;  // as saved; the subscription itself is not
  const std::vector<std::uint8_t> bytes = EncodeSaveData(SaveData::FromGame(m), "Orvanta");
  testing::TestGame later;
  auto decoded = DecodeSaveData({bytes.data(), bytes.size()});
  ASSERT_TRUE(decoded.ok());
  RestoreSaveData(decoded.value(), later.m());
  // Called after the restore, so the date and the birthday list it starts from are those of the
  // save.
  later.m().timeCode.ResumeAt();
  EXPECT_TRUE(later.m().characters.BirthdayCheckSubscribed());
  later.Days(1);  // the 27th: slot 2's birthday (listed this month)
  EXPECT_EQ(later.m().characters.Age[2], 67);
  // Slot 0 is on the list too, but its day is the 14th, so being listed is not enough to age.
  EXPECT_EQ(later.m().characters.Age[0], 31);
}

}  // namespace
}  // namespace orv
