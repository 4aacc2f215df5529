/*
 * Tests the roster without the rest of the game, through a fixture that binds it to recorded
 * messages, scripted chance and plain variables for the calendar and the happiness share. A person
 * is one index across many parallel arrays, and the tests often write those arrays directly before
 * calling a method. The monthly methods change strength, relations and counters. UpdateAge gathers
 * the month's birthdays and subscribes to the new-day event, and each raised day then ages those
 * whose date has come.
 */
#include <gtest/gtest.h>

#include <set>

#include "family/ChildRules.h"
#include "family/NameList.h"
#include "family/RosterFixture.h"

namespace orv {
namespace {

using testing::Roster;
using R = RelationType;

TEST(Roster, AddingGrowsEveryArrayInStepAndKeepsEarlierSlots) {
  Roster t;
  const int a = t.Add(R::Friend, 40, 0, "Emma", 25);
  // Written between two adds, so that growing the arrays must keep a value already in an earlier
  // slot.
  t.r.CharacterHour[0] = 6;
  const int b = t.Add(R::InRelationShip, 55, 1, "Liam", 31);
  const int c = t.AddChild(0);
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 2);
  const CharacterHolder& r = t.r;
  // A new array with one entry per person belongs in this list too, or nothing here would notice
  // that adding forgets it.
  for (std::size_t n :
       {r.ContactID.size(), r.AvatarList.size(), r.CharacterNames.size(), r.partnerPrefrence.size(),
        r.BirthMonths.size(), r.BirthDates.size(), r.PregnentCountDown.size(), r.Age.size(),
        r.Strength.size(), r.CharacterHour.size(), r.Occupation.size(), r.MonthlyExpCost.size(),
        r.relationType.size(), r.MonthInRelation.size(), r.NatureDescription.size(),
        r.OutOfContacts.size(), r.MakeLovePerMonth.size()}) {
    EXPECT_EQ(n, 3u);
  }
  EXPECT_EQ(r.ContactID, (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(r.CharacterNames, (std::vector<std::string>{"Emma", "Liam", "Tom"}));
  EXPECT_EQ(r.relationType, (std::vector<R>{R::Friend, R::InRelationShip, R::Chiild}));
  EXPECT_EQ(r.Strength, (std::vector<int>{40, 55, 35}));
  EXPECT_EQ(r.Age, (std::vector<int>{25, 31, 0}));
  EXPECT_EQ(r.CharacterHour, (std::vector<int>{6, 0, 0}));
  // The 6 was written into the array without any recount in the test, so adding a person must
  // bring the total up to date.
  EXPECT_EQ(r.totalCharacterHour, 6);
  // The flag arrays no rule uses are left as they were.
  EXPECT_TRUE(r.PurposedForRelationship.empty());
  EXPECT_TRUE(r.ExpensiveGifted.empty());
}

TEST(Roster, BirthdaysOfAdultsAvoidDecemberAndLateDaysChildrenTakeToday) {
  Roster t;
  std::set<int> months, days;
  // Birthdays are drawn at random, so many adds are needed for both ends of each range to turn up.
  for (int i = 0; i < 400; ++i) {
    const int s = t.Add(R::Friend, 50);
    months.insert(t.r.BirthMonths[static_cast<std::size_t>(s)]);
    days.insert(t.r.BirthDates[static_cast<std::size_t>(s)]);
  }
  // A set is sorted, so its first and last elements are the smallest and largest value drawn:
  // months 1 to 11, days 1 to 27.
  EXPECT_EQ(*months.begin(), 1);
  EXPECT_EQ(*months.rbegin(), 11);
  EXPECT_EQ(*days.begin(), 1);
  EXPECT_EQ(*days.rbegin(), 27);
  // Children take the calendar's day as it stands, so it is fixed before the child is added.
  t.month = 3;
  t.date = 5;
  const int child = t.AddChild(0);
  EXPECT_EQ(BirthdayText(t.r, child), "5-March");
}

// The stored value stops at 0 or 100, but the message names the amount asked for. A gift of 80 at
// 90 ends at 100 and still says +80.
TEST(Roster, StrengthChangesClampAndTheirMessagesNameTheValueAsked) {
  struct Case {
    const char* what;
    int start;
    int delta;  // > 0 increment, < 0 decrement
    int after;
    const char* message;
  };
  const Case cases[] = {
      {"a gift of 80 at 90", 90, 80, 100, "Emma Relation : +80"},
      {"already above 100", 130, 5, 100, "Emma Relation : +5"},
      {"plain rise", 20, 10, 30, "Emma Relation : +10"},
      {"a loss below 0 stops at 0", 3, -10, 0, "Emma Relation : -10"},
      {"plain loss", 50, -20, 30, "Emma Relation : -20"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Roster t;
    const int s = t.Add(R::Friend, c.start);
    if (c.delta > 0) {
      t.r.IncrementRelationshipStrength(s, c.delta);
    } else {
      // The method takes a positive amount to subtract, so the sign of the table's delta is turned
      // round.
      t.r.DecreaseRelationshipStrength(s, -c.delta);
    }
    EXPECT_EQ(t.r.GetStrength(s), c.after);
    EXPECT_EQ(t.messages.minis, (std::vector<std::string>{c.message}));
    // A friend counts for 10% of strength, so 30 gives 3 and 100 gives 10. The share is already
    // updated when the call returns.
    EXPECT_EQ(t.happiness, c.after * 10 / 100);
  }
}

TEST(Roster, SlotsOutsideTheRosterChangeNothingButTheShareIsRecomputed) {
  Roster t;
  t.Add(R::Friend, 50);
  // With one person in slot 0, these are below the range, just past its end, and far past it.
  for (int id : {-1, 1, 99}) {
    // Reset each time, so the 5 found below, 50 * 10 / 100, must have been written anew by these
    // calls.
    t.happiness = -1;
    EXPECT_EQ(t.r.GetStrength(id), 0);
    t.r.IncrementRelationshipStrength(id, 5);
    t.r.DecreaseRelationshipStrength(id, 5);
    t.r.SetStrengthValue(id, 5);
    EXPECT_EQ(t.happiness, 5) << id;
  }
  EXPECT_TRUE(t.messages.minis.empty());
  // Values outside 0..100 are ignored, silently.
  for (int v : {-1, 101}) t.r.SetStrengthValue(0, v);
  EXPECT_EQ(t.r.GetStrength(0), 50);
  // The upper limit itself is accepted; only 101 and above are refused.
  t.r.SetStrengthValue(0, 100);
  EXPECT_EQ(t.r.GetStrength(0), 100);
  EXPECT_TRUE(t.messages.minis.empty());
}

// The weights are 10% for a friend, 15% for a partner and 20% for a spouse or child, and nothing
// for the other relations here. Each slot is rounded down before adding: 9 + 14 + 19 + 7 = 49.
// Adding first and dividing once would give 51.
TEST(Roster, HappinessShareWeighsRelationsAndLeavesOutThoseOutOfContact) {
  Roster t;
  EXPECT_EQ(t.r.ContributionCalc(), 0);  // an empty roster
  EXPECT_EQ(t.r.TotalcharacterHourCalc(), 0);
  t.Add(R::Friend, 99);          // 9 (integer division per slot)
  t.Add(R::InRelationShip, 99);  // 14
  t.Add(R::LifePartner, 99);     // 19
  t.AddChild(2);                 // 35 * 20 / 100 = 7
  t.Add(R::Ex, 99);              // 0
  t.Add(R::ExLifePartner, 99);   // 0
  t.Add(R::InOpenRelationShip, 99);
  // At strength 100 this friend would add 10, so forgetting the contact flag would show clearly in
  // the sum.
  const int gone = t.Add(R::Friend, 100);
  t.r.OutOfContacts[static_cast<std::size_t>(gone)] = true;
  t.r.CharacterHour[static_cast<std::size_t>(gone)] = 4;  // still counted in the week
  EXPECT_EQ(t.r.ContributionCalc(), 9 + 14 + 19 + 7);
  // The result is also written through the link to the player's share, not just returned.
  EXPECT_EQ(t.happiness, 49);
  EXPECT_EQ(t.r.TotalcharacterHourCalc(), 4);
}

TEST(Roster, MonthlyDecayAndDepartures) {
  struct Case {
    const char* what;
    R type;
    int strength;
    int months;
    R typeAfter;
    int strengthAfter;
    bool outAfter;
    std::vector<std::string> infos;
    std::vector<std::string> minis;
  };
  // Above 10 a month costs a friend 2, a partner 4, an ex 5 and a child 1. A spouse or partner at
  // 5 or less turns into an ex and gets 10 added. The spouse at 0 therefore lands on 10, where the
  // rule for an ex applies within the same call, so both infos come from one month. The spouse at
  // 4 lands on 14 and escapes it.
  const Case cases[] = {
      {"a friend at 11 drops to 9 and stays", R::Friend, 11, 1, R::Friend, 9, false, {}, {}},
      {"a friend at 9 loses nothing more", R::Friend, 9, 3, R::Friend, 9, false, {}, {}},
      {"a partner above 10", R::InRelationShip, 50, 1, R::InRelationShip, 46, false, {}, {}},
      {"an ex above 10", R::Ex, 30, 1, R::Ex, 25, false, {}, {}},
      {"a child above 10", R::Chiild, 30, 1, R::Chiild, 29, false, {}, {}},
      {"a spouse at 4 leaves, stays in contact at 14",
       R::LifePartner,
       4,
       1,
       R::Ex,
       14,
       false,
       {"Your spouse don't want to stay with you"},
       {"Emma Relation : +10"}},
      {"a spouse at 0 leaves and is gone",
       R::LifePartner,
       0,
       1,
       R::Ex,
       10,
       true,
       {"Your spouse don't want to stay with you", "Your Ex don't want see you again"},
       {"Emma Relation : +10"}},
      {"a partner at 5 leaves",
       R::InRelationShip,
       5,
       1,
       R::Ex,
       15,
       false,
       {"You partner left you"},
       {"Emma Relation : +10"}},
      {"an ex at 10 is gone",
       R::Ex,
       10,
       1,
       R::Ex,
       10,
       true,
       {"Your Ex don't want see you again"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Roster t;
    const int s = t.Add(c.type, c.strength);
    t.r.CharacterHour[0] = 5;
    t.r.TotalcharacterHourCalc();
    // The link is set in every row, even for a friend or child, but its clearing is only checked
    // where the relation changed.
    t.r.partnerID = 0;
    t.r.PlayerIsMarried = c.type == R::LifePartner;
    for (int i = 0; i < c.months; ++i) t.r.AutoDecreaseStrength();
    EXPECT_EQ(t.r.relationType[0], c.typeAfter);
    EXPECT_EQ(t.r.GetStrength(s), c.strengthAfter);
    EXPECT_EQ(t.r.InContact(s), !c.outAfter);
    EXPECT_EQ(t.messages.infos, c.infos);
    EXPECT_EQ(t.messages.minis, c.minis);
    const bool left = c.type != c.typeAfter;
    if (left) {
      EXPECT_EQ(t.r.partnerID, -1);
      EXPECT_FALSE(t.r.PlayerIsMarried);
      // The 5 hours booked above must be freed when somebody leaves, or they would go on filling
      // the week.
      EXPECT_EQ(t.r.totalCharacterHour, 0);
    }
    // A panel is activated only when somebody goes out of contact. A partner who becomes an ex but
    // stays in contact opens none.
    EXPECT_EQ(t.panels, c.outAfter ? std::vector<int>{2} : std::vector<int>{});
  }
}

// The roster is empty, so the scripted draw goes to the adoption count alone. The values 1 and 5
// are both taken over unchanged.
TEST(Roster, MonthlyDecayRedrawsTheAdoptionProfilesOnOffer) {
  Roster t;
  t.random.Push(1);
  t.r.AutoDecreaseStrength();
  EXPECT_EQ(t.r.MaxAdoptBabyCountPerMonth, 1);
  t.random.Push(5);
  t.r.AutoDecreaseStrength();
  EXPECT_EQ(t.r.MaxAdoptBabyCountPerMonth, 5);
  // The scripted random source records errors, and none may be left after the two draws.
  EXPECT_TRUE(t.random.TakeErrors().empty());
}

// The message names the gain really made, 32 for 48 to 80. No message comes when there are no
// hours, nor for the spouse who starts at 80 and stops at 100.
TEST(Roster, RelationTimerGainsFromWeeklyHours) {
  struct Case {
    const char* what;
    R type;
    int strength;
    int hours;
    int after;
    bool message;
  };
  const Case cases[] = {
      {"a spouse at 48 with 10 hours gains 32 with a message", R::LifePartner, 48, 10, 80, true},
      {"a spouse at 80 gains silently and stops at 100", R::LifePartner, 80, 10, 100, false},
      {"a friend", R::Friend, 20, 3, 25, true},
      {"a partner", R::InRelationShip, 20, 3, 28, true},
      {"an ex", R::Ex, 20, 3, 25, true},
      {"a child", R::Chiild, 20, 3, 37, true},
      {"an ex-spouse gains only 2", R::ExLifePartner, 20, 3, 22, true},
      {"no hours, no gain", R::Friend, 20, 0, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Roster t;
    const int s = t.Add(c.type, c.strength);
    t.r.CharacterHour[0] = c.hours;
    // Set to values other than those after the reset, so the 0 and the 10 checked below show that
    // the month really resets them.
    t.r.MakeLovePerMonth[0] = 3;
    t.r.MaxFriendSearchPerMonth = 2;
    t.r.RelationTimer();
    EXPECT_EQ(t.r.GetStrength(s), c.after);
    EXPECT_EQ(t.messages.minis.size(), c.message ? 1u : 0u);
    if (c.message) {
      EXPECT_EQ(t.messages.minis[0], "Emma Relation : +" + std::to_string(c.after - c.strength));
    }
    // The month counts even in the row with no hours, where strength stays as it was.
    EXPECT_EQ(t.r.MonthInRelation[0], 1);
    EXPECT_EQ(t.r.MakeLovePerMonth[0], 0);
    EXPECT_EQ(t.r.MaxFriendSearchPerMonth, 10);
  }
}

TEST(Roster, BirthdaysAgeEachOnTheirOwnDayAndTheCheckComesAndGoesWithTheMonth) {
  Roster t;
  EXPECT_FALSE(t.r.BirthdayCheckSubscribed());
  t.r.UpdateAge();  // an empty roster: no check
  EXPECT_FALSE(t.r.BirthdayCheckSubscribed());
  const int a = t.Add(R::Friend, 50, 0, "Emma", 30);
  const int b = t.Add(R::Friend, 50, 0, "Mia", 40);
  const int c = t.Add(R::Friend, 50, 0, "Sara", 50);
  // Adding draws random birthdays, so they are replaced here: two in month 4 on different days,
  // one in month 6.
  t.r.BirthMonths = {4, 4, 6};
  t.r.BirthDates = {1, 20, 1};
  t.month = 4;
  t.r.UpdateAge();
  // The list holds slots, not birthdays. Sara's month is 6, so slot 2 is absent.
  EXPECT_EQ(t.r.BirthCharThisMonth, (std::vector<int>{0, 1}));
  EXPECT_TRUE(t.birthdayFlag);
  EXPECT_EQ(t.newDay.HandlerCount(), 1u);
  // Walks the whole month, so it also shows that each ages once: Emma stays 31 after the 1st and
  // Mia 41 after the 20th.
  for (int day = 1; day <= 30; ++day) {
    t.date = day;
    t.newDay.Raise();
    EXPECT_EQ(t.r.Age[0], day >= 1 ? 31 : 30);
    EXPECT_EQ(t.r.Age[1], day >= 20 ? 41 : 40);
  }
  EXPECT_EQ(t.r.Age[static_cast<std::size_t>(c)], 50);
  t.month = 5;  // nobody's month
  t.r.UpdateAge();
  EXPECT_FALSE(t.birthdayFlag);
  EXPECT_EQ(t.newDay.HandlerCount(), 0u);
  // The 20th is Mia's day, so a handler left over with the old list would take her to 42.
  t.date = 20;
  t.newDay.Raise();
  EXPECT_EQ(t.r.Age[static_cast<std::size_t>(b)], 41);
  EXPECT_EQ(t.r.Age[static_cast<std::size_t>(a)], 31);
}

TEST(Roster, ALoadInAMonthWithBirthdaysChecksTheDaysAgain) {
  Roster t;
  t.Add(R::Friend, 50, 0, "Emma", 30);
  t.r.BirthDates = {12};
  // As restored: the list and the calendar's flag from the save, no subscription.
  t.r.BirthCharThisMonth = {0};
  t.birthdayFlag = true;
  t.r.ResumeBirthdayCheck();
  t.r.ResumeBirthdayCheck();  // once only, however often
  EXPECT_EQ(t.newDay.HandlerCount(), 1u);
  t.date = 12;
  t.newDay.Raise();
  // With two subscriptions the same day would be counted twice and give 32.
  EXPECT_EQ(t.r.Age[0], 31);
  // A month without birthdays loads without a check.
  t.r.BirthCharThisMonth.clear();
  t.r.ResumeBirthdayCheck();
  // With an empty list, resuming does the opposite: it removes the handler left from before and
  // lowers the calendar's flag.
  EXPECT_EQ(t.newDay.HandlerCount(), 0u);
  EXPECT_FALSE(t.birthdayFlag);
}

TEST(Roster, ABirthdayListFromAnotherRosterAgesNobodyOutsideIt) {
  Roster t;
  t.Add(R::Friend, 50);
  // Only slot 0 exists. The entries 5 and -2 must be skipped before they are used as an index.
  t.r.BirthCharThisMonth = {0, 5, -2};
  t.r.BirthDates = {9};
  t.date = 9;
  // Called directly, without the event, so this tests the check itself and not the subscription.
  t.r.CheckBirthListThisMonth();
  EXPECT_EQ(t.r.Age, (std::vector<int>{31}));
}

TEST(Roster, PartnerLinkSetsTheRelationAndClearingLeavesIt) {
  Roster t;
  const int s = t.Add(R::Friend, 70);
  // The first argument sets or clears the link, and the third chooses between LifePartner and
  // InRelationShip.
  t.r.GetinRelationship(true, s, false);
  EXPECT_EQ(t.r.relationType[0], R::InRelationShip);
  EXPECT_EQ(t.r.partnerID, s);
  EXPECT_FALSE(t.r.PlayerIsMarried);
  t.r.GetinRelationship(true, s, true);
  EXPECT_EQ(t.r.relationType[0], R::LifePartner);
  EXPECT_TRUE(t.r.PlayerIsMarried);
  // Clearing resets partnerID and the marriage flag but not the relation, so code that ends a
  // marriage must set the new relation itself.
  t.r.GetinRelationship(false, s, true);
  EXPECT_EQ(t.r.partnerID, -1);
  EXPECT_FALSE(t.r.PlayerIsMarried);
  EXPECT_EQ(t.r.relationType[0], R::LifePartner);
}

// The last number of the sprite name rises with age. For women it steps at 38 and 80; for men the
// rows show steps at 60 and 80. At 80 a woman is therefore at 2 and a man at 3.
TEST(Roster, PortraitsByAgeAndGender) {
  struct Case {
    int age;
    int avatar;
    const char* sprite;
  };
  const Case cases[] = {{37, 0, "avatar/0/0"}, {38, 0, "avatar/0/1"}, {59, 1, "avatar/1/1"},
                        {60, 1, "avatar/1/2"}, {79, 1, "avatar/1/2"}, {80, 1, "avatar/1/3"},
                        {80, 0, "avatar/0/2"}, {95, 0, "avatar/0/2"}};
  for (const Case& c : cases) {
    Roster t;
    const int s = t.Add(R::Friend, 50, c.avatar, "X", c.age);
    EXPECT_EQ(t.r.GetCurrentAvatar(s), c.sprite) << c.age;
  }
  // A slot that does not exist gives an empty name rather than reading past the arrays.
  Roster t;
  EXPECT_EQ(t.r.GetCurrentAvatar(0), "");
}

TEST(Roster, MonthNamesAndTheTextsOfTheEnumerations) {
  EXPECT_EQ(birthMonthShow(1), "January");
  EXPECT_EQ(birthMonthShow(3), "March");
  EXPECT_EQ(birthMonthShow(12), "December");
  // A month outside 1 to 12 falls back to January.
  for (int bad : {0, 13, -4}) EXPECT_EQ(birthMonthShow(bad), "January");
  // The texts follow the spelling of the enumerators, odd or not. EXPECT_STREQ compares the
  // characters, where EXPECT_EQ on C strings would compare pointers.
  EXPECT_STREQ(RelationTypeName(R::Chiild), "Chiild");
  EXPECT_STREQ(RelationTypeName(R::InRelationShip), "InRelationShip");
  EXPECT_STREQ(PartnerPrefrenceName(PartnerPrefrence::Bisexual), "Bisexual");
  EXPECT_STREQ(CharacterNatureName(CharacterNature::Angry), "Angry");
  // Relations are passed to the roster as plain integers, so the numbers of the enumerators matter
  // and are pinned here.
  EXPECT_EQ(static_cast<int>(R::ExLifePartner), 6);
  EXPECT_EQ(static_cast<int>(RelationSense::Child), 5);
}

TEST(Roster, NamePoolsHoldThirtySixNamesInTheirOrder) {
  // The first, the last and one name from the middle pin the order, so inserting or moving names
  // shows up.
  EXPECT_EQ(NameList::maleName.front(), "Benjamin");
  EXPECT_EQ(NameList::maleName[20], "Daniel");
  EXPECT_EQ(NameList::maleName.back(), "Stefan");
  EXPECT_EQ(NameList::FemaleName.front(), "Amilia");
  EXPECT_EQ(NameList::FemaleName[20], "Myra");
  EXPECT_EQ(NameList::FemaleName.back(), "Laura");
  // A set drops repeats, so 36 left means 36 different names.
  EXPECT_EQ(std::set<std::string_view>(NameList::maleName.begin(), NameList::maleName.end()).size(),
            36u);
}

TEST(Roster, AListRefreshGivesAStaleOutOfContactArrayAFreshOne) {
  Roster t;
  t.Add(R::Friend, 50);
  t.Add(R::Friend, 50);
  // One entry for two people. The refresh does not extend it but starts again with false for both,
  // so the old true is lost too.
  t.r.OutOfContacts = {true};  // an older save's
  t.r.UpdateContactList();
  EXPECT_EQ(t.r.OutOfContacts, (std::vector<bool>{false, false}));
  // Adding to a roster with such an array lands the new slot at its own index.
  t.r.OutOfContacts = {true};
  // Appending to the one-entry array would put the new person's flag at index 1. It must be at 2,
  // like that person's place in the other arrays.
  const int s = t.Add(R::Friend, 50);
  EXPECT_EQ(s, 2);
  EXPECT_EQ(t.r.OutOfContacts.size(), 3u);
  EXPECT_TRUE(t.r.InContact(s));
}

}  // namespace
}  // namespace orv
