/*
 * Checks what a person's profile offers and how the player's requests are answered. SenseOf sorts
 * a contact into a class, ButtonsOf turns that class into buttons, and the later tests run the
 * actions behind them: asking out, proposing, intimacy, insults, parting and costly gifts. A
 * request weighs strength, months known and existing ties, sometimes followed by a draw, and a
 * refusal costs strength by the current level. Many rows sit just on or just past a limit, and
 * message order is compared exactly, so reordering two messages fails a test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ProfileTestGame.h"
#include "family/ProfileRules.h"
#include "player/Player.h"

namespace orv::testing {
namespace {

using PP = PartnerPrefrence;
using RT = RelationType;

TEST(RelationSenseTest, ClassesByRelationGenderAndOrientation) {
  // The same codes serve the player and the contact. A friendship can turn romantic only if each
  // one's orientation allows the other's sex, so one mismatch is enough for NonRomantic.
  const int het = 1, homo = 2, bi = 3;
  struct Case {
    RT relation;
    bool playMale;
    int playerPref;
    bool comMale;
    int comPref;
    std::optional<RelationSense> expected;
  } cases[] = {
      // A heterosexual man and women friends of each orientation.
      {RT::Friend, true, het, false, het, RelationSense::RomanticPosible},
      {RT::Friend, true, het, false, bi, RelationSense::RomanticPosible},
      {RT::Friend, true, het, false, homo, RelationSense::NonRomantic},
      // Same sex: both must be homosexual or bisexual.
      {RT::Friend, true, homo, true, homo, RelationSense::RomanticPosible},
      {RT::Friend, false, bi, false, homo, RelationSense::RomanticPosible},
      {RT::Friend, true, homo, true, het, RelationSense::NonRomantic},
      {RT::Friend, true, het, true, bi, RelationSense::NonRomantic},
      // Opposite sexes with a homosexual player.
      {RT::Friend, false, homo, true, het, RelationSense::NonRomantic},
      {RT::Friend, false, bi, true, bi, RelationSense::RomanticPosible},
      // The other relations ignore orientation.
      {RT::InRelationShip, true, het, true, het, RelationSense::InRelationship},
      {RT::Ex, true, het, false, het, RelationSense::XRelation},
      {RT::ExLifePartner, true, het, false, het, RelationSense::XRelation},
      {RT::LifePartner, true, het, false, het, RelationSense::Spouse},
      {RT::Chiild, true, het, true, homo, RelationSense::Child},
      {RT::InOpenRelationShip, true, het, false, het, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SenseOf(c.relation, c.playMale, c.playerPref, c.comMale, c.comPref), c.expected)
        << static_cast<int>(c.relation) << " " << c.playMale << c.playerPref << " " << c.comMale
        << c.comPref;
  }
}

// A former partner has no SpendTime button, and UnfriendBtn appears only for friends and former
// partners. TryForChildBtn needs a spouse of the opposite sex. Abandon is offered for a child up
// to age 3 and gone at 4.
TEST(RelationSenseTest, ButtonsOfEachClass) {
  using S = std::set<std::string>;
  struct Case {
    RelationSense sense;
    bool opposite;
    int age;
    S expected;
  } cases[] = {
      {RelationSense::NonRomantic,
       true,
       30,
       {"SpendTime", "GiftBtn", "ExpensiveGiftBtn", "Insult", "UnfriendBtn"}},
      {RelationSense::RomanticPosible,
       true,
       30,
       {"SpendTime", "GiftBtn", "ExpensiveGiftBtn", "Insult", "UnfriendBtn", "GetInRelationShipBtn",
        "ProposeForMarriageBtn"}},
      {RelationSense::InRelationship,
       true,
       30,
       {"SpendTime", "GiftBtn", "ExpensiveGiftBtn", "Insult", "MakeBabyBtn", "BreakUpBtn",
        "ProposeForMarriageBtn"}},
      {RelationSense::XRelation,
       true,
       30,
       {"GiftBtn", "ExpensiveGiftBtn", "Insult", "UnfriendBtn", "GetBackInRelation"}},
      {RelationSense::Spouse,
       true,
       30,
       {"SpendTime", "GiftBtn", "ExpensiveGiftBtn", "Insult", "DivorceBtn", "MakeBabyBtn",
        "TryForChildBtn"}},
      {RelationSense::Spouse,
       false,
       30,
       {"SpendTime", "GiftBtn", "ExpensiveGiftBtn", "Insult", "DivorceBtn", "MakeBabyBtn"}},
      {RelationSense::Child,
       true,
       3,
       {"SpendTime", "GiftBtn", "ExpensiveGiftBtn", "Insult", "Abandon"}},
      {RelationSense::Child, true, 4, {"SpendTime", "GiftBtn", "ExpensiveGiftBtn", "Insult"}},
  };
  const auto& all = AllProfileButtons();
  for (const Case& c : cases) {
    const auto shown = ButtonsOf(c.sense, c.opposite, c.age);
    // Comparing as sets ignores the order in which the buttons are returned. Each name must also
    // occur in the full list, which catches a spelling that differs between the two.
    EXPECT_EQ(S(shown.begin(), shown.end()), c.expected) << static_cast<int>(c.sense) << c.age;
    for (const std::string& b : shown)
      EXPECT_NE(std::find(all.begin(), all.end(), b), all.end()) << b;
  }
}

TEST(ProfileTextsTest, RelationAgeAndLosses) {
  // Months are split by 12 and a part that is zero is left out, so 24 gives "2 Years" and 35 gives
  // "2 Years & 11 Months". The plural starts at 2, which is why 0 reads "0 Month".
  const std::pair<int, const char*> ages[] = {{0, "0 Month"},
                                              {1, "1 Month"},
                                              {5, "5 Months"},
                                              {11, "11 Months"},
                                              {12, "1 Year"},
                                              {13, "1 Year & 1 Month"},
                                              {14, "1 Year & 2 Months"},
                                              {24, "2 Years"},
                                              {25, "2 Years & 1 Month"},
                                              {35, "2 Years & 11 Months"}};
  for (const auto& [months, text] : ages) EXPECT_EQ(RelationAgeText(months), text) << months;

  // The loss depends on the strength before the refusal, and each band includes its lower limit:
  // 80 loses 20 while 79 loses 15. The expected strengths in the tests below follow from this
  // table.
  const std::pair<int, int> losses[] = {{100, 20}, {80, 20}, {79, 15}, {60, 15}, {59, 10},
                                        {40, 10},  {39, 5},  {20, 5},  {19, 2},  {0, 2}};
  for (const auto& [strength, loss] : losses) EXPECT_EQ(RefusalLoss(strength), loss) << strength;

  EXPECT_EQ(RelationText(RT::Ex), "Ex");
  EXPECT_EQ(RelationText(RT::ExLifePartner), "Ex");
  EXPECT_EQ(RelationText(RT::LifePartner), "LifePartner");
  EXPECT_EQ(RelationText(RT::Chiild), "Chiild");
}

// One request to Mia and its expected outcome. The draw is left empty in rows that should be
// settled without chance.
struct AskCase {
  const char* what;
  int strength;
  int months;
  int looks;
  float balance;
  RT other;  // another slot's relation (Friend: nobody taken)
  bool married;
  std::optional<int> draw;  // the acceptance draw, 1..99
  std::vector<std::string> said;
  int strengthAfter;
  RT relationAfter;
};

TEST(AskOutTest, AnswersInOrderOfTheirReasons) {
  // A yes needs strength above 60, more than 12 months, no other partner, and either looks above
  // 33 or a balance of at least 1,000,000 with a draw of 80 or less. Each refused row misses just
  // one of these. The loss is taken from the strength at that moment: 61 loses 15 and becomes 46,
  // 90 loses 20 and becomes 70.
  const AskCase cases[] = {
      {"qualified",
       61,
       13,
       34,
       0.0f,
       RT::Friend,
       false,
       std::nullopt,
       {"info: She  Says Yes!"},
       61,
       RT::InRelationShip},
      {"known a year only",
       61,
       12,
       34,
       0.0f,
       RT::Friend,
       false,
       std::nullopt,
       {"info: She  Says No!\nReason : Need More Time", "mini: Mia Relation : -15"},
       46,
       RT::Friend},
      {"not strong enough",
       60,
       40,
       90,
       0.0f,
       RT::Friend,
       false,
       std::nullopt,
       {"info: She  Says No!\nReason : Lack Of Relationship Strength", "mini: Mia Relation : -15"},
       45,
       RT::Friend},
      {"already with someone",
       90,
       40,
       90,
       0.0f,
       RT::InRelationShip,
       false,
       std::nullopt,
       {"info: She  Says No!\nReason : You Are Already In Relationship",
        "mini: Mia Relation : -20"},
       70,
       RT::Friend},
      {"already married",
       90,
       40,
       90,
       0.0f,
       RT::LifePartner,
       true,
       std::nullopt,
       {"info: She  Says No!\nReason : You Are Already Married", "mini: Mia Relation : -20"},
       70,
       RT::Friend},
      // Looks 33 and not quite a million: refused without a word, only the loss.
      {"silent",
       61,
       13,
       33,
       999999.0f,
       RT::Friend,
       false,
       std::nullopt,
       {"mini: Mia Relation : -15"},
       46,
       RT::Friend},
      {"a fortune, lucky",
       61,
       13,
       33,
       1000000.0f,
       RT::Friend,
       false,
       80,
       {"info: She  Says Yes!"},
       61,
       RT::InRelationShip},
      {"a fortune, unlucky",
       61,
       13,
       33,
       1000000.0f,
       RT::Friend,
       false,
       81,
       {"mini: Mia Relation : -15"},
       46,
       RT::Friend},
  };
  for (const AskCase& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileTestGame g;
    // Ann is always present and her relation is what makes the player taken or free. In the
    // married row the flag on the roster is set as well.
    g.Add("Ann", ProfileTestGame::kWoman, c.other, 50, 50);
    g.r().PlayerIsMarried = c.married;
    const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::Friend, c.strength, c.months);
    g.p().Looks = c.looks;
    g.balance() = c.balance;
    if (c.draw) g.random.Push(*c.draw);
    g.Said();
    SocialDesk d = g.Desk();
    // The return value tells only whether the answer was yes. The reason for a no appears in the
    // messages alone.
    EXPECT_EQ(GetInRelationship(d, mia), c.relationAfter == RT::InRelationShip);
    EXPECT_EQ(g.Said(), c.said);
    EXPECT_EQ(g.Strength(mia), c.strengthAfter);
    EXPECT_EQ(g.Relation(mia), c.relationAfter);
    if (c.relationAfter == RT::InRelationShip) {
      // Acceptance also links Mia as the partner. The relation in her slot and partnerID have to
      // change together.
      EXPECT_EQ(g.r().partnerID, mia);
    }
  }
}

// A partner must be above 60 and known for more than 24 months, and then accepts even on a draw of
// 99. A friend must be above 95 and also needs a draw of 60 or less.
TEST(ProposalTest, ThePartnerNeedsMoreThanSixtyAnyoneElseMoreThanNinetyFive) {
  const std::string yes =
      "info: He Said Yes!\nNow you are living together\nSo you have access to part of their "
      "monthly income as \n(Spouse Contribution)";
  struct Case {
    const char* what;
    RT relation;
    int strength;
    int months;
    std::optional<int> draw;
    std::vector<std::string> said;
    int strengthAfter;
    bool married;
  } cases[] = {
      // The partner always accepts once strong enough, whatever the draw.
      {"partner at 61", RT::InRelationShip, 61, 25, 99, {yes}, 61, true},
      {"partner at 60",
       RT::InRelationShip,
       60,
       25,
       std::nullopt,
       {"mini: Leo Relation : -15", "info: He  Says No!\nReason : Lack Of Relationship Strength"},
       45,
       false},
      {"partner too soon",
       RT::InRelationShip,
       70,
       24,
       std::nullopt,
       {"mini: Leo Relation : -15", "info: He  Says No!\nReason : Need More Time"},
       55,
       false},
      {"friend at 95",
       RT::Friend,
       95,
       30,
       std::nullopt,
       {"mini: Leo Relation : -20", "info: He  Says No!\nReason : Lack Of Relationship Strength"},
       75,
       false},
      {"friend at 96, 60 in 99", RT::Friend, 96, 30, 60, {yes}, 96, true},
      {"friend at 96, unlucky", RT::Friend, 96, 30, 61, {"mini: Leo Relation : -20"}, 76, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ProfileTestGame g;
    g.r().MainCharcter = ProfileTestGame::kWoman;
    const int leo = g.Add("Leo", ProfileTestGame::kMan, c.relation, c.strength, c.months);
    // A partner is marked in two places, the relation in the slot and partnerID, so the setup
    // fills both.
    if (c.relation == RT::InRelationShip) g.r().partnerID = leo;
    if (c.draw) g.random.Push(*c.draw);
    g.Said();
    SocialDesk d = g.Desk();
    EXPECT_EQ(ProposeMarriage(d, leo), c.married);
    EXPECT_EQ(g.Said(), c.said);
    EXPECT_EQ(g.Strength(leo), c.strengthAfter);
    EXPECT_EQ(g.r().PlayerIsMarried, c.married);
    // A refusal leaves the relation as it was: a partner who says no is still a partner, only with
    // less strength.
    EXPECT_EQ(g.Relation(leo), c.married ? RT::LifePartner : c.relation);
  }
}

TEST(ProposalTest, SomeoneElsesPartnerNamesThePartner) {
  ProfileTestGame g;
  g.Add("Ann", ProfileTestGame::kWoman, RT::InRelationShip, 70, 30);
  // 97 and 30 months would be enough for a friend, as the table above shows with 96, so the tie
  // with Ann is the only obstacle. The loss is 20 and its message comes first.
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::Friend, 97, 30);
  g.Said();
  SocialDesk d = g.Desk();
  EXPECT_FALSE(ProposeMarriage(d, mia));
  EXPECT_EQ(g.Said(),
            (std::vector<std::string>{"mini: Mia Relation : -20",
                                      "info: She You Are Already In Relationship With Ann"}));
}

TEST(IntimacyTest, WithinTheFitnessLimitAndBeyond) {
  // The fitness sets how many times a month are free of harm, from 1 up to 35 to 5 from 81 on. The
  // pairs sit on both sides of each step.
  const std::pair<int, int> limits[] = {{0, 1},  {35, 1}, {36, 2}, {50, 2}, {51, 3},
                                        {65, 3}, {66, 4}, {80, 4}, {81, 5}, {100, 5}};
  for (const auto& [fitness, limit] : limits) EXPECT_EQ(IntimacyLimit(fitness), limit) << fitness;

  ProfileTestGame g;
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::InRelationShip, 50, 20);
  // Fitness 30 gives a limit of 1, so the first time is within it and the next one already goes
  // beyond.
  g.p().Fitness = 30;
  g.p().Happy = 40;
  g.p().Health = 60;
  g.Said();
  SocialDesk d = g.Desk();
  Intimacy(d, mia);
  EXPECT_EQ(g.p().Happy, 45);
  EXPECT_EQ(g.Strength(mia), 55);
  EXPECT_EQ(g.p().Health, 60);
  EXPECT_EQ(g.Said(),
            (std::vector<std::string>{"mini: Mia Relation : +5",
                                      "info: Your Happiness : +5\nRelation Strength : +5"}));
  // The second time in the month costs health.
  Intimacy(d, mia);
  // Beyond the limit happiness still rises, but by 4, while strength falls by 4, from 55 to 51,
  // and health by 25, from 60 to 35.
  EXPECT_EQ(g.p().Happy, 49);
  EXPECT_EQ(g.Strength(mia), 51);
  EXPECT_EQ(g.p().Health, 35);
  EXPECT_EQ(g.Said(),
            (std::vector<std::string>{
                "mini: Mia Relation : -4",
                "info: Your Happiness : +4\nRelation Strength : -4\nAlert Health Decreasing!",
                "mini: Health Decreasing"}));
  EXPECT_FALSE(g.m().dialogs.GameOverPanel->Visible());
  // A third time ends a life with little health left.
  g.p().Health = 20;
  Intimacy(d, mia);
  // Health is not held at 0: 20 less 25 is stored as -5, and the panel for the end of the game
  // opens.
  EXPECT_EQ(g.p().Health, -5);
  EXPECT_TRUE(g.m().dialogs.GameOverPanel->Visible());
}

TEST(ProfileActionsTest, InsultBreakUpAndUnfriend) {
  ProfileTestGame g;
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::InRelationShip, 65, 20);
  const int tom = g.Add("Tom", ProfileTestGame::kMan, RT::Friend, 30, 20);
  g.r().partnerID = mia;
  g.r().CharacterHour[static_cast<std::size_t>(tom)] = 3;
  // The hours were written directly into Tom's slot, so the total must be calculated before a
  // later drop to 0 can mean anything.
  g.r().TotalcharacterHourCalc();
  g.Said();
  SocialDesk d = g.Desk();

  Insult(d, mia);
  EXPECT_EQ(g.Strength(mia), 50);
  EXPECT_EQ(g.Said(), (std::vector<std::string>{"mini: Mia Relation : -15",
                                                "mini: MiaRelation Strength : -15"}));

  BreakUp(d, mia);
  EXPECT_EQ(g.Relation(mia), RT::Ex);
  // Breaking up sets the strength to 15 outright. A loss by the table would have taken only 10
  // from the 50 left after the insult.
  EXPECT_EQ(g.Strength(mia), 15);
  EXPECT_EQ(g.r().partnerID, -1);
  EXPECT_EQ(g.Said(),
            (std::vector<std::string>{"mini: You Are No Longer In Relationship With Mia"}));

  // Unfriending someone with hours ends the hours, and with them any partner link.
  g.r().partnerID = mia;
  g.r().PlayerIsMarried = true;
  Unfriend(d, tom);
  EXPECT_TRUE(g.r().OutOfContacts[static_cast<std::size_t>(tom)]);
  EXPECT_EQ(g.r().CharacterHour[static_cast<std::size_t>(tom)], 0);
  EXPECT_EQ(g.r().totalCharacterHour, 0);
  EXPECT_EQ(g.r().partnerID, -1);
  EXPECT_FALSE(g.r().PlayerIsMarried);
  EXPECT_EQ(g.Said(), (std::vector<std::string>{"mini: Tom is no longer your friend"}));
}

// What shrinks is the share of the balance, not the price itself: 16 percent at 1,000 and at 10
// million, 8 at 20 million, then 4, 2 and 1 percent for the three largest rows. At 500 the price
// is 0.
TEST(ExpensiveGiftTest, PriceShrinksAsTheBalanceGrows) {
  const std::pair<float, float> prices[] = {{0.0f, 0.0f},
                                            {500.0f, 0.0f},
                                            {1000.0f, 160.0f},
                                            {10000000.0f, 1600000.0f},
                                            {20000000.0f, 1600000.0f},
                                            {2e9f, 8e7f},
                                            {2e10f, 4e8f},
                                            {2e11f, 2e9f}};
  for (const auto& [balance, price] : prices)
    EXPECT_FLOAT_EQ(ExpensiveGiftCost(balance), price) << balance;

  ProfileTestGame g;
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::Friend, 70, 20);
  const int top = g.Add("Ann", ProfileTestGame::kWoman, RT::Friend, 100, 20);
  SocialDesk d = g.Desk();
  g.balance() = 400.0f;
  g.Said();
  ExpensiveGift(d, mia);
  // For a balance of 400 the price comes out as 0, which is treated as not being able to afford
  // the gift rather than as a free one.
  EXPECT_EQ(g.Said(), (std::vector<std::string>{"info: Insufficient Balance"}));
  EXPECT_FLOAT_EQ(g.balance(), 400.0f);

  g.balance() = 1000.0f;
  ExpensiveGift(d, mia);
  EXPECT_FLOAT_EQ(g.balance(), 840.0f);
  // The gift brings 50, so 70 would reach 120 and is held at 100. The message names the full 50
  // all the same.
  EXPECT_EQ(g.Strength(mia), 100);
  EXPECT_EQ(g.Said(), (std::vector<std::string>{"mini: Mia Relation : +50"}));
  // At the top already: the money goes for nothing.
  ExpensiveGift(d, top);
  // The price is worked out anew from the current balance: 16 percent of 840 is 134.4. As nothing
  // can be added at 100, no message about the relation appears.
  EXPECT_FLOAT_EQ(g.balance(), 840.0f - 134.4f);
  EXPECT_EQ(g.Strength(top), 100);
  EXPECT_TRUE(g.Said().empty());
}

}  // namespace
}  // namespace orv::testing
