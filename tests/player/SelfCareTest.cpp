/*
 * Presses the plan buttons of the gym, food, library and salon screens in a headless game and
 * checks what ends up in the ActionManager. A press tests the free hours and the balance, books
 * cost, hours and boost, and raises UpdateNow; the next frame then turns the booked values into
 * the player's targets and the hours left in the week. Since a frame works WeekTime out again,
 * tests that need a certain number of free hours set it after opening the panel and click before
 * running a frame. Booking takes no money from the balance.
 */
#include <gtest/gtest.h>

#include <string>

#include "player/PlayerGame.h"

namespace orv {
namespace {

using testing::PlayerGame;

// The panel numbers that ActivatePanel takes. BookedFor uses them too, to pick the fields to read.
constexpr int kGym = 5, kFood = 6, kLibrary = 9, kSalon = 10;

// What one plan button asks for and what it books.
struct PlanCase {
  int panel;
  const char* button;
  // What the button asks for is kept apart from what it books because the two differ at the salon:
  // Plan1 wants 4 h and $400 free but books 1 h and $200. In the other rows they agree.
  int hoursNeeded;
  float moneyNeeded;
  float cost;
  int hours;
  int boost;      // fitness, IQ or looks
  int foodHappy;  // food plans only
};
const PlanCase kPlans[] = {
    {kGym, "Gym/Plan1", 4, 400, 400, 4, 25, 0},
    {kGym, "Gym/Plan2", 8, 800, 800, 8, 35, 0},
    {kGym, "Gym/Plan3", 12, 1600, 1600, 12, 40, 0},
    {kGym, "Gym/Plan4", 16, 3200, 3200, 16, 50, 0},
    {kFood, "Food/Plan1Cheap", 0, 400, 400, 0, 35, 5},
    {kFood, "Food/Plan2Cheap", 0, 550, 550, 0, 5, 30},
    {kFood, "Food/Plan1Pure", 0, 1000, 1000, 0, 50, 10},
    {kFood, "Food/Plan2Pure", 0, 1500, 1500, 0, 10, 40},
    {kFood, "Food/Plan1Balance", 0, 3000, 3000, 0, 35, 30},
    {kFood, "Food/Plan2Balance", 0, 5000, 5000, 0, 50, 40},
    {kLibrary, "Library/Plan1", 1, 200, 200, 1, 15, 0},
    {kLibrary, "Library/Plan2", 2, 400, 400, 2, 30, 0},
    {kSalon, "Salon/Plan1", 4, 400, 200, 1, 20, 0},
    {kSalon, "Salon/Plan2", 8, 800, 400, 2, 30, 0},
};

// The plan fields of the screen a case belongs to.
struct Booked {
  float cost;
  int hours, boost, happy;
};
// Takes a copy of the values as they are now, so it has to be called after the click under test. A
// part the screen does not have reads as 0, which lets one set of checks serve all four screens.
// Any panel other than the first three reads the salon's fields.
Booked BookedFor(int panel, const ActionManager& a) {
  switch (panel) {
    case kGym:
      return {a.gymCost, a.gymHour, a.gymFit, 0};
    case kFood:
      return {a.FoodCost, 0, a.FoodFit, a.FoodHappy};
    case kLibrary:
      return {a.LibraryCost, a.LibraryHour, a.LibraryIntelligence, 0};
    default:
      return {a.SalonCost, a.SalonHour, a.SalonLooks, 0};
  }
}

std::string What(const PlanCase& c) { return c.button; }

TEST(Plans, EachPlanBooksItsCostHoursAndBoostWhenExactlyAffordable) {
  for (const PlanCase& c : kPlans) {
    PlayerGame t;
    t.m().buttonMap.ActivatePanel(c.panel);
    t.p().UpdateNow = false;  // the food screen asks on opening
    // Exactly what is asked for and not a dollar or an hour more, so this also fixes the limit:
    // having just enough is accepted.
    t.m().finance.BankBalance = c.moneyNeeded;
    t.p().WeekTime = c.hoursNeeded;
    ASSERT_TRUE(t.Click(c.button)) << What(c);
    const Booked b = BookedFor(c.panel, t.plans());
    EXPECT_EQ(b.cost, c.cost) << What(c);
    EXPECT_EQ(b.hours, c.hours) << What(c);
    EXPECT_EQ(b.boost, c.boost) << What(c);
    EXPECT_EQ(b.happy, c.foodHappy) << What(c);
    // Cleared after the panel was opened, so the click must have set it.
    EXPECT_TRUE(t.p().UpdateNow) << What(c);
    // The message is put together only when the check fails, so the box is read only when there is
    // one.
    EXPECT_FALSE(t.Info()) << What(c) << ": " << *t.Info();
    // Choosing costs nothing now: the ledger takes the fee with the month.
    EXPECT_EQ(t.m().finance.BankBalance, c.moneyNeeded) << What(c);
  }
}

TEST(Plans, RefusedWithoutTheHoursOrTheMoneyAndTimeIsCheckedFirst) {
  struct Short {
    const char* what;
    int hoursShort;
    float moneyShort;
  };
  // "Both" is there for the order of the tests: with hours and money lacking, the message must be
  // the one about time.
  const Short shorts[] = {{"an hour short", 1, 0}, {"a dollar short", 0, 1}, {"both", 1, 1}};
  for (const PlanCase& c : kPlans) {
    for (const Short& s : shorts) {
      if (c.panel == kFood && s.hoursShort) continue;  // food takes no hours
      PlayerGame t;
      t.m().buttonMap.ActivatePanel(c.panel);
      t.p().UpdateNow = false;
      t.m().finance.BankBalance = c.moneyNeeded - s.moneyShort;
      t.p().WeekTime = c.hoursNeeded - s.hoursShort;
      ASSERT_TRUE(t.Click(c.button)) << What(c);
      const Booked b = BookedFor(c.panel, t.plans());
      EXPECT_EQ(b.cost, 0.0f) << What(c) << ", " << s.what;
      // One sum covers the three values, since no plan in the table books a negative amount that
      // could cancel another.
      EXPECT_EQ(b.hours + b.boost + b.happy, 0) << What(c) << ", " << s.what;
      EXPECT_FALSE(t.p().UpdateNow) << What(c) << ", " << s.what;
      if (c.panel == kFood) {
        EXPECT_FALSE(t.Info()) << What(c) << ": food refuses silently";
      } else {
        // Any shortage of hours selects the time message, including the case that is a dollar
        // short as well.
        EXPECT_EQ(t.Info(), s.hoursShort ? "Insufficient Week-Time" : "Insufficient funds")
            << What(c) << ", " << s.what;
      }
    }
  }
}

TEST(Plans, TheSalonAsksForMoreThanItBooks) {
  PlayerGame t;
  t.m().buttonMap.ActivatePanel(kSalon);
  t.m().finance.BankBalance = 10000.0f;
  t.p().WeekTime = 3;  // the plan books 1 hour but asks for 4
  ASSERT_TRUE(t.Click("Salon/Plan1"));
  EXPECT_EQ(t.Info(), "Insufficient Week-Time");
  EXPECT_EQ(t.plans().SalonHour, 0);
  t.CloseInfo();

  // 300 and 10 free hours: the library's 200 is taken, the salon's 200 is not.
  t.m().finance.BankBalance = 300.0f;
  t.p().WeekTime = 10;
  t.m().buttonMap.ActivatePanel(kLibrary);
  ASSERT_TRUE(t.Click("Library/Plan1"));
  EXPECT_FALSE(t.Info());
  EXPECT_EQ(t.plans().LibraryCost, 200.0f);
  t.m().buttonMap.ActivatePanel(kSalon);
  // Ten free hours pass the salon's test for 4, and the library plan took nothing from the 300.
  // The message can therefore only come from the $400 the salon asks for.
  ASSERT_TRUE(t.Click("Salon/Plan1"));
  EXPECT_EQ(t.Info(), "Insufficient funds");
  EXPECT_EQ(t.plans().SalonCost, 0.0f);
}

TEST(Plans, SwitchingDoesNotCreditTheHoursOfThePlanReplaced) {
  PlayerGame t;
  t.m().finance.BankBalance = 10000.0f;
  t.m().buttonMap.ActivatePanel(kGym);
  ASSERT_TRUE(t.Click("Gym/Plan1"));
  t.Frames(1);  // the week is recomputed from the booked hours
  // 80 less the 4 hours booked at the gym.
  EXPECT_EQ(t.p().WeekTime, 76);

  t.p().WeekTime = 7;  // the rest of the week is taken
  ASSERT_TRUE(t.Click("Gym/Plan2"));
  // Plan2 needs 8 hours. Counting the 4 already booked there would be 11, but only the 7 free ones
  // are compared, so the press is refused and Plan1 stays.
  EXPECT_EQ(t.Info(), "Insufficient Week-Time");
  EXPECT_EQ(t.plans().gymHour, 4);
  t.CloseInfo();

  // Exactly the 8 hours of the new plan, which is enough with no help from the old one.
  t.p().WeekTime = 8;
  ASSERT_TRUE(t.Click("Gym/Plan2"));
  EXPECT_FALSE(t.Info());
  EXPECT_EQ(t.plans().gymHour, 8);
  EXPECT_EQ(t.plans().gymFit, 35);
}

TEST(Plans, StoppingEndsAPlanAndAnOffPlanIsLeftAlone) {
  struct Case {
    int panel;
    const char* plan;
    const char* stop;
    const char* label;  // a label the stop refreshes
  };
  const Case cases[] = {
      {kGym, "Gym/Plan3", "Gym/StopGym", "Gym/Charges"},
      {kLibrary, "Library/Plan2", "Library/StopLibrary", "Library/Charges"},
      {kSalon, "Salon/Plan2", "Salon/StopSalon", "Salon/Charges"},
  };
  for (const Case& c : cases) {
    PlayerGame t;
    t.m().finance.BankBalance = 10000.0f;
    t.m().buttonMap.ActivatePanel(c.panel);
    auto* label = t.ui().FindAs<ui::Label>(c.label);
    ASSERT_NE(label, nullptr) << c.label;

    // A marker that no redraw would write. If it survives the click, the label was not touched.
    label->text = "untouched";
    ASSERT_TRUE(t.Click(c.stop));
    EXPECT_EQ(label->text, "untouched") << c.stop << ": nothing to stop, nothing redrawn";
    EXPECT_FALSE(t.p().UpdateNow) << c.stop;

    ASSERT_TRUE(t.Click(c.plan));
    // Choosing the plan raised the flag, so it is lowered again to show that stopping raises it
    // too.
    t.p().UpdateNow = false;
    ASSERT_TRUE(t.Click(c.stop));
    const Booked b = BookedFor(c.panel, t.plans());
    EXPECT_EQ(b.cost, 0.0f) << c.stop;
    EXPECT_EQ(b.hours, 0) << c.stop;
    EXPECT_EQ(b.boost, 0) << c.stop;
    EXPECT_EQ(label->text, "$000") << c.stop;
    EXPECT_TRUE(t.p().UpdateNow) << c.stop;
  }
}

TEST(Plans, AnyNonZeroPartCountsAsAPlanToStop) {
  // A plan left half set (only its hours, say) is still ended in full.
  PlayerGame t;
  t.m().buttonMap.ActivatePanel(kGym);
  // Written straight into the field, with cost and boost still 0, so a stop that looked at the
  // cost alone would miss it.
  t.plans().gymHour = 4;
  ASSERT_TRUE(t.Click("Gym/StopGym"));
  EXPECT_EQ(t.plans().gymHour, 0);
  EXPECT_TRUE(t.p().UpdateNow);
}

TEST(PlanLabels, WrittenOnOpeningAndAfterEveryChange) {
  PlayerGame t;
  ActionManager& a = t.plans();
  t.m().finance.BankBalance = 10000.0f;

  t.m().buttonMap.ActivatePanel(kGym);
  EXPECT_EQ(t.Label("Gym/Charges"), "$000");
  EXPECT_EQ(t.Label("Gym/Hour"), "0 H");
  EXPECT_EQ(t.Label("Gym/Fitness"), "0% BOOST");
  ASSERT_TRUE(t.Click("Gym/Plan1"));
  EXPECT_EQ(t.Label("Gym/Charges"), "$400");
  // The gym writes a space before the H, and the library and salon do not.
  EXPECT_EQ(t.Label("Gym/Hour"), "4 H");
  EXPECT_EQ(t.Label("Gym/Fitness"), "25% BOOST");

  t.m().buttonMap.ActivatePanel(kLibrary);
  ASSERT_TRUE(t.Click("Library/Plan1"));
  EXPECT_EQ(t.Label("Library/Charges"), "$200");
  EXPECT_EQ(t.Label("Library/Hour"), "1H");
  EXPECT_EQ(t.Label("Library/Boost"), "+15% Boost");

  // The salon says "/Month" when it opens and "%" after a change.
  a.SalonCost = 200.0f;
  // Set without a click, so the opening is what writes these labels, from the fields as they
  // stand.
  a.SalonHour = 1;
  a.SalonLooks = 20;
  t.m().buttonMap.ActivatePanel(kSalon);
  EXPECT_EQ(t.Label("Salon/Charges"), "$200");
  EXPECT_EQ(t.Label("Salon/Hour"), "1H");
  EXPECT_EQ(t.Label("Salon/Boost"), "+20/Month");
  ASSERT_TRUE(t.Click("Salon/Plan2"));
  EXPECT_EQ(t.Label("Salon/Boost"), "+30%");
  EXPECT_EQ(t.Label("Salon/Hour"), "2H");
  ASSERT_TRUE(t.Click("Salon/StopSalon"));
  EXPECT_EQ(t.Label("Salon/Boost"), "+0%");
  // Leaves the screen and comes back, because the "/Month" wording belongs to the opening.
  t.m().buttonMap.ActivatePanel(2);
  t.m().buttonMap.ActivatePanel(kSalon);
  EXPECT_EQ(t.Label("Salon/Boost"), "+0/Month");

  a.FoodCost = 400.0f;
  a.FoodFit = 35;
  a.FoodHappy = 5;
  t.p().UpdateNow = false;
  t.m().buttonMap.ActivatePanel(kFood);
  EXPECT_TRUE(t.p().UpdateNow);  // opening the food screen asks for new targets
  EXPECT_EQ(t.Label("Food/Charges"), "$400");
  EXPECT_EQ(t.Label("Food/FitnessText"), "35% BOOST");
  EXPECT_EQ(t.Label("Food/HappinessText"), "5% BOOST");
  ASSERT_TRUE(t.Click("Food/Plan2Pure"));
  // 1500 has reached the thousands, where amounts are written with two decimals and a letter,
  // unlike the $400 above.
  EXPECT_EQ(t.Label("Food/Charges"), "$1.50K");
  EXPECT_EQ(t.Label("Food/FitnessText"), "10% BOOST");
  EXPECT_EQ(t.Label("Food/HappinessText"), "40% BOOST");
}

TEST(Plans, AChosenPlanMovesTheTargetsOnTheNextFrame) {
  PlayerGame t;
  t.m().finance.BankBalance = 10000.0f;
  // Looks and smartness build on the values the player was born with, so these are set apart from
  // zero to show up in the sums below.
  t.p().BornLooks = 10;
  t.p().BornSmart = 20;
  const struct {
    int panel;
    const char* button;
  } presses[] = {{kGym, "Gym/Plan2"},
                 {kFood, "Food/Plan1Pure"},
                 {kLibrary, "Library/Plan2"},
                 {kSalon, "Salon/Plan1"}};
  for (const auto& press : presses) {
    t.m().buttonMap.ActivatePanel(press.panel);
    ASSERT_TRUE(t.Click(press.button)) << press.button;
  }
  // The four clicks have only booked the plans. The targets stay put until a frame sees UpdateNow.
  EXPECT_EQ(t.p().GymFitnessThrushhold, 0);
  t.Frames(1);
  // Gym and food both feed this target: 35 from the gym plan and 50 from the food plan. Happiness
  // below comes from food alone.
  EXPECT_EQ(t.p().GymFitnessThrushhold, 35 + 50);
  EXPECT_EQ(t.p().MinHappinessThrushhold, 10);
  EXPECT_EQ(t.p().MinSmartnessThrushhold, 20 + 30);
  EXPECT_EQ(t.p().MinLooksThrushhold, 10 + 20);
  // 69 hours are left. Food books none, and the salon counts with its 1 booked hour, not the 4 it
  // asked for.
  EXPECT_EQ(t.p().WeekTime, 80 - 8 - 2 - 1);
}

}  // namespace
}  // namespace orv
