// The self-care plans' table and rules on plain values, and the buttons built from the table.
#include <gtest/gtest.h>

#include <span>
#include <string>

#include "player/PlayerGame.h"
#include "player/SelfCareRules.h"

namespace orv {
namespace {

// The plan fields of one kind and the week, as plain values.
struct Plans {
  float cost = 0.0f;
  int hours = 0;
  int boost = 0;
  int weekTime = 80;
  // The result refers to this object's own members, so a plan taken through it shows up in cost,
  // hours and boost. The object has to outlive it.
  PlanFields Fields() { return {cost, hours, boost}; }
};

TEST(SelfCareRules, EveryPlanButtonIsLabelledFromItsOwnNumbers) {
  testing::PlayerGame t;
  const struct {
    const char* screen;
    std::span<const CarePlan> plans;
    std::vector<std::string> labels;
  } screens[] = {
      {"Gym",
       kGymPlans,
       {"Basic\n$400 / month, 4 h", "Regular\n$800 / month, 8 h", "Athlete\n$1600 / month, 12 h",
        "Champion\n$3200 / month, 16 h"}},
      {"Food",
       kFoodPlans,
       {"Cheap and filling\n$400 / month", "Cheap treats\n$550 / month",
        "Clean eating\n$1000 / month", "Gourmet\n$1500 / month", "Balanced\n$3000 / month",
        "Private chef\n$5000 / month"}},
      {"Library", kLibraryPlans, {"Reader\n$200 / month, 1 h", "Scholar\n$400 / month, 2 h"}},
      {"Salon", kSalonPlans, {"Trim\n$200 / month, 1 h", "Makeover\n$400 / month, 2 h"}},
  };
  for (const auto& s : screens) {
    // Guards the indexing below, and makes a plan added to a table fail here until its label is
    // listed.
    ASSERT_EQ(s.plans.size(), s.labels.size()) << s.screen;
    for (std::size_t i = 0; i < s.plans.size(); ++i) {
      const std::string path = std::string(s.screen) + "/" + s.plans[i].button;
      auto* b = t.ui().FindAs<ui::Button>(path);
      ASSERT_NE(b, nullptr) << path;
      // The literal pins the wording and the numbers, and the next check ties the button to
      // PlanLabel, so a change to either one shows up.
      EXPECT_EQ(b->text, s.labels[i]) << path;
      EXPECT_EQ(b->text, PlanLabel(s.plans[i])) << path;
      EXPECT_EQ(b->icon, s.plans[i].icon) << path;
    }
  }
}

TEST(SelfCareRules, APlanAsksForTheHoursFirstThenTheMoney) {
  const CarePlan& basic = kGymPlans[0];  // 4 h, $400
  const struct {
    int weekTime;
    float balance;
    bool ok;
    std::optional<std::string> text;
  } cases[] = {
      {3, 0.0f, false, "Insufficient Week-Time"},
      {3, 9999.0f, false, "Insufficient Week-Time"},
      {4, 399.0f, false, "Insufficient funds"},
      {4, 400.0f, true, std::nullopt},
  };
  // The first row lacks both hours and money and gets the time message, which proves the order.
  // The last has exactly 4 h and $400, so equal is enough.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.weekTime);
    Plans p;
    p.weekTime = c.weekTime;
    const Verdict v = TakePlan(p.Fields(), p.weekTime, c.balance, basic);
    EXPECT_EQ(v.ok, c.ok);
    EXPECT_EQ(v.text, c.text);
    // A refusal must leave all four values as they were. When accepted, the 4 free hours drop to
    // 0.
    EXPECT_EQ(p.hours, c.ok ? 4 : 0);
    EXPECT_EQ(p.cost, c.ok ? 400.0f : 0.0f);
    EXPECT_EQ(p.boost, c.ok ? 25 : 0);
    EXPECT_EQ(p.weekTime, c.ok ? c.weekTime - 4 : c.weekTime);
  }
}

TEST(SelfCareRules, ChangingPlansGivesUpOnlyTheDifferenceAndTheSalonAsksForMore) {
  Plans gym;
  ASSERT_TRUE(TakePlan(gym.Fields(), gym.weekTime, 5000.0f, kGymPlans[3]).ok);  // 16 h
  // 80 - 16.
  EXPECT_EQ(gym.weekTime, 64);
  // A smaller plan returns the hours it no longer books.
  ASSERT_TRUE(TakePlan(gym.Fields(), gym.weekTime, 5000.0f, kGymPlans[1]).ok);  // 8 h
  // 64 + 16 - 8: the old plan's hours come back before the new ones are taken.
  EXPECT_EQ(gym.weekTime, 72);
  EXPECT_EQ(gym.cost, 800.0f);
  // StopPlan is not handed the week, so it clears the plan's fields and leaves weekTime alone. Its
  // result tells whether there was a plan to end.
  EXPECT_TRUE(StopPlan(gym.Fields()));
  EXPECT_FALSE(StopPlan(gym.Fields())) << "already off";

  // The trim books 1 h and $200 but asks for 4 h and $400 free.
  Plans salon;
  salon.weekTime = 3;
  EXPECT_EQ(TakePlan(salon.Fields(), salon.weekTime, 1000.0f, kSalonPlans[0]).text,
            "Insufficient Week-Time");
  salon.weekTime = 4;
  EXPECT_EQ(TakePlan(salon.Fields(), salon.weekTime, 399.0f, kSalonPlans[0]).text,
            "Insufficient funds");
  ASSERT_TRUE(TakePlan(salon.Fields(), salon.weekTime, 400.0f, kSalonPlans[0]).ok);
  // 4 - 1: the week loses the hour that is booked, not the four that were asked for.
  EXPECT_EQ(salon.weekTime, 3);
  EXPECT_EQ(salon.cost, 200.0f);
  EXPECT_EQ(salon.boost, 20);
}

TEST(SelfCareRules, AFoodPlanTheBalanceCannotCoverIsRefusedWithoutAWord) {
  // A plan already in force, so the refusal can be seen to keep it instead of clearing it.
  float cost = 400.0f;
  int fitness = 35;
  int happiness = 5;
  const CarePlan& chef = kFoodPlans[5];  // $5000
  const Verdict refused = TakeFoodPlan({cost, fitness, happiness}, 4999.0f, chef);
  EXPECT_FALSE(refused.ok);
  // With no text the caller has nothing to show, unlike the refusals of the other plans, which
  // name what is lacking.
  EXPECT_EQ(refused.text, std::nullopt);
  EXPECT_EQ(cost, 400.0f);
  ASSERT_TRUE(TakeFoodPlan({cost, fitness, happiness}, 5000.0f, chef).ok);
  EXPECT_EQ(cost, 5000.0f);
  // The new plan replaces the old one: 50, not 35 + 50.
  EXPECT_EQ(fitness, 50);
  EXPECT_EQ(happiness, 40);
}

}  // namespace
}  // namespace orv
