/*
 * Calls the family rules directly, without screens, and checks what they return and what they
 * change in the game's state. Adding a character yields a slot, and that slot indexes the
 * per-character vectors and names the person in later calls. Labels, time steps, gift prices and
 * settlement ranges are compared against tables. Booking, giving and divorcing run on a test game
 * whose relations, free hours, balance and messages are read back afterwards. Many table rows sit
 * on the two sides of a limit, so moving a threshold by one shows up.
 */
#include <gtest/gtest.h>

#include "ProfileTestGame.h"
#include "family/ContactRules.h"
#include "family/DivorceRules.h"
#include "family/GiftRules.h"
#include "money/MoneyFormat.h"
#include "player/Player.h"

namespace orv::testing {
namespace {

using RT = RelationType;

TEST(ContactLabelTest, GenderedLabelsByRelationAndThePlayersGender) {
  // The avatar is the contact's own, while the two texts are what a male and a female player see
  // for that same contact.
  struct Case {
    RT relation;
    int avatar;
    const char* byMan;
    const char* byWoman;
  } cases[] = {
      {RT::Friend, ProfileTestGame::kWoman, "Kim(Friend)", "Kim(Friend)"},
      {RT::InRelationShip, ProfileTestGame::kWoman, "Kim(Girlfriend)", "Kim(Boyfriend)"},
      {RT::InOpenRelationShip, ProfileTestGame::kWoman, "Kim(In Open Relationship)",
       "Kim(In Open Relationship)"},
      {RT::Ex, ProfileTestGame::kWoman, "Kim(Ex-Girlfriend)", "Kim(Ex-Boyfriend)"},
      {RT::LifePartner, ProfileTestGame::kWoman, "Kim(Wife)", "Kim(Husband)"},
      {RT::ExLifePartner, ProfileTestGame::kWoman, "Kim(Ex-Wife)", "Kim(Ex-Husband)"},
      // A child by its own avatar, whoever the parent.
      {RT::Chiild, ProfileTestGame::kWoman, "Kim(Daughter)", "Kim(Daughter)"},
      {RT::Chiild, ProfileTestGame::kMan, "Kim(Son)", "Kim(Son)"},
  };
  for (const Case& c : cases) {
    ProfileTestGame g;
    // One contact serves both checks. Between them just the player's gender changes, so a
    // different label can come from nothing else.
    const int kim = g.Add("Kim", c.avatar, c.relation, 50);
    g.r().MainCharcter = ProfileTestGame::kMan;
    EXPECT_EQ(GenderedContactText(g.Desk(), kim), c.byMan);
    g.r().MainCharcter = ProfileTestGame::kWoman;
    EXPECT_EQ(GenderedContactText(g.Desk(), kim), c.byWoman);
  }
}

// The row text puts the pregnancy mark between name and relation. It shows an ex-spouse and an
// ex-partner alike as "Ex", where the gendered label tells "Ex-Wife" from "Ex-Girlfriend".
TEST(ContactLabelTest, RowsMarkPregnancyAndBothKindsOfEx) {
  ProfileTestGame g;
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::InRelationShip, 50);
  const int ann = g.Add("Ann", ProfileTestGame::kWoman, RT::ExLifePartner, 50);
  const int eve = g.Add("Eve", ProfileTestGame::kWoman, RT::Ex, 50);
  EXPECT_EQ(ContactRowText(g.r(), mia), "Mia(InRelationShip)");
  g.r().PregnentCountDown[static_cast<std::size_t>(mia)] = 4;
  EXPECT_EQ(ContactRowText(g.r(), mia), "Mia(Pregnant)(InRelationShip)");
  EXPECT_EQ(ContactRowText(g.r(), ann), "Ann(Ex)");
  EXPECT_EQ(ContactRowText(g.r(), eve), "Eve(Ex)");
  EXPECT_EQ(HappinessShareText(17), "17% of your happiness comes from relationships");
}

TEST(TimeTogetherTest, StepsWrapWithinTheFreeHours) {
  // Four free hours, nothing booked yet: up goes 1, 2, 3, 4 and round to 1.
  const int max = MaxTimeWith(4);
  EXPECT_EQ(max, 4);
  int t = 0;
  std::vector<int> ups;
  // Each result is fed back in as the next start, so the run is 0 to 1, 2, 3, 4, and the fifth
  // step wraps to 1, skipping 0.
  for (int i = 0; i < 5; ++i) ups.push_back(t = IncreaseTime(t, max, 4));
  EXPECT_EQ(ups, (std::vector<int>{1, 2, 3, 4, 1}));
  // Stepping down from 1 goes to the top instead of to 0, and so does a start at 0, where nothing
  // has been chosen yet.
  EXPECT_EQ(DecreaseTime(1, max, 4), 4);
  EXPECT_EQ(DecreaseTime(0, max, 4), 4);
  EXPECT_EQ(DecreaseTime(3, max, 4), 2);
  // No free hours: nothing to choose.
  EXPECT_EQ(IncreaseTime(2, 0, 0), 0);
  EXPECT_EQ(DecreaseTime(2, 0, 0), 0);
  // The hours with one person are held between 0 and 10: 25 free hours still allow 10, and a
  // negative count of free hours allows 0.
  EXPECT_EQ(MaxTimeWith(25), 10);
  EXPECT_EQ(MaxTimeWith(-3), 0);
}

TEST(TimeTogetherTest, BookingAndEndingTime) {
  ProfileTestGame g;
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::LifePartner, 50);
  const int tom = g.Add("Tom", ProfileTestGame::kMan, RT::Friend, 50);
  const int ann = g.Add("Ann", ProfileTestGame::kWoman, RT::Friend, 50);
  g.r().OutOfContacts[static_cast<std::size_t>(ann)] = true;
  // Each booking moves the week's free hours by what it changes, at once.
  int week = 12;
  // The steps share one game, so their order matters: each starts from what the one before left.
  // Free hours and booked hours add up to 12 after every step. Mia going from 6 to 9 is charged 3,
  // not 9, which is why 3 free hours are enough.
  const struct {
    int slot, hours;
    bool ok;
    // A refusal has a text just when the hours don't fit. Choosing zero hours or someone out of
    // contact fails without a message.
    std::optional<std::string> text;
    int weekAfter, totalAfter;
  } steps[] = {
      {mia, 6, true, std::nullopt, 6, 6},
      {tom, 7, false, "Insufficient Time", 6, 6},  // one more than is free
      {tom, 3, true, std::nullopt, 3, 9},
      {mia, 9, true, std::nullopt, 0, 12},  // three more: exactly what is free
      {mia, 2, true, std::nullopt, 7, 5},   // fewer hours give the rest back
      {tom, 0, false, std::nullopt, 7, 5},  // nothing chosen: the booking stays
      {ann, 1, false, std::nullopt, 7, 5},  // nobody out of contacts is met
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(g.r().CharacterNames[static_cast<std::size_t>(s.slot)] + " " +
                 std::to_string(s.hours));
    const Verdict v = BookTime(g.r(), week, s.slot, s.hours);
    EXPECT_EQ(v.ok, s.ok);
    EXPECT_EQ(v.text, s.text);
    EXPECT_EQ(week, s.weekAfter);
    EXPECT_EQ(g.r().totalCharacterHour, s.totalAfter);
  }
  // Mia goes from 2 to 6 hours, which takes 4 of the 7 free ones, and with Tom's 3 the total is 9.
  ASSERT_TRUE(BookTime(g.r(), week, mia, 6).ok);
  EXPECT_EQ(g.r().totalCharacterHour, 9);
  g.r().partnerID = mia;
  g.r().PlayerIsMarried = true;
  // Ending a friend's hours clears the partner link too, whoever the row belongs to.
  EndTimeWith(g.r(), tom);
  EXPECT_EQ(g.r().totalCharacterHour, 6);
  EXPECT_EQ(g.r().partnerID, -1);
  EXPECT_FALSE(g.r().PlayerIsMarried);
  // Ending the hours clears the link and the married flag but leaves the relation itself alone, so
  // Mia is still a life partner.
  EXPECT_EQ(g.Relation(mia), RT::LifePartner);
}

// Gifts 0 and 7 lie just outside the list and give price 0 and strength 0. Gifts 5 and 6 differ in
// price but have the same strength.
TEST(GiftTest, TableAndPayment) {
  const struct {
    int gift;
    float price;
    int strength;
  } table[] = {{1, 20.0f, 2},    {2, 50.0f, 5},     {3, 200.0f, 15}, {4, 500.0f, 30},
               {5, 5000.0f, 80}, {6, 30000.0f, 80}, {0, 0.0f, 0},    {7, 0.0f, 0}};
  for (const auto& t : table) {
    EXPECT_FLOAT_EQ(GiftPrice(t.gift), t.price) << t.gift;
    EXPECT_EQ(GiftStrength(t.gift), t.strength) << t.gift;
  }
  // The panel changes at 11 and at 18, so both sides of each limit are listed.
  const std::pair<int, int> panels[] = {{0, 0}, {10, 0}, {11, 1}, {17, 1}, {18, 2}, {60, 2}};
  for (const auto& [age, panel] : panels) EXPECT_EQ(GiftPanelForAge(age), panel) << age;

  ProfileTestGame g;
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::Friend, 90);
  const int tom = g.Add("Tom", ProfileTestGame::kMan, RT::Friend, 10);
  // The desk is made before the balance is set, yet the gift is paid from the 6000, so it has to
  // work on the game's live state.
  SocialDesk d = g.Desk();
  g.balance() = 6000.0f;
  // The messages so far are taken and dropped here, so the exact comparison below sees just the
  // gift's own.
  g.Said();
  // Worth 80 at 90: capped at 100, the message still names 80.
  GiveGift(d, mia, GiftPrice(5), GiftStrength(5));
  EXPECT_EQ(g.Strength(mia), 100);
  EXPECT_FLOAT_EQ(g.balance(), 1000.0f);
  EXPECT_EQ(g.Said(), (std::vector<std::string>{"mini: Mia Relation : +80"}));
  // A car with $100 in the bank: no money taken, the strength still rises.
  g.balance() = 100.0f;
  GiveGift(d, tom, GiftPrice(6), GiftStrength(6));
  EXPECT_FLOAT_EQ(g.balance(), 100.0f);
  EXPECT_EQ(g.Strength(tom), 90);
}

// Both edges of the strength bands are listed. A stronger relation costs a smaller share: 89 and
// 80 both give 15 to 24 percent, while 79 already gives 20 to 29. The band from 30 to 39 is
// narrower and stops at 47.
TEST(DivorceTest, SettlementRangesByStrength) {
  const struct {
    int strength;
    int lo, hi;
  } table[] = {{100, 10, 19}, {90, 10, 19}, {89, 15, 24}, {80, 15, 24}, {79, 20, 29}, {70, 20, 29},
               {69, 25, 34},  {60, 25, 34}, {59, 30, 39}, {50, 30, 39}, {49, 35, 44}, {40, 35, 44},
               {39, 40, 47},  {30, 40, 47}, {29, 40, 49}, {0, 40, 49}};
  for (const auto& t : table) {
    const SettlementRange r = SettlementRangeOf(t.strength);
    EXPECT_EQ(r.lo, t.lo) << t.strength;
    EXPECT_EQ(r.hi, t.hi) << t.strength;
  }
}

TEST(DivorceTest, PaysTheDrawnShareAndEndsTheMarriage) {
  const struct {
    int strength;
    int draw;
    float balanceAfter;
    float paid;
  } cases[] = {
      {95, 10, 900000.0f, 100000.0f},
      {95, 19, 810000.0f, 190000.0f},
      {10, 40, 600000.0f, 400000.0f},
      {10, 49, 510000.0f, 490000.0f},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draw);
    ProfileTestGame g;
    const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::LifePartner, c.strength);
    g.r().partnerID = mia;
    g.r().PlayerIsMarried = true;
    // Hours are booked first so that the total of 0 further down shows the divorce giving them
    // back.
    ASSERT_TRUE(BookTime(g.r(), g.p().WeekTime, mia, 5).ok);
    g.balance() = 1000000.0f;
    // The queued draw fixes the share in percent: 19 of 1,000,000 is 190,000, leaving 810,000. The
    // cases use the lowest and highest draw of their range, so both ends are included.
    g.random.Push(c.draw);
    g.Said();
    SocialDesk d = g.Desk();
    Divorce(d, mia);
    EXPECT_TRUE(g.random.TakeErrors().empty());
    EXPECT_FLOAT_EQ(g.balance(), c.balanceAfter);
    EXPECT_EQ(g.Said(),
              (std::vector<std::string>{"info: Divorce Settlement : " + MoneyForamt(c.paid),
                                        "mini: You Are No longer Married To Mia"}));
    EXPECT_EQ(g.Relation(mia), RT::ExLifePartner);
    // The strength is set to 15 rather than lowered: it ends there from 95 and from 10 alike.
    EXPECT_EQ(g.Strength(mia), 15);
    EXPECT_EQ(g.r().totalCharacterHour, 0);
    EXPECT_EQ(g.r().partnerID, -1);
    EXPECT_FALSE(g.r().PlayerIsMarried);
  }
}

// A settlement is a share of what there is: an empty or overdrawn bank settles nothing, and
// the marriage ends all the same.
TEST(DivorceTest, NothingInTheBankSettlesNothing) {
  for (const float balance : {0.0f, -350.0f, -0.01f, -2.5e6f}) {
    SCOPED_TRACE(balance);
    ProfileTestGame g;
    const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::LifePartner, 10);
    g.r().partnerID = mia;
    g.r().PlayerIsMarried = true;
    g.balance() = balance;
    g.Said();
    SocialDesk d = g.Desk();
    Divorce(d, mia);
    // Exact equality on floats is intended here, since the balance must not be touched at all, not
    // even by -0.01 being rounded.
    EXPECT_EQ(g.balance(), balance);
    EXPECT_EQ(g.Said(), (std::vector<std::string>{"info: Divorce Settlement : $0.00",
                                                  "mini: You Are No longer Married To Mia"}));
    EXPECT_EQ(g.Relation(mia), RT::ExLifePartner);
    EXPECT_FALSE(g.r().PlayerIsMarried);
  }
}

TEST(DivorceTest, ACheatingSpouseGetsNothing) {
  ProfileTestGame g;
  const int mia = g.Add("Mia", ProfileTestGame::kWoman, RT::LifePartner, 50);
  // Without this flag a strength of 50 would cost 30 to 39 percent, so 1500 to 1950 of the 5000.
  g.r().PartnerFoundedCheatedOnYou = true;
  g.balance() = 5000.0f;
  g.Said();
  SocialDesk d = g.Desk();
  Divorce(d, mia);
  EXPECT_FLOAT_EQ(g.balance(), 5000.0f);
  EXPECT_EQ(g.Infos(), (std::vector<std::string>{"Divorce Settlement : $0.00"}));
}

}  // namespace
}  // namespace orv::testing
