// The monthly body rules on plain values, a scripted random source and a recording sink.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/random/Random.h"
#include "player/StatRules.h"

namespace orv {
namespace {

using Minis = std::vector<std::string>;

// The defaults describe a healthy player whom no rule harms, so a test changes only what it is
// about.
struct Record {
  int health = 100, fitness = 50, happy = 50;
  bool depression = false, obesity = false, fever = false, viral = false, bacterial = false;
  int threshold = 100;
  int minimumFitness = 30;
  bool homeless = false, foodless = false;
  // The rules change this record through the returned Body, so the record must outlive it. The
  // values are matched by position, so their order has to follow the fields of stats::Body.
  stats::Body Body() {
    return {health, fitness,   happy,     depression,     obesity,  fever,
            viral,  bacterial, threshold, minimumFitness, homeless, foodless};
  }
};

TEST(StatRules, ADriftSaysItsMessageOncePerFall) {
  RecordedMessages said;
  int happy = 38;
  bool low = false;
  // Happiness goes 36, 34, 32, 30. The flag rises at 34, the first value at or below 35, and the
  // later months add no message.
  for (int month = 0; month < 4; ++month) stats::Drift(happy, 0, low, 35, said, "Low Happines");
  EXPECT_EQ(happy, 30);
  EXPECT_TRUE(low);
  EXPECT_EQ(said.minis, Minis{"Low Happines"});
  stats::Drift(happy, 100, low, 35, said, "Low Happines");
  EXPECT_TRUE(low) << "still at or below the mark";
  // The climb goes 32, 34, 36, so the flag clears only on the third month up.
  stats::Drift(happy, 100, low, 35, said, "Low Happines");
  stats::Drift(happy, 100, low, 35, said, "Low Happines");
  EXPECT_FALSE(low);
  // 36 drops to 34, a new fall below the mark, yet the null message adds nothing to the list.
  stats::Drift(happy, 0, low, 35, said, nullptr);  // a stat without a message stays silent
  EXPECT_EQ(said.minis.size(), 1u);
}

TEST(StatRules, TheIllnessRollDrawsOnceOrTwiceInItsBands) {
  const struct {
    std::vector<double> draws;
    bool fever, viral, bacterial;
    std::size_t used;
  } cases[] = {
      {{20}, true, false, false, 1},      {{21, 14}, false, true, false, 2},
      {{25, 15}, false, false, true, 2},  {{25, 24}, false, false, true, 2},
      {{25, 25}, false, false, false, 2}, {{26, 1}, false, false, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.draws.front());
    ScriptedRandom random(1);
    for (double d : c.draws) random.Push(d);
    RecordedMessages said;
    Record r;
    // Called directly, the roll does not look at fitness: the record's 50 is well above its
    // minimum of 30 and the draws still happen.
    stats::IllnessRoll(r.Body(), random, said);
    EXPECT_EQ(r.fever, c.fever);
    EXPECT_EQ(r.viral, c.viral);
    EXPECT_EQ(r.bacterial, c.bacterial);
    // Pushed values minus those still queued gives the number of draws, which separates a fever's
    // single draw from the two that the other illnesses need.
    EXPECT_EQ(c.draws.size() - random.Queued(), c.used);
    const bool ill = c.fever || c.viral || c.bacterial;
    EXPECT_EQ(said.minis,
              ill ? Minis{"You are not felling well : Go to Hospital for checkup"} : Minis{});
  }
  // An ill player draws nothing.
  ScriptedRandom random(1);
  // A 1 would mean a fever if drawn, so finding it still queued shows that the existing infection
  // stopped the roll first.
  random.Push(1);
  RecordedMessages said;
  Record r;
  r.viral = true;
  stats::IllnessRoll(r.Body(), random, said);
  EXPECT_EQ(random.Queued(), 1u);
}

TEST(StatRules, HealthStepsAndTheEndOfALife) {
  RecordedMessages said;
  Record r;
  r.health = 100;
  EXPECT_FALSE(stats::HealthStep(r.Body(), said));
  EXPECT_EQ(r.health, 100);
  EXPECT_TRUE(said.minis.empty()) << "full health and a full target: nothing moves";

  r.foodless = true;
  r.health = 60;
  EXPECT_FALSE(stats::HealthStep(r.Body(), said));
  EXPECT_EQ(r.health, 10);
  // The return value reports that life has ended. 60 falls to 10 and returns false, then 10 falls
  // to -40 and returns true, with no clamping at zero.
  EXPECT_TRUE(stats::HealthStep(r.Body(), said));
  EXPECT_EQ(r.health, -40);
  EXPECT_EQ(said.minis, (Minis{"Health Decreasing", "Health Decreasing"}));
}

TEST(StatRules, BodyAndMindSaysEachConditionOnce) {
  ScriptedRandom random(1);
  RecordedMessages said;
  Record r;
  r.happy = 24;
  r.fitness = 19;
  // This rule only judges the values and does not drift them, so a second call sees the same 24
  // and 19 and has nothing new to say. Fitness 19 is in the obese range, so no illness roll needs
  // a scripted draw.
  stats::BodyAndMind(r.Body(), random, said);
  stats::BodyAndMind(r.Body(), random, said);
  EXPECT_TRUE(r.depression);
  EXPECT_TRUE(r.obesity);
  // Both values are the lowest that end their condition. Only the end of obesity has a message;
  // depression clears silently.
  r.happy = 25;
  r.fitness = 30;
  stats::BodyAndMind(r.Body(), random, said);
  EXPECT_FALSE(r.depression);
  EXPECT_FALSE(r.obesity);
  EXPECT_EQ(said.minis, (Minis{"You are depressed : stay happy",
                               "You are suffering with obesity : start exercising",
                               "You are getting fit : great job"}));
}

TEST(StatTrends, ADriftingStatsCourseAndItsWarning) {
  using stats::kFitness, stats::kHappiness, stats::kIQ, stats::kLooks;
  struct Case {
    int stat, current, target, minimumFitness;
    int perMonth;
    bool warning;
  };
  // The warning looks at where the stat will settle, not just at where it is. Happiness falling to
  // 26 will swing to 24, which is depression, while happiness climbing from 20 toward 27 settles
  // at 26 and 28. IQ and looks carry no warning even when heading for 10 or 0.
  const Case cases[] = {
      {kFitness, 30, 60, 30, +2, false},
      {kFitness, 60, 35, 30, -2, false},
      {kFitness, 35, 35, 30, 0, false},  // at its target: steady
      {kFitness, 60, 46, 45, -2, true},  // at rest it swings down to 44, under the minimum
      {kFitness, 40, 47, 45, +2, false},
      {kFitness, 20, 64, 60, +2, false},   // below the minimum, climbing out of it
      {kHappiness, 50, 26, 30, -2, true},  // the swing reaches 24: depression
      {kHappiness, 20, 27, 30, +2, false},
      {kHappiness, 10, 10, 30, 0, true},  // depressed and staying so
      {kIQ, 50, 10, 30, -2, false},
      {kLooks, 50, 0, 30, -2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message()
                 << "stat " << c.stat << " at " << c.current << " toward " << c.target);
    const stats::Trend t = stats::DriftTrend(c.stat, c.current, c.target, c.minimumFitness);
    EXPECT_EQ(t.target, c.target);
    EXPECT_EQ(t.perMonth, c.perMonth);
    EXPECT_EQ(t.warning, c.warning);
    // The monthly rule moves the stat as the trend says; at its target it comes back in two.
    RecordedMessages said;
    int stat = c.current;
    bool low = false;
    stats::Drift(stat, c.target, low, 0, said, nullptr);
    if (c.perMonth != 0) {
      EXPECT_EQ(stat - c.current, c.perMonth);
    } else {
      // At the target one month goes down and the next comes back, for example 35 to 33 to 35,
      // which is why the trend calls it 0 per month.
      stats::Drift(stat, c.target, low, 0, said, nullptr);
      EXPECT_EQ(stat, c.current);
    }
  }
}

TEST(StatTrends, HealthFollowsTheMonthlyHealthRule) {
  struct Case {
    const char* what;
    Record r;
    int target, perMonth;
    bool warning;
  };
  // Builds a record from the defaults with one change applied, so each row shows only what sets it
  // apart.
  auto with = [](auto change) {
    Record r;
    change(r);
    return r;
  };
  const Case cases[] = {
      {"full and held full", with([](Record& r) { r.health = 100; }), 100, 0, false},
      {"recovering", with([](Record& r) { r.health = 50; }), 100, +10, false},
      {"a last step short of full", with([](Record& r) { r.health = 96; }), 100, +4, false},
      {"at a lower pull", with([](Record& r) { r.health = r.threshold = 80; }), 80, 0, false},
      {"above a lower pull", with([](Record& r) {
         r.health = 90;
         r.threshold = 80;
       }),
       80, -10, false},
      {"a fever", with([](Record& r) { r.fever = true; }), 0, -20, true},
      {"unfit", with([](Record& r) { r.fitness = 4; }), 0, -2, true},
      {"ill and unfit", with([](Record& r) {
         r.viral = true;
         r.fitness = 4;
       }),
       0, -22, true},
      {"depressed", with([](Record& r) { r.depression = true; }), 0, -4, true},
      {"homeless", with([](Record& r) { r.homeless = true; }), 0, -30, true},
      {"hungry", with([](Record& r) {
         r.homeless = true;
         r.foodless = true;
       }),
       0, -50, true},
  };
  // Copied on purpose: HealthStep writes into the record, and the table itself is const.
  for (Case c : cases) {
    SCOPED_TRACE(c.what);
    const stats::Trend t = stats::HealthTrend(c.r.Body());
    EXPECT_EQ(t.target, c.target);
    EXPECT_EQ(t.perMonth, c.perMonth);
    EXPECT_EQ(t.warning, c.warning);
    RecordedMessages said;
    // Taken before the step, which overwrites health through the Body.
    const int before = c.r.health;
    stats::HealthStep(c.r.Body(), said);
    // Health at 100 with a target of 100 stays put, so one step is enough to compare. At a lower
    // target it swings, 80 to 70 and back to 80, and needs the second step below.
    if (c.perMonth != 0 || c.target >= 100) {
      EXPECT_EQ(c.r.health - before, c.perMonth) << "the rule moves it as the trend says";
    } else {
      stats::HealthStep(c.r.Body(), said);
      EXPECT_EQ(c.r.health, before) << "at its pull it comes back in two months";
    }
  }
}

TEST(StatTrends, AMonthsChangeInWords) {
  // A negative change is written with the true minus sign U+2212, not the keyboard hyphen. The
  // escape takes exactly four hex digits, so the 3 after it is ordinary text.
  const std::pair<int, const char*> cases[] = {
      {2, "+2/month"}, {-3, "\u22123/month"}, {0, "steady"}, {50, "+50/month"}};
  for (const auto& [change, text] : cases) EXPECT_EQ(stats::PerMonthText(change), text);
}

}  // namespace
}  // namespace orv
