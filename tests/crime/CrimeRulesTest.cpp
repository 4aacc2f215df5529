/*
 * Checks the crime rules from single formulas up to whole outcomes: walking and lock-picking
 * speed, the length of a jail term, and what being caught, finishing a heist and serving years
 * change in the rest of the game. The larger tests set up a CrimeGame by hand, apply a rule
 * through its CrimeDesk, read the managers back and run seconds for what happens later, such as a
 * change of panel. Queued random values make the losses exact, and their order matters: the
 * player's four stats come first, then the contact.
 */
#include <gtest/gtest.h>

#include "crime/CrimeGame.h"
#include "family/CharacterHolder.h"

namespace orv {
namespace {

using testing::CrimeGame;

TEST(HeistAbilities, WalkingByFitnessAndUnlockingByIQ) {
  // The speed does not simply rise with fitness: it is 2 up to 30, falls to 1 from 31 to 49, then
  // steps to 2 at 50, 3 at 75 and 4 at 100. The cases sit on both sides of each border.
  struct Case {
    int fitness;
    float speed;
  } walks[] = {{0, 2.0f},  {30, 2.0f}, {31, 1.0f}, {49, 1.0f}, {50, 2.0f},
               {74, 2.0f}, {75, 3.0f}, {99, 3.0f}, {100, 4.0f}};
  for (const Case& c : walks) EXPECT_EQ(PlayerSpeedFor(c.fitness), c.speed) << c.fitness;
  // The rate is 0.02 per point with a floor of 0.2: 40 gives 0.8 and 11 gives 0.22, while 0 and 10
  // both give 0.2.
  struct IQCase {
    int smart;
    float rate;
  } picks[] = {{0, 0.2f}, {10, 0.2f}, {11, 0.22f}, {40, 0.8f}, {100, 2.0f}};
  for (const IQCase& c : picks) EXPECT_FLOAT_EQ(LockPickSpeedFor(c.smart), c.rate) << c.smart;

  CrimeGame g;
  g.m().player.Fitness = 31;
  g.m().player.Smart = 40;
  CrimeDesk d = g.Desk();
  // The desk works on the game's own managers, so the two results are read from the crime manager
  // afterwards.
  SetMiniPlayerSettings(d);
  EXPECT_EQ(g.m().crime.PlayerSpeed, 1.0f);
  EXPECT_FLOAT_EQ(g.m().crime.PlayerLockPickSpeed, 0.8f);
}

TEST(JailTerm, AYearPerTenthOfTheLootAtLeastTwo) {
  // Only whole tenths count: 14999 of 50000 is just under three tenths and gives 2 years, 15000
  // gives 3. Loot above the maximum is held at ten years.
  struct Case {
    float loot, maxLoot;
    int years;
  } cases[] = {
      {0.0f, 50000.0f, 2},      {10000.0f, 50000.0f, 2}, {14999.0f, 50000.0f, 2},
      {15000.0f, 50000.0f, 3},  {25000.0f, 50000.0f, 5}, {50000.0f, 50000.0f, 10},
      {500.0f, 0.0f, 2},  // a map without loot: the shortest term, no division by nothing
      {90000.0f, 50000.0f, 10},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JailTermFor(c.loot, c.maxLoot), c.years) << c.loot << " of " << c.maxLoot;
  }
}

TEST(Caught, TheLootIsLostTheTermServedAndTheGameGoesHomeAfterTwoSeconds) {
  CrimeGame g;
  auto& m = g.m();
  m.crime.LockPicks = 7;
  m.crime.MaxLoot = 50000.0f;
  // 15000 of 50000 is three tenths, hence the term of 3 years below.
  m.crime.MiniGameLoot = 15000.0f;
  g.maps.active = 1;
  m.finance.BankBalance = 800.0f;
  const int year = m.timeCode.year;
  // Being caught toggles the pause instead of setting it, so the state from before is kept and the
  // opposite expected.
  const bool paused = m.timeCode.isPaused;
  m.buttonMap.ActivatePanel(Panel::HeistSetUp);
  CrimeDesk d = g.Desk();
  CaughtInMiniGame(d);
  EXPECT_EQ(g.maps.active, -1);
  EXPECT_EQ(m.finance.BankBalance, 800.0f);
  EXPECT_EQ(m.crime.CurrentYearPassing, 3);
  EXPECT_EQ(m.timeCode.year, year + 3);
  EXPECT_NE(m.timeCode.isPaused, paused);
  // Caught keeps the figures of the heist on the set-up screen.
  EXPECT_EQ(m.crime.MaxLoot, 50000.0f);
  EXPECT_TRUE(m.dialogs.YearPassingDialog->Visible());
  EXPECT_EQ(g.Label("CrimeDialog/YearPassText"), "3 Years Later");
  // The checks at 1.5 and 2.5 seconds enclose the two-second delay.
  g.Seconds(1.5);
  EXPECT_EQ(m.buttonMap.ActivePanel(), static_cast<int>(Panel::HeistSetUp));
  g.Seconds(1.0);
  EXPECT_EQ(m.buttonMap.ActivePanel(), static_cast<int>(Panel::MainScreen));
}

TEST(Finished, TheLootIsBankedAndTheFiguresCleared) {
  CrimeGame g;
  auto& m = g.m();
  m.crime.MaxLoot = 50000.0f;
  m.crime.TotalGuards = 3;
  m.crime.MiniGameLoot = 12500.0f;
  g.maps.active = 0;
  m.finance.BankBalance = 100.0f;
  m.buttonMap.ActivatePanel(Panel::HeistSetUp);
  CrimeDesk d = g.Desk();
  // Unlike being caught, finishing pays the loot out, 100 + 12500 = 12600, and opens the main
  // screen without a wait.
  FinishMiniGame(d);
  EXPECT_EQ(g.maps.active, -1);
  EXPECT_EQ(m.finance.BankBalance, 12600.0f);
  EXPECT_EQ(g.Info(), "Loot Amount : $12.50K");
  EXPECT_EQ(m.crime.MaxLoot, 0.0f);
  EXPECT_EQ(m.crime.TotalGuards, 0);
  EXPECT_EQ(m.buttonMap.ActivePanel(), static_cast<int>(Panel::MainScreen));
}

TEST(Jail, YearsPassStatsFallJobsCoursesAndPlansEnd) {
  CrimeGame g;
  auto& m = g.m();
  m.timeCode.year = 2040;
  m.timeCode.month = 7;
  m.timeCode.date = 12;
  m.player.age = 30;
  m.crime.JailedTime = 2;
  m.jobs.ActiveJobs = {0};
  m.education.ActiveCourse = {1};
  m.actions.gymCost = 90.0f;
  m.actions.gymHour = 4;
  m.actions.gymFit = 3;
  m.actions.FoodCost = 900.0f;
  m.actions.FoodFit = 50;
  m.actions.FoodHappy = 20;
  m.actions.LibraryCost = 40.0f;
  m.actions.LibraryHour = 2;
  m.actions.LibraryIntelligence = 2;
  m.actions.SalonCost = 60.0f;
  m.actions.SalonHour = 1;
  m.actions.SalonLooks = 4;
  m.vehicles.MyVehicleList = {1};
  m.vehicles.vehicleAge[1] = 5;
  m.finance.BankBalance = 4321.0f;
  // Happiness, fitness, IQ and looks, at each end of their ranges.
  for (double v : {15, 29, 19, 15}) g.random.Push(v);
  g.Jail(4);
  EXPECT_EQ(m.crime.CurrentYearPassing, 4);
  EXPECT_EQ(m.timeCode.year, 2044);
  EXPECT_EQ(m.timeCode.month, 7);
  EXPECT_EQ(m.timeCode.date, 12);
  // The year kept is that of the release, 2040 + 4, not that of the arrest.
  EXPECT_EQ(m.crime.LastJailedYear, 2044);
  EXPECT_EQ(m.crime.JailedTime, 6);  // two terms add up
  EXPECT_EQ(m.player.age, 34);
  EXPECT_EQ(m.player.Happy, 15);
  EXPECT_EQ(m.player.Fitness, 29);
  EXPECT_EQ(m.player.Smart, 19);
  EXPECT_EQ(m.player.Looks, 15);
  EXPECT_TRUE(g.random.TakeErrors().empty());
  EXPECT_TRUE(m.jobs.ActiveJobs.empty());
  EXPECT_TRUE(m.education.ActiveCourse.empty());
  // Vehicle age counts months: four years add 4 * 12 = 48.
  EXPECT_EQ(m.vehicles.vehicleAge[1], 5 + 48);
  // Food does not end like the other plans but falls back to a basic one with its own cost and
  // effects.
  EXPECT_EQ(m.actions.FoodCost, 400.0f);
  EXPECT_EQ(m.actions.FoodFit, 35);
  EXPECT_EQ(m.actions.FoodHappy, 5);
  for (int v : {m.actions.gymHour, m.actions.gymFit, m.actions.LibraryHour,
                m.actions.LibraryIntelligence, m.actions.SalonHour, m.actions.SalonLooks})
    EXPECT_EQ(v, 0);
  for (float v : {m.actions.gymCost, m.actions.LibraryCost, m.actions.SalonCost})
    EXPECT_EQ(v, 0.0f);
  EXPECT_EQ(m.finance.BankBalance, 4321.0f);
  EXPECT_EQ(m.topPanel.Date->text, "12/07/2044");
}

TEST(Jail, ARentedHomeIsLostAndAnOwnedOneAges) {
  // Three years add 36 months to an owned home and leave its level alone. A rented one is given
  // up, and its age returns to 0.
  struct Case {
    bool rented;
    int home, level, age;
    int afterHome, afterLevel, afterAge;
  } cases[] = {
      {true, 2, 0, 30, PropertyHolder::kNoHome, 0, 0},
      {false, 3, 2, 30, 3, 2, 30 + 36},
  };
  for (const Case& c : cases) {
    CrimeGame g;
    PropertyHolder& h = g.m().property;
    h.myProperty = c.home;
    h.Level = c.level;
    h.itsRented = c.rented;
    h.propertyAge = c.age;
    // The frame lets the player's homeless flag follow the home set above. The age is then set
    // again, so that the count starts from a known value whatever the frame did to it.
    g.Frames(1);
    ASSERT_FALSE(g.m().player.IsHomeLess);
    h.propertyAge = c.age;
    g.Jail(3);
    EXPECT_EQ(h.myProperty, c.afterHome) << c.rented;
    EXPECT_EQ(h.Level, c.afterLevel) << c.rented;
    EXPECT_EQ(h.propertyAge, c.afterAge) << c.rented;
    EXPECT_FALSE(h.itsRented);
    // The flag is read after more frames, since it follows the property in the frame update.
    g.Frames(2);
    EXPECT_EQ(g.m().player.IsHomeLess, c.rented);
  }
}

// One contact through a term of two years, its draw rigged after the four stats'.
struct TieCase {
  RelationType relation;
  int strength;
  // Months in the relation before the term; for a strong tie they decide the range of the drop.
  int months;
  float balance;
  double draw;  // the contact's draw, or a negative value for none
  int strengthAfter;
  RelationType relationAfter;
};

TEST(Jail, TiesDecayAndAWeakMarriageEndsWithoutMoney) {
  // From 90 up the draw is subtracted: 95 - 79 = 16, 95 - 59 = 36, with smaller drops for longer
  // relations. A weaker tie takes the draw itself if that is smaller, so 50 with a draw of 29
  // becomes 29, while 10 stays 10.
  const TieCase cases[] = {
      // A friend of 95 after 10 months drops 60 to 79.
      {RelationType::Friend, 95, 10, 0.0f, 79, 16, RelationType::Friend},
      {RelationType::Friend, 95, 10, 0.0f, 60, 35, RelationType::Friend},
      {RelationType::Friend, 95, 40, 0.0f, 59, 36, RelationType::Friend},
      {RelationType::Friend, 95, 60, 0.0f, 20, 75, RelationType::Friend},
      // Below 90 the strength is the smaller of itself and a draw of 1 to 29.
      {RelationType::Friend, 50, 10, 0.0f, 29, 29, RelationType::Friend},
      {RelationType::Friend, 50, 10, 0.0f, 1, 1, RelationType::Friend},
      {RelationType::Friend, 10, 10, 0.0f, 29, 10, RelationType::Friend},
      {RelationType::Friend, 10, 10, 0.0f, 9, 9, RelationType::Friend},
      // A strong child keeps its strength; a weak one decays like anyone.
      {RelationType::Chiild, 95, 10, 0.0f, -1, 95, RelationType::Chiild},
      {RelationType::Chiild, 60, 10, 0.0f, 5, 5, RelationType::Chiild},
      // The spouse: divorced at 79 or less while the balance is under a million.
      {RelationType::LifePartner, 79, 10, 999999.0f, -1, 79, RelationType::ExLifePartner},
      {RelationType::LifePartner, 79, 10, 1000000.0f, -1, 79, RelationType::LifePartner},
      {RelationType::LifePartner, 80, 10, 0.0f, -1, 80, RelationType::LifePartner},
  };
  for (const TieCase& c : cases) {
    CrimeGame g;
    CharacterHolder& r = g.m().characters;
    const int slot =
        r.AddNewCharacter(0, "Noor", 1, 40, c.strength, 0, static_cast<int>(c.relation), 1);
    r.MonthInRelation[static_cast<std::size_t>(slot)] = c.months;
    // The spouse is also entered as the player's partner, because the divorce checks below read
    // the marriage flag and the partner's ID.
    if (c.relation == RelationType::LifePartner) r.GetinRelationship(true, slot, true);
    g.m().finance.BankBalance = c.balance;
    for (double v : {20, 20, 15, 20}) g.random.Push(v);
    // A negative draw queues nothing: a spouse and a strong child are expected to use no random
    // value.
    if (c.draw >= 0) g.random.Push(c.draw);
    g.Jail(2);
    const auto at = static_cast<std::size_t>(slot);
    const std::string what =
        std::to_string(c.strength) + " " + std::to_string(c.months) + " " + std::to_string(c.draw);
    EXPECT_EQ(r.Strength[at], c.strengthAfter) << what;
    EXPECT_EQ(r.relationType[at], c.relationAfter) << what;
    // Two years pass for the contact as well, as 24 months of relation and 2 years of age.
    EXPECT_EQ(r.MonthInRelation[at], c.months + 24) << what;
    EXPECT_EQ(r.Age[at], 42) << what;
    // An empty queue shows that the contact's value was really drawn, not just that the strength
    // happened to match.
    EXPECT_EQ(g.random.Queued(), 0u) << what;
    EXPECT_TRUE(g.random.TakeErrors().empty()) << what;
    if (c.relationAfter == RelationType::ExLifePartner) {
      // The marriage ends with the relation: no spouse is left behind in the records.
      EXPECT_FALSE(r.PlayerIsMarried);
      EXPECT_EQ(r.partnerID, -1);
    }
  }
}

TEST(Jail, TheOverlayReadsEachTermAndHidesThirteenSecondsAfterItsLastOpening) {
  CrimeGame g;
  auto& m = g.m();
  ui::Screen* overlay = m.dialogs.YearPassingDialog;
  g.Jail(2);
  EXPECT_EQ(g.Label("CrimeDialog/YearPassText"), "2 Years Later");
  g.Seconds(10.0);
  EXPECT_TRUE(overlay->Visible());
  // Jailed again while it is still up: it reads the new term and starts its 13 s again.
  g.Jail(5);
  EXPECT_EQ(g.Label("CrimeDialog/YearPassText"), "5 Years Later");
  // Twenty seconds after the first opening its own 13 have long run out, but only 10 of the second
  // have. A hide left over from the first would fail here.
  g.Seconds(10.0);
  EXPECT_TRUE(overlay->Visible());
  g.Seconds(3.5);
  EXPECT_FALSE(overlay->Visible());
  // Opening must also work after the overlay has hidden itself.
  g.Jail(3);
  EXPECT_TRUE(overlay->Visible());
  EXPECT_EQ(g.Label("CrimeDialog/YearPassText"), "3 Years Later");
}

TEST(RunningState, TheHeistScreenHoldsTheCalendarAndLocksTheGame) {
  struct Case {
    bool shown, pausedBefore;
    bool pausedAfter, running;
  } cases[] = {
      {true, false, true, true},
      {true, true, true, true},
      {false, true, true, false},  // not resumed when the heist ends
      {false, false, false, false},
  };
  for (const Case& c : cases) {
    CrimeManager crime;
    // Starts as the opposite of the expected value, so a call that left the flag alone would fail.
    crime.MiniHeistIsRunning = !c.running;
    bool paused = c.pausedBefore;
    // The pause flag is changed in place: a shown heist sets it, and a hidden one leaves it as it
    // was.
    EXPECT_EQ(HeistRunningState(crime, paused, c.shown), c.shown);
    EXPECT_EQ(paused, c.pausedAfter);
    EXPECT_EQ(crime.MiniHeistIsRunning, c.running);
  }
}

}  // namespace
}  // namespace orv

namespace orv {
namespace {

TEST(RunningState, InPlayTheHeistScreenPausesLocksAndUndoesTheCaughtToggle) {
  testing::CrimeGame g;
  auto& m = g.m();
  // A stand-in for the heist screen in its slot.
  auto& heist = g.ui().Add<ui::Screen>("HeistStandIn", ui::Layout::FullScreen);
  heist.Hide();
  m.buttonMap.SetPanel(Panel::HeistMiniGame, &heist);
  // Starts unpaused, so the pause seen after the frame must come from the heist screen.
  m.timeCode.isPaused = false;
  m.buttonMap.ActivatePanel(Panel::HeistMiniGame);
  g.Frames(1);
  EXPECT_TRUE(m.timeCode.isPaused);
  EXPECT_TRUE(m.crime.MiniHeistIsRunning);
  EXPECT_TRUE(m.dialogs.ScreenLock->Visible());
  // Caught: the toggle resumes the calendar for a moment; the next frame holds it again.
  m.crime.MaxLoot = 1000.0f;
  CrimeDesk d = g.Desk();
  CaughtInMiniGame(d);
  // The calendar was held, so the toggle of being caught releases it. The heist panel is still the
  // active one, which is why the next frame pauses again.
  EXPECT_FALSE(m.timeCode.isPaused);
  g.Frames(1);
  EXPECT_TRUE(m.timeCode.isPaused);
  // Past the two-second delay the main screen is up, and the frames since then have cleared the
  // running flag and the lock.
  g.Seconds(2.5);
  EXPECT_EQ(m.buttonMap.ActivePanel(), static_cast<int>(Panel::MainScreen));
  EXPECT_FALSE(m.crime.MiniHeistIsRunning);
  EXPECT_FALSE(m.dialogs.ScreenLock->Visible());
  // Leaving the heist does not resume the calendar.
  EXPECT_TRUE(m.timeCode.isPaused);
  m.buttonMap.SetPanel(Panel::HeistMiniGame, nullptr);
}

}  // namespace
}  // namespace orv
