// The monthly body rules on plain values, a scripted random source and a recording sink.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/random/Random.h"
#include "player/StatRules.h"

namespace orv {
namespace {

using Minis = std::vector<std::string>;

struct Record {
  int health = 100, fitness = 50, happy = 50;
  bool depression = false, obesity = false, fever = false, viral = false, bacterial = false;
  int threshold = 100;
  int minimumFitness = 30;
  bool homeless = false, foodless = false;
  stats::Body Body() {
    return {health, fitness,   happy,     depression,     obesity,  fever,
            viral,  bacterial, threshold, minimumFitness, homeless, foodless};
  }
};

TEST(StatRules, ADriftSaysItsMessageOncePerFall) {
  RecordedMessages said;
  int happy = 38;
  bool low = false;
  for (int month = 0; month < 4; ++month) stats::Drift(happy, 0, low, 35, said, "Low Happines");
  EXPECT_EQ(happy, 30);
  EXPECT_TRUE(low);
  EXPECT_EQ(said.minis, Minis{"Low Happines"});
  stats::Drift(happy, 100, low, 35, said, "Low Happines");
  EXPECT_TRUE(low) << "still at or below the mark";
  stats::Drift(happy, 100, low, 35, said, "Low Happines");
  stats::Drift(happy, 100, low, 35, said, "Low Happines");
  EXPECT_FALSE(low);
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
    stats::IllnessRoll(r.Body(), random, said);
    EXPECT_EQ(r.fever, c.fever);
    EXPECT_EQ(r.viral, c.viral);
    EXPECT_EQ(r.bacterial, c.bacterial);
    EXPECT_EQ(c.draws.size() - random.Queued(), c.used);
    const bool ill = c.fever || c.viral || c.bacterial;
    EXPECT_EQ(said.minis,
              ill ? Minis{"You are not felling well : Go to Hospital for checkup"} : Minis{});
  }
  // An ill player draws nothing.
  ScriptedRandom random(1);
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
  stats::BodyAndMind(r.Body(), random, said);
  stats::BodyAndMind(r.Body(), random, said);
  EXPECT_TRUE(r.depression);
  EXPECT_TRUE(r.obesity);
  r.happy = 25;
  r.fitness = 30;
  stats::BodyAndMind(r.Body(), random, said);
  EXPECT_FALSE(r.depression);
  EXPECT_FALSE(r.obesity);
  EXPECT_EQ(said.minis, (Minis{"You are depressed : stay happy",
                               "You are suffering with obesity : start exercising",
                               "You are getting fit : great job"}));
}

}  // namespace
}  // namespace orv
