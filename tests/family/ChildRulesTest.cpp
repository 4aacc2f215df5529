/*
 * Checks the rules for children in a household: monthly cost, room in the home, conception, the
 * countdown to birth, a newborn's orientation, and giving a child up or adopting one. Tests build
 * a Roster, set its slot vectors directly, run one monthly or player action and read back slots,
 * messages and panels. Chance is scripted: values pushed to the random source are consumed in call
 * order, so the order of pushes is part of what is tested. Derived values such as the child count
 * and total expenses are stored, so direct edits to ages or contacts show only after a recount.
 */
#include <gtest/gtest.h>

#include <functional>

#include "family/ChildRules.h"
#include "family/RosterFixture.h"

namespace orv {
namespace {

using testing::Roster;
using R = RelationType;
using P = PartnerPrefrence;

// The cost rises by 200 every three years from age 4: 200 up to 3, 400 for 4 to 6, then 600, 800,
// 1000 and 1200 at 16 and 17. From 18 on it is 0. The rows sit on the edges of the bands, so
// moving a limit by one year fails here.
TEST(ChildCare, CostsByAgeAndChancesByCoupleAge) {
  const std::pair<int, int> costs[] = {{0, 200},   {3, 200},   {4, 400},  {6, 400},   {7, 600},
                                       {9, 600},   {10, 800},  {12, 800}, {13, 1000}, {15, 1000},
                                       {16, 1200}, {17, 1200}, {18, 0},   {40, 0}};
  for (auto [age, cost] : costs) EXPECT_EQ(GetMonthlyCost(age), cost) << age;
  // Player and partner ages as the couple's: 18+18, 30+30, 40+40, 41+40.
  struct Couple {
    int player, partner, couple, chance;
  };
  // In these rows the couple's age is the player's age plus half the partner's, rounded down: 41 +
  // 20 = 61, 25 + 12 = 37, 16 + 2 = 18. The chance is not simply falling with age: it is 0 at 17,
  // jumps to 90 at 18 and then drops in steps to 5 at 60 and 0 at 61.
  const Couple couples[] = {{18, 18, 27, 65}, {30, 30, 45, 20}, {40, 40, 60, 5},
                            {41, 40, 61, 0},  {25, 25, 37, 40}, {12, 11, 17, 0},
                            {16, 4, 18, 90},  {20, 9, 24, 90},  {30, 1, 30, 40}};
  for (const Couple& c : couples) {
    EXPECT_EQ(CoupleAge(c.player, c.partner), c.couple);
    EXPECT_EQ(GetChanceOfPregnent(c.couple), c.chance) << c.couple;
  }
}

TEST(ChildCare, RecountFollowsAgesAndContactsAndTheTotalIsBooked) {
  Roster t;
  t.Add(R::LifePartner, 60);
  const int a = t.AddChild(3);
  const int b = t.AddChild(4);
  t.r.RecheckChildCare();
  EXPECT_EQ(t.r.ChildCount, 2);
  // One entry per slot, in slot order: the partner in slot 0 costs nothing, the children of 3 and
  // 4 cost 200 and 400. The total is their sum.
  EXPECT_EQ(t.r.MonthlyExpCost, (std::vector<float>{0.0f, 200.0f, 400.0f}));
  EXPECT_FLOAT_EQ(t.r.TotalCharacterExpenses, 600.0f);
  // Slot ids are ints while the roster's vectors are indexed by std::size_t, hence the casts.
  // Writing Age directly bypasses any recount, so the total stays at 600 until RecheckChildCare
  // runs.
  t.r.Age[static_cast<std::size_t>(a)] = 4;  // a birthday: at the next recount
  EXPECT_FLOAT_EQ(t.r.TotalCharacterExpenses, 600.0f);
  t.r.RecheckChildCare();
  EXPECT_FLOAT_EQ(t.r.TotalCharacterExpenses, 800.0f);
  // A child of 17 turning 18 costs nothing from the next recount.
  t.r.Age[static_cast<std::size_t>(b)] = 17;
  t.r.RecheckChildCare();
  // The first child is 4 by now, so the sum is 400 for it plus 1200 for the one aged 17.
  EXPECT_FLOAT_EQ(t.r.TotalCharacterExpenses, 1600.0f);
  t.r.Age[static_cast<std::size_t>(b)] = 18;
  t.r.RecheckChildCare();
  EXPECT_FLOAT_EQ(t.r.TotalCharacterExpenses, 400.0f);
  // Out of contact: no cost, not counted.
  t.r.OutOfContacts[static_cast<std::size_t>(a)] = true;
  t.r.RecheckChildCare();
  // The count and the cost follow different rules: the remaining child is 18 and costs nothing,
  // but still counts as a child because it is in contact.
  EXPECT_EQ(t.r.ChildCount, 1);
  EXPECT_FLOAT_EQ(t.r.TotalCharacterExpenses, 0.0f);
}

TEST(ChildCare, RoomsForTheChildren) {
  struct Case {
    const char* what;
    int rooms;  // negative: no home
    bool roomLess;
    int strengthAfter;  // of the child and the spouse
  };
  // The home needs more rooms than there are children: two rooms for two children are too few,
  // three are enough. Being short of rooms costs 5 strength, 60 to 55, for the partner and both
  // children. Having no home raises the same flag but takes no strength.
  const Case cases[] = {
      {"two children in two rooms", 2, true, 55},
      {"two children in three rooms", 3, false, 60},
      {"no home: the flag, no loss", -1, true, 60},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Roster t;
    t.rooms = c.rooms;
    // The flag starts at the opposite of the expected value, so the check must really write it in
    // each case, also when it has to clear it.
    t.roomLess = !c.roomLess;
    t.Add(R::LifePartner, 60);
    t.Add(R::Friend, 60);
    t.AddChild(2);
    t.AddChild(5);
    // Slots follow the order of adding: 0 the partner, 1 the friend, 2 and 3 the children. The
    // children get strength 60 here so that one expected value fits everyone who loses.
    for (int i : {2, 3}) t.r.SetStrengthValue(i, 60);
    // The recount brings ChildCount to two before the rooms are compared with it.
    t.r.RecheckChildCare();
    t.r.CheckRoomForChildrens();
    EXPECT_EQ(t.roomLess, c.roomLess);
    EXPECT_EQ(t.r.Strength,
              (std::vector<int>{c.strengthAfter, 60, c.strengthAfter, c.strengthAfter}));
    // One short message for each of the three who lose strength. The friend in slot 1 loses
    // nothing and causes none.
    EXPECT_EQ(t.messages.minis.size(), c.strengthAfter < 60 ? 3u : 0u);
  }
}

TEST(Pregnancy, ConceptionBySexOfTheCouple) {
  struct Case {
    const char* what;
    int playerAvatar;  // 0 a woman, 1 a man
    int partnerAvatar;
    int draw;
    int partnerCountdown;
    int playerCountdown;
    bool stillTrying;
    const char* info;
  };
  // The draw succeeds when it is at most the chance: 65 against 65 conceives, 66 does not. The
  // countdown starts at 9 for whichever of the two is the woman, in the partner's slot or in the
  // player's own field. For two women the successful draw ends the trying with no pregnancy and no
  // message.
  const Case cases[] = {
      {"a man with a woman", 1, 0, 65, 9, 0, false, "Your Life Partner Emma Is Pregnent"},
      {"a woman with a man", 0, 1, 0, 0, 9, false, "You Are Pregnent"},
      {"two women", 0, 0, 0, 0, 0, false, nullptr},
      {"a draw above the chance", 1, 0, 66, 0, 0, true, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Roster t;
    t.playerAge = 18;
    t.r.MainCharcter = c.playerAvatar;
    const int p = t.Add(R::LifePartner, 60, c.partnerAvatar, "Emma", 18);  // couple 27: 65
    t.r.partnerID = p;
    t.r.TryingForChild = true;
    t.random.Push(c.draw);
    t.r.TryingForChildPerMonth();
    EXPECT_EQ(t.r.PregnentCountDown[0], c.partnerCountdown);
    EXPECT_EQ(t.r.PlayerIsPregnent, c.playerCountdown);
    EXPECT_EQ(t.r.TryingForChild, c.stillTrying);
    EXPECT_EQ(t.messages.infos,
              c.info ? std::vector<std::string>{c.info} : std::vector<std::string>{});
  }
}

// The couple's age is 41 + 20 = 61, where the chance is 0. Because a draw equal to the chance
// counts as success, 0 still conceives while 1 leaves the couple trying.
TEST(Pregnancy, ACoupleOverSixtyStillConceivesOnADrawOfZero) {
  Roster t;
  t.playerAge = 41;
  t.r.MainCharcter = 1;
  t.r.partnerID = t.Add(R::LifePartner, 60, 0, "Emma", 40);
  t.r.TryingForChild = true;
  t.random.Push(1);
  t.r.TryingForChildPerMonth();
  EXPECT_TRUE(t.r.TryingForChild);
  t.random.Push(0);
  t.r.TryingForChildPerMonth();
  EXPECT_EQ(t.r.PregnentCountDown[0], 9);
}

TEST(Pregnancy, NothingWithoutTryingOrWithoutAPartner) {
  Roster t;
  t.r.MainCharcter = 1;
  t.Add(R::LifePartner, 60, 0);
  t.r.TryingForChild = true;
  // The two conditions are broken one at a time: first trying with no partner set, then a partner
  // set but no trying. Neither call may start a countdown.
  t.r.partnerID = -1;
  t.r.TryingForChildPerMonth();
  t.r.partnerID = 0;
  t.r.TryingForChild = false;
  t.r.TryingForChildPerMonth();
  EXPECT_EQ(t.r.PregnentCountDown[0], 0);
  EXPECT_EQ(t.random.Queued(), 0u);
}

// A roster whose births wait on a clock the test turns by hand.
struct Births : Roster {
  Births() {
    // Only the delay link is replaced. The roster's other links are taken over as they are and
    // bound again with it. The lambda captures this, so a Births object must stay where it was
    // built.
    RosterLinks l = r.Links();
    l.afterRealSeconds = [this](double sec, std::function<void()> fn) {
      waits.push_back(sec);
      queued.push_back(std::move(fn));
    };
    r.Bind(std::move(l));
  }
  // The queue is moved out before anything runs, because a birth may schedule itself again from
  // inside its callback. That new entry lands in the emptied queue and waits for the next call
  // instead of growing the vector being looped over.
  void RunWaiting() {
    auto run = std::move(queued);
    queued.clear();
    for (auto& fn : run) fn();
  }
  // Keeps each delay ever asked for, also after its callback has run, so a test can see the whole
  // history of waits.
  std::vector<double> waits;
  std::vector<std::function<void()>> queued;
};

TEST(Pregnancy, TheBirthComesAtTheEighthStepAfterConceptionAfterItsDelay) {
  Births t;
  t.r.MainCharcter = 1;
  t.r.partnerID = t.Add(R::LifePartner, 60, 0, "Emma", 25);
  t.r.PregnentCountDown[0] = 9;  // conceived this month
  t.r.PregnancyCountDown();
  EXPECT_EQ(t.r.PregnentCountDown[0], 8);
  // The first call above took 9 to 8 in the month of conception. These seven take 8 to 1, and the
  // call after them, the eighth, reaches 0 and schedules the birth.
  for (int step = 1; step < 8; ++step) t.r.PregnancyCountDown();
  EXPECT_EQ(t.r.PregnentCountDown[0], 1);
  EXPECT_TRUE(t.queued.empty());
  // The delay is drawn only when the countdown reaches 0, so it must be queued before that step
  // and ahead of the draws for the child itself.
  t.random.Push(12.5);  // the delay
  t.r.PregnancyCountDown();
  EXPECT_EQ(t.r.PregnentCountDown[0], 0);
  ASSERT_EQ(t.waits, (std::vector<double>{12.5}));
  // Reaching 0 adds nobody yet. The child's slot appears only when the waiting callback runs.
  EXPECT_EQ(t.r.Count(), 1);
  // Born: avatar 1 (a boy), the name index 4.7 -> "Alexander", orientation 50 -> as the
  // father's heterosexual row with a heterosexual mother.
  t.random.Push(1);
  t.random.Push(4.7);
  t.random.Push(50);
  t.RunWaiting();
  // ASSERT stops the test if no child was added, since the checks below read slot 1 of each
  // vector.
  ASSERT_EQ(t.r.Count(), 2);
  EXPECT_EQ(t.messages.minis, (std::vector<std::string>{"New Child Born"}));
  EXPECT_EQ(t.r.CharacterNames[1], "Alexander");
  EXPECT_EQ(t.r.relationType[1], R::Chiild);
  EXPECT_EQ(t.r.Age[1], 0);
  EXPECT_EQ(t.r.Strength[1], 35);
  EXPECT_EQ(t.r.Occupation[1], 1);
  EXPECT_EQ(t.r.partnerPrefrence[1], P::Heterosexual);
  EXPECT_EQ(t.r.BirthMonths[1], t.month);
  EXPECT_EQ(t.r.BirthDates[1], t.date);
}

TEST(Pregnancy, ABirthWhileTheCalendarIsStoppedWaitsAgainAndIsNeverDropped) {
  Births t;
  t.r.PlayerIsPregnent = 1;
  t.random.Push(3.0);
  t.r.PregnancyCountDown();
  // With speed 0 the callback does not add the child but draws a new delay, here 40, and queues
  // itself again. The birth stays pending throughout, and the next run with speed 1 completes it.
  t.speed = 0.0f;
  t.random.Push(40.0);
  t.RunWaiting();
  EXPECT_EQ(t.r.Count(), 0);
  EXPECT_EQ(t.waits, (std::vector<double>{3.0, 40.0}));
  EXPECT_EQ(t.r.PendingBirths(), 1);
  t.speed = 1.0f;
  t.RunWaiting();
  EXPECT_EQ(t.r.Count(), 1);
  EXPECT_EQ(t.r.PendingBirths(), 0);
}

TEST(Pregnancy, AWaitingBirthDoesNotCrossIntoANewLife) {
  Births t;
  t.r.PlayerIsPregnent = 1;
  t.r.PregnancyCountDown();
  t.r.StartNewLife();
  // The old callback is still in the queue and does run, but StartNewLife has made it void: it
  // adds no child to the new roster and leaves no birth pending.
  t.RunWaiting();
  EXPECT_EQ(t.r.Count(), 0);
  EXPECT_EQ(t.r.PendingBirths(), 0);
}

TEST(Newborn, OrientationByBothParents) {
  struct Case {
    P player, partner;
    std::vector<double> draws;
    P child;
  };
  // The first draw decides whether the child takes the common result of its row, and only a miss
  // asks for a second. Two heterosexual parents give Heterosexual up to 90. At 91 the second draw
  // splits at 50, with 49 giving Homosexual and 50 Bisexual. The order of the parents matters: a
  // heterosexual player with a bisexual partner has the first limit at 75, a bisexual player with
  // a heterosexual partner at 68.
  const Case cases[] = {
      {P::Heterosexual, P::Heterosexual, {90}, P::Heterosexual},
      {P::Heterosexual, P::Heterosexual, {91, 49}, P::Homosexual},
      {P::Heterosexual, P::Heterosexual, {91, 50}, P::Bisexual},
      {P::Heterosexual, P::Bisexual, {75}, P::Bisexual},
      {P::Heterosexual, P::Homosexual, {76, 49}, P::Homosexual},
      {P::Heterosexual, P::Bisexual, {76, 50}, P::Heterosexual},
      {P::Bisexual, P::Bisexual, {90}, P::Bisexual},
      {P::Bisexual, P::Bisexual, {91, 49}, P::Homosexual},
      {P::Bisexual, P::Bisexual, {91, 50}, P::Heterosexual},
      {P::Bisexual, P::Heterosexual, {68}, P::Heterosexual},
      {P::Bisexual, P::Heterosexual, {69, 80}, P::Bisexual},
      {P::Bisexual, P::Homosexual, {69, 79}, P::Homosexual},
  };
  for (const Case& c : cases) {
    ScriptedRandom random;
    for (double d : c.draws) random.Push(d);
    EXPECT_EQ(NewbornOrientation(c.player, c.partner, random), c.child)
        << static_cast<int>(c.player) << "/" << static_cast<int>(c.partner) << " " << c.draws[0];
    EXPECT_EQ(random.Queued(), 0u) << "the second draw only where the row needs it";
  }
}

TEST(Newborn, WithNoPartnerSetTheDrawIsAsForAHeterosexualPartner) {
  Roster t;
  t.r.MainSxPrefer = 1;
  t.Add(R::LifePartner, 60, 0);
  t.r.partnerPrefrence[0] = P::Bisexual;  // would give Bisexual at 80
  t.r.partnerID = -1;
  // The draws are avatar, name index and orientation, in that order. 80 lies within the limit of
  // 90 for two heterosexual parents, so no second draw is needed.
  for (double d : {0.0, 0.0, 80.0}) t.random.Push(d);
  const int child = t.r.ChildCode();
  EXPECT_EQ(t.r.partnerPrefrence[static_cast<std::size_t>(child)], P::Heterosexual);
  EXPECT_EQ(t.r.CharacterNames[static_cast<std::size_t>(child)], "Amilia");
}

TEST(ChildRows, TitlesAdoptOutAbandonAndInsult) {
  Roster t;
  t.Add(R::LifePartner, 60);
  t.r.partnerID = 0;
  const int girl = t.AddChild(5, 0, "Mia");
  const int boy = t.AddChild(6, 1, "Tom");
  EXPECT_EQ(ChildTitle(t.r, girl), "Mia(Daughter)");
  EXPECT_EQ(ChildTitle(t.r, boy), "Tom(Son)");
  // Five is the highest age at which a child can be given up for adoption here: the girl of 5 may
  // go, the boy of 6 may not. A refused AdoptOut leaves him in contact.
  EXPECT_TRUE(CanAdoptOut(t.r, girl));
  EXPECT_FALSE(CanAdoptOut(t.r, boy));
  EXPECT_FALSE(AdoptOut(t.r, boy).ok);
  EXPECT_TRUE(t.r.InContact(boy));
  t.r.CharacterHour[static_cast<std::size_t>(girl)] = 4;
  t.r.RecheckChildCare();
  EXPECT_FLOAT_EQ(t.r.TotalCharacterExpenses, 800.0f);
  // AdoptOut does its own recount: the total falls from 800 to 400 with no call to
  // RecheckChildCare. As the girl had booked hours, these end too, and ending them clears
  // partnerID although the partner is in another slot.
  EXPECT_TRUE(AdoptOut(t.r, girl).ok);
  EXPECT_FALSE(t.r.InContact(girl));
  EXPECT_EQ(t.r.totalCharacterHour, 0);
  EXPECT_EQ(t.r.partnerID, -1);
  EXPECT_FLOAT_EQ(t.r.TotalCharacterExpenses, 400.0f);
  // Insults lose by strength.
  const std::pair<int, int> losses[] = {{80, 20}, {79, 15}, {60, 15}, {40, 10},
                                        {20, 5},  {19, 2},  {0, 2}};
  for (auto [s, loss] : losses) EXPECT_EQ(InsultLoss(s), loss) << s;
  // Drops the messages left by the adoption, so that only those of the insult are compared.
  // Strength 35 lies in the band from 20 to 39, which loses 5.
  t.messages.minis.clear();
  t.r.SetStrengthValue(boy, 35);
  InsultChild(t.r, boy);
  EXPECT_EQ(t.r.GetStrength(boy), 30);
  EXPECT_EQ(t.messages.minis,
            (std::vector<std::string>{"Tom Relation : -5", "TomRelation Strength : -5"}));
}

TEST(ChildRows, AbandonOnlyUpToThreeAndItsHoursGoWithIt) {
  Roster t;
  const int three = t.AddChild(3);
  const int four = t.AddChild(4);
  EXPECT_TRUE(CanAbandon(t.r, three));
  EXPECT_FALSE(CanAbandon(t.r, four));
  t.r.CharacterHour[static_cast<std::size_t>(three)] = 6;
  // CharacterHour was written directly, so the total has to be calculated first. Otherwise a total
  // of 0 at the end would prove nothing about the hours being released.
  t.r.TotalcharacterHourCalc();
  AbandonChild(t.r, three);
  EXPECT_FALSE(t.r.InContact(three));
  EXPECT_EQ(t.r.totalCharacterHour, 0);
  EXPECT_EQ(t.messages.infos, (std::vector<std::string>{""}));
  EXPECT_EQ(t.panels, (std::vector<int>{36}));
  // AbandonChild recounts by itself, so only the child of 4 is left in the count.
  EXPECT_EQ(t.r.ChildCount, 1);
}

// TryForChildren is a switch that returns the new state. Turning it on needs strength 40 or more,
// while turning it off works even at 0 and adds no message.
TEST(ChildRows, TryingForABabyNeedsStrengthFortyToStartNotToStop) {
  Roster t;
  const int s = t.Add(R::LifePartner, 39);
  EXPECT_FALSE(TryForChildren(t.r, s));
  EXPECT_EQ(t.messages.minis, (std::vector<std::string>{"Relation Strength : Too Low "}));
  t.r.SetStrengthValue(s, 40);
  EXPECT_TRUE(TryForChildren(t.r, s));
  t.r.SetStrengthValue(s, 0);
  EXPECT_FALSE(TryForChildren(t.r, s));
  EXPECT_EQ(t.messages.minis.size(), 1u);
}

TEST(Adoption, ProfilesLeftThisMonth) {
  Roster t;
  t.r.MaxAdoptBabyCountPerMonth = 1;
  AdoptionProfile p;
  // Avatar 0 (a girl), name index 2.9 -> "Emma", orientation 46 -> Bisexual, age 6.
  for (double d : {0.0, 2.9, 46.0, 6.0}) t.random.Push(d);
  EXPECT_TRUE(NextAdoptionProfile(t.r, p).ok);
  EXPECT_EQ(p.RandName, "Emma");
  EXPECT_EQ(p.RandGender, "Female");
  EXPECT_EQ(p.RandAge, 6);
  EXPECT_EQ(p.currentSxOrient, static_cast<int>(P::Bisexual));
  EXPECT_EQ(t.r.MaxAdoptBabyCountPerMonth, 0);
  // The month's only profile is used up, so this call is refused and opens a panel. It takes no
  // draw and leaves p as it was.
  const Verdict none = NextAdoptionProfile(t.r, p);
  EXPECT_FALSE(none.ok);
  EXPECT_EQ(none.text, "Come Back Next Month");
  EXPECT_EQ(p.RandName, "Emma");  // the profile on screen stays
  EXPECT_EQ(t.panels, (std::vector<int>{4}));
  const std::pair<double, P> orientations[] = {
      {45, P::Heterosexual}, {69, P::Bisexual}, {70, P::Homosexual}, {99, P::Homosexual}};
  for (auto [draw, orientation] : orientations) {
    // Each profile uses up one of the month's allowance, so it is refilled for each row.
    // Orientation draws up to 45 give Heterosexual, 46 to 69 Bisexual and 70 or more Homosexual.
    t.r.MaxAdoptBabyCountPerMonth = 1;
    for (double d : {1.0, 0.0, draw, 1.0}) t.random.Push(d);
    NextAdoptionProfile(t.r, p);
    EXPECT_EQ(p.currentSxOrient, static_cast<int>(orientation)) << draw;
    EXPECT_EQ(p.RandGender, "Male");
    EXPECT_EQ(p.RandName, "Benjamin");
  }
  EXPECT_TRUE(t.random.TakeErrors().empty());
}

TEST(Adoption, AgeAndMoneyRules) {
  struct Case {
    const char* what;
    AdoptionDesk desk;
    const char* refusal;
  };
  // The desk holds age, income, expense and balance, in that order. Both money limits are strict:
  // income must exceed expense and the balance must exceed the income, so 5000 against 5000 is
  // refused. The applicant of 23 has ample money and still gets the age text, which shows that age
  // is judged on its own.
  const Case cases[] = {
      {"23 whatever the money",
       {23, 50000, 0, 1e6f},
       "Application Rejected\nMinimum age requirement is 24"},
      {"24 with income over expense and under the balance", {24, 5000, 4000, 6000}, nullptr},
      {"the balance equal to the income",
       {24, 5000, 4000, 5000},
       "Application Rejected\nFinancial Instability"},
      {"income equal to the expense",
       {30, 4000, 4000, 9000},
       "Application Rejected\nFinancial Instability"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Roster t;
    AdoptionProfile p{"Mia", 4, "Female", 0, 2};
    const Verdict v = AdoptNow(t.r, c.desk, p);
    EXPECT_EQ(v.ok, c.refusal == nullptr);
    if (c.refusal) {
      EXPECT_EQ(v.text, c.refusal);
      // A refusal has no side effects: no slot is added and no panel opens.
      EXPECT_EQ(t.r.Count(), 0);
      EXPECT_TRUE(t.panels.empty());
    } else {
      ASSERT_EQ(t.r.Count(), 1);
      EXPECT_EQ(t.r.CharacterNames[0], "Mia");
      EXPECT_EQ(t.r.Age[0], 4);
      EXPECT_EQ(t.r.relationType[0], R::Chiild);
      EXPECT_EQ(t.r.partnerPrefrence[0], P::Homosexual);
      EXPECT_EQ(t.r.BirthDates[0], t.date);
      EXPECT_EQ(t.panels, (std::vector<int>{7}));
      // The same profile may be adopted again while it is on screen.
      EXPECT_TRUE(AdoptNow(t.r, c.desk, p).ok);
      EXPECT_EQ(t.r.Count(), 2);
    }
  }
}

}  // namespace
}  // namespace orv
