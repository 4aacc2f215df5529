/*
 * Runs the player's stat model through a PlayerGame harness and checks the numbers it leaves
 * behind. A test sets stats, targets and flags directly, then triggers either the monthly step
 * (StatsController), the closed-game month (IdleStateUpdates) or a target recomputation, and reads
 * back fields, shown messages and unused scripted random values. Targets are recomputed either by
 * calling RecomputeTargets or by a frame that finds UpdateNow set, so a month normally drifts
 * toward the targets of an earlier recomputation. Calm has to run before a test writes its own
 * values, because it overwrites all four stats and their targets.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/PlayerGame.h"

namespace orv {
namespace {

using testing::PlayerGame;

// The tests compare these texts with the shown messages character by character, so the spelling
// here must match what the player code emits.
constexpr const char* kNotWell = "You are not felling well : Go to Hospital for checkup";
constexpr const char* kDepressed = "You are depressed : stay happy";
constexpr const char* kObese = "You are suffering with obesity : start exercising";
constexpr const char* kFit = "You are getting fit : great job";
constexpr const char* kHealthDown = "Health Decreasing";

// The four drifting stats, each with the target it follows and its low flag.
struct StatRef {
  const char* name;
  int Player::*stat;
  int Player::*target;
  bool Player::*low;
  int lowAt;            // the flag is up at this value or below
  const char* message;  // shown when the flag goes up, if any
};
// IQ and looks carry no message, so their flags are expected to change silently; the loops below
// turn a null message into an expected count of zero.
const StatRef kStats[] = {
    {"happiness", &Player::Happy, &Player::MinHappinessThrushhold, &Player::LowHappines, 35,
     "Low Happines"},
    {"fitness", &Player::Fitness, &Player::GymFitnessThrushhold, &Player::LowFitness, 35,
     "Low Fitness"},
    {"IQ", &Player::Smart, &Player::MinSmartnessThrushhold, &Player::LowIntelligence, 25, nullptr},
    {"looks", &Player::Looks, &Player::MinLooksThrushhold, &Player::LowLooks, 25, nullptr},
};

// Values the other stats take so that nothing else happens in the month: no condition, no
// illness roll, no health change.
void Calm(Player& p) {
  // A stat equal to its target goes down, so each of these ends the month at 58, still above its
  // low mark of 35 or 25.
  p.Happy = p.MinHappinessThrushhold = 60;
  p.Fitness = p.GymFitnessThrushhold = 60;
  p.Smart = p.MinSmartnessThrushhold = 60;
  p.Looks = p.MinLooksThrushhold = 60;
}

// A stat strictly below its target gains 2, otherwise it loses 2. There is no resting value: 40
// with a target of 40 becomes 38, and 39 becomes 41.
TEST(StatDrift, TwoPointsTowardTheTargetAndDownWhenAtIt) {
  struct Case {
    int value, target, expected;
  };
  const Case cases[] = {
      {39, 40, 41},  // one below: up 2, past the target
      {40, 40, 38},  // exactly at it: down 2
      {41, 40, 39}, {50, 40, 48}, {30, 40, 32},
  };
  for (const StatRef& s : kStats) {
    for (const Case& c : cases) {
      PlayerGame t;
      Player& p = t.p();
      Calm(p);
      p.*s.stat = c.value;
      p.*s.target = c.target;
      p.StatsController();
      EXPECT_EQ(p.*s.stat, c.expected) << s.name << " " << c.value << " -> " << c.target;
      EXPECT_EQ(p.*s.target, c.target) << s.name << ": the month itself does not retarget";
    }
  }
}

TEST(StatDrift, SettlesIntoATwoPointSwingAroundItsTarget) {
  for (const StatRef& s : kStats) {
    PlayerGame t;
    Player& p = t.p();
    Calm(p);
    // With an even gap the stat lands on the target, then swings between 40 and 38. An odd start
    // such as 35 would pass through 39 and swing between 41 and 39 instead.
    p.*s.stat = 34;
    p.*s.target = 40;
    std::vector<int> seen;
    for (int month = 0; month < 7; ++month) {
      p.StatsController();
      seen.push_back(p.*s.stat);
    }
    EXPECT_EQ(seen, (std::vector<int>{36, 38, 40, 38, 40, 38, 40})) << s.name;
  }
}

TEST(StatDrift, RelationshipsRaiseTheHappinessTargetOnlyWhenPositive) {
  struct Case {
    int friends, happy, expected;
  };
  // The rows sit right at the target so that the direction reveals which target was used. If -10
  // were added, the target would be 20 and 29 would fall to 27; the expected 31 shows it stayed at
  // 30.
  const Case cases[] = {
      {10, 39, 41},   // target 30 + 10
      {10, 40, 38},   // at 40: down
      {-10, 29, 31},  // a negative contribution is ignored: target 30
      {-10, 30, 28}, {0, 30, 28},
  };
  for (const Case& c : cases) {
    PlayerGame t;
    Player& p = t.p();
    Calm(p);
    p.MinHappinessThrushhold = 30;
    p.HappinessFromFriends = c.friends;
    p.Happy = c.happy;
    p.StatsController();
    EXPECT_EQ(p.Happy, c.expected) << c.friends << " " << c.happy;
  }
}

TEST(LowStatFlags, GoUpOncePerFallAndClearSilentlyAboveTheLine) {
  for (const StatRef& s : kStats) {
    PlayerGame t;
    Player& p = t.p();
    Calm(p);
    const int L = s.lowAt;
    // Target 0 forces a fall and target 100 a climb, since the stat stays strictly between them
    // for the whole test.
    auto month = [&](int target) {
      p.*s.target = target;
      p.StatsController();
    };
    auto shown = [&] { return s.message ? t.Shown(s.message) : 0; };
    const int perFall = s.message ? 1 : 0;

    // Lands exactly on the mark, which already counts as low. For a mark of 35 the months give 37
    // to 35, then 33, then 35 again.
    p.*s.stat = L + 2;
    month(0);
    EXPECT_EQ(p.*s.stat, L) << s.name;
    EXPECT_TRUE(p.*s.low) << s.name;
    EXPECT_EQ(shown(), perFall) << s.name;

    month(0);  // further down: nothing new
    EXPECT_EQ(p.*s.stat, L - 2) << s.name;
    EXPECT_TRUE(p.*s.low) << s.name;
    EXPECT_EQ(shown(), perFall) << s.name;

    month(100);  // back up to the line: still low
    EXPECT_EQ(p.*s.stat, L) << s.name;
    EXPECT_TRUE(p.*s.low) << s.name;

    // Steps of 2 from the mark would skip the value just above it. Writing L - 1 by hand shifts
    // the parity, so the next month ends on L + 1, the lowest value that clears the flag.
    p.*s.stat = L - 1;
    month(100);  // one above the line: cleared, without a message
    EXPECT_EQ(p.*s.stat, L + 1) << s.name;
    EXPECT_FALSE(p.*s.low) << s.name;
    EXPECT_EQ(shown(), perFall) << s.name;

    month(0);  // a new fall
    EXPECT_EQ(p.*s.stat, L - 1) << s.name;
    EXPECT_TRUE(p.*s.low) << s.name;
    EXPECT_EQ(shown(), 2 * perFall) << s.name;
  }
  PlayerGame t;  // IQ and looks never speak
  Calm(t.p());
  // 27 drops to 25, exactly the mark for both stats, so both flags go up in the same month.
  t.p().Smart = t.p().Looks = 27;
  t.p().MinSmartnessThrushhold = t.p().MinLooksThrushhold = 0;
  t.p().StatsController();
  EXPECT_TRUE(t.p().LowIntelligence);
  EXPECT_TRUE(t.p().LowLooks);
  // The streamed front() is evaluated only if the expectation fails, that is when minis has an
  // entry, so it is not called on an empty list.
  EXPECT_TRUE(t.minis.empty()) << t.minis.front();
}

TEST(Conditions, DepressionAndObesityAndWhenTheIllnessRollHappens) {
  struct Case {
    const char* what;
    // Values after the month's drift, because the conditions are judged on the moved stats. The
    // minimum is the fitness recommended for the age.
    int happyAfter, fitnessAfter, minimum;
    bool depressedBefore, obeseBefore;
    bool depressed, obese, rolls;
    std::vector<const char*> messages;
  };
  // Depression holds at 24 and clears at 25. Obesity begins at 19 but not at 20, and clears only
  // once fitness reaches the minimum: 44 under a minimum of 45 stays obese, 30 under a minimum of
  // 30 does not. The roll happens from 20 up to just under the minimum, obese or not.
  const Case cases[] = {
      {"sad", 24, 60, 30, false, false, true, false, false, {kDepressed}},
      {"still sad", 20, 60, 30, true, false, true, false, false, {}},
      {"cheered up", 25, 60, 30, true, false, false, false, false, {}},
      {"gets obese, no roll", 60, 19, 30, false, false, false, true, false, {kObese}},
      {"stays obese, no roll", 60, 10, 30, false, true, false, true, false, {}},
      {"unfit at 20 rolls", 60, 20, 30, false, false, false, false, true, {kNotWell}},
      {"fitness 25 at age 35 rolls", 60, 25, 45, false, false, false, false, true, {kNotWell}},
      {"obese and unfit rolls, stays obese",
       60,
       44,
       45,
       false,
       true,
       false,
       true,
       true,
       {kNotWell}},
      {"fit enough", 60, 30, 30, false, false, false, false, false, {}},
      {"fit again", 60, 30, 30, false, true, false, false, false, {kFit}},
  };
  for (const Case& c : cases) {
    PlayerGame t;
    Player& p = t.p();
    Calm(p);
    // Target 0 makes the stat fall by 2, so starting 2 higher ends the month on the value the case
    // names.
    p.Happy = c.happyAfter + 2;
    p.MinHappinessThrushhold = 0;
    p.Fitness = c.fitnessAfter + 2;
    p.GymFitnessThrushhold = 0;
    p.MinimumFitnesByAge = c.minimum;
    p.depression = c.depressedBefore;
    p.Obesity = c.obeseBefore;
    p.Health = 100;
    p.HealthThrushhold = 100;
    // A first draw of 20 gives a fever without a second draw. The single queued value therefore
    // tells whether a roll took place: it is used up if so, and still queued if not.
    t.random.Push(20);  // a fever, if the month rolls
    p.StatsController();
    EXPECT_EQ(p.depression, c.depressed) << c.what;
    EXPECT_EQ(p.Obesity, c.obese) << c.what;
    EXPECT_EQ(t.random.Queued(), c.rolls ? 0u : 1u) << c.what;
    EXPECT_EQ(p.Fever, c.rolls) << c.what;
    std::vector<std::string> conditionMessages;
    // The same month can show other messages, such as the low-happiness one when happiness lands
    // on 24, so only the four condition texts are kept, in the order they appeared.
    for (const auto& msg : t.minis) {
      for (const char* kind : {kDepressed, kObese, kFit, kNotWell}) {
        if (msg == kind) conditionMessages.push_back(msg);
      }
    }
    EXPECT_EQ(conditionMessages, std::vector<std::string>(c.messages.begin(), c.messages.end()))
        << c.what;
  }
}

TEST(IllnessRoll, TheDrawsDecideWhichIllness) {
  struct Case {
    std::vector<double> rig;
    bool fever, viral, bacterial;
    std::size_t left;  // rigged values the roll did not draw
  };
  // The rows bracket the limits. A first draw up to 20 is a fever; 21 to 25 leads to a second
  // draw, where 14 is viral, 15 and 24 are bacterial and 25 is nothing; 26 ends the roll with no
  // illness. Every rig needs two values, since the failure text reads both.
  const Case cases[] = {
      {{1, 50}, true, false, false, 1},   {{20, 50}, true, false, false, 1},
      {{21, 1}, false, true, false, 0},   {{22, 14}, false, true, false, 0},
      {{25, 14}, false, true, false, 0},  {{22, 15}, false, false, true, 0},
      {{22, 24}, false, false, true, 0},  {{22, 25}, false, false, false, 0},
      {{22, 30}, false, false, false, 0}, {{22, 99}, false, false, false, 0},
      {{26, 14}, false, false, false, 1}, {{99, 14}, false, false, false, 1},
  };
  for (const Case& c : cases) {
    PlayerGame t;
    Player& p = t.p();
    Calm(p);
    // 25 is also above the range where obesity sets in, which would keep the roll from happening.
    p.Fitness = 27;  // 25 after the month, below the minimum of 30
    p.GymFitnessThrushhold = 0;
    p.MinimumFitnesByAge = 30;
    for (double v : c.rig) t.random.Push(v);
    p.StatsController();
    const std::string what = std::to_string(c.rig[0]) + "," + std::to_string(c.rig[1]);
    EXPECT_TRUE(t.random.TakeErrors().empty()) << what;
    EXPECT_EQ(p.Fever, c.fever) << what;
    EXPECT_EQ(p.Viral, c.viral) << what;
    EXPECT_EQ(p.Bacterial, c.bacterial) << what;
    EXPECT_EQ(t.random.Queued(), c.left) << what;
    EXPECT_EQ(t.Shown(kNotWell), c.fever || c.viral || c.bacterial ? 1 : 0) << what;
  }
}

TEST(IllnessRoll, BothDrawsAskForOneToNinetyNine) {
  // A rigged value outside the asked range is reported by the scripted source.
  const std::vector<std::vector<double>> outside = {{0}, {100}, {21, 0}, {21, 100}};
  // The last value of each rig is the one out of range. The leading 21 is valid and only serves to
  // reach the second draw.
  for (const auto& rig : outside) {
    PlayerGame t;
    Calm(t.p());
    t.p().Fitness = 27;
    t.p().GymFitnessThrushhold = 0;
    for (double v : rig) t.random.Push(v);
    t.p().StatsController();
    EXPECT_EQ(t.random.TakeErrors().size(), 1u) << rig.back();
  }
}

TEST(IllnessRoll, NoRollWhileAlreadyIll) {
  for (bool Player::*ill : {&Player::Fever, &Player::Viral, &Player::Bacterial}) {
    PlayerGame t;
    Player& p = t.p();
    Calm(p);
    p.Fitness = 27;
    p.GymFitnessThrushhold = 0;
    p.*ill = true;
    // If a roll took place, 21 and then 20 would add a bacterial infection and empty the queue.
    // Both values staying queued proves that nothing was drawn.
    t.random.Push(21);
    t.random.Push(20);
    p.StatsController();
    EXPECT_EQ(t.random.Queued(), 2u);
    // The flags add up as integers, so 1 means the preset illness is still there and no other
    // joined it.
    EXPECT_EQ(p.Fever + p.Viral + p.Bacterial, 1);
    EXPECT_EQ(t.Shown(kNotWell), 0);
  }
}

TEST(HealthStep, RateAndTargetFromIllnessFitnessMoodHomeAndFood) {
  struct Case {
    const char* what;
    int threshold;
    int fitnessAfter;  // below 5 counts as unfit
    int happyAfter;    // 24 or less is depressed
    bool fever, homeless, foodless;
    int health, expected;
  };
  // Exactly one cause sets the pace, in the order no food (50), homeless (30), depressed (4), then
  // fever. A fever costs 20 above a threshold of 50, 10 from 26 to 50 and 5 at 25. Fitness 3 adds
  // 2 to the 20 and the 5, giving 80 to 58 and 80 to 73. Without a cause health moves 10 toward
  // the threshold.
  const Case cases[] = {
      {"fever, threshold 100", 100, 62, 52, true, false, false, 80, 60},
      {"fever, threshold 51", 51, 62, 52, true, false, false, 80, 60},
      {"fever, threshold 50", 50, 62, 52, true, false, false, 80, 70},
      {"fever, threshold 26", 26, 62, 52, true, false, false, 80, 70},
      {"fever, threshold 25", 25, 62, 52, true, false, false, 80, 75},
      {"fever and fitness 3", 100, 3, 52, true, false, false, 80, 58},
      {"fever, threshold 25 and fitness 3", 25, 3, 52, true, false, false, 80, 73},
      {"fever, threshold 50 and fitness 3: rate 10 becomes 2", 50, 3, 52, true, false, false, 80,
       78},
      {"fitness 3 alone: 2 toward 0", 100, 3, 52, false, false, false, 80, 78},
      {"fitness 5 is fine", 100, 5, 52, false, false, false, 80, 90},
      {"depressed", 100, 62, 24, false, false, false, 80, 76},
      {"depressed beats fever", 100, 62, 24, true, false, false, 80, 76},
      {"homeless", 100, 62, 52, false, true, false, 80, 50},
      {"homeless beats depression", 100, 62, 24, false, true, false, 80, 50},
      {"no food", 100, 62, 52, false, false, true, 80, 30},
      {"no food beats everything", 100, 3, 24, true, true, true, 80, 30},
      {"no food at full health", 100, 62, 52, false, false, true, 100, 50},
      {"healthy, below the target", 100, 62, 52, false, false, false, 80, 90},
      {"capped at 100", 100, 62, 52, false, false, false, 95, 100},
      {"at 100 with target 100", 100, 62, 52, false, false, false, 100, 100},
      {"above 100 with target 100", 100, 62, 52, false, false, false, 120, 120},
      {"at a target of 50", 50, 62, 52, false, false, false, 50, 40},
      {"above a target of 50", 50, 62, 52, false, false, false, 60, 50},
      {"below a target of 50 overshoots", 50, 62, 52, false, false, false, 45, 55},
  };
  for (const Case& c : cases) {
    PlayerGame t;
    Player& p = t.p();
    Calm(p);
    p.HealthThrushhold = c.threshold;
    // Stats climb toward 100 here, so each starts 2 below the value the case names. Fitness 3 and
    // 5 fall in the obese range, which brings no illness roll, so no random value has to be
    // scripted.
    p.Fitness = c.fitnessAfter - 2;
    p.GymFitnessThrushhold = 100;
    p.Happy = c.happyAfter - 2;
    p.MinHappinessThrushhold = 100;
    p.Fever = c.fever;
    p.IsHomeLess = c.homeless;
    p.IsFoodless = c.foodless;
    p.Health = c.health;
    p.StatsController();
    EXPECT_EQ(p.Health, c.expected) << c.what;
    EXPECT_EQ(t.Shown(kHealthDown), c.expected < c.health ? 1 : 0) << c.what;
  }
}

TEST(HealthStep, AFeverCostsTwentyEveryMonthWithAMessageEachTime) {
  PlayerGame t;
  Player& p = t.p();
  Calm(p);
  p.Fever = true;
  // Four months take health from 100 to 20. A fifth would reach zero and bring in the end-of-life
  // handling.
  for (int month = 1; month <= 4; ++month) {
    p.StatsController();
    EXPECT_EQ(p.Health, 100 - 20 * month);
    EXPECT_EQ(t.Shown(kHealthDown), month);
  }
}

TEST(EndOfLife, HealthAtZeroTogglesThePauseSwitchOnlyWhileTheClockRuns) {
  struct Case {
    int health;
    float speed;
    bool pausedBefore, pausedAfter;
  };
  const Case cases[] = {
      {40, 1.0f, false, true},  {50, 1.0f, false, true},  // to -10, and to exactly 0
      {51, 1.0f, false, false},                           // 1 left: alive
      {40, 3.0f, true, false},                            // a toggle, not a set
      {40, 0.0f, false, false}, {40, 0.0f, true, true},
  };
  for (const Case& c : cases) {
    PlayerGame t;
    Player& p = t.p();
    Calm(p);
    // Going without food costs a fixed 50, so the starting health alone decides whether the month
    // ends above, at or below zero. Health is not clamped: 40 becomes -10.
    p.IsFoodless = true;
    p.Health = c.health;
    t.m().timeCode.speed = c.speed;
    t.m().timeCode.isPaused = c.pausedBefore;
    p.StatsController();
    EXPECT_EQ(p.Health, c.health - 50);
    EXPECT_EQ(t.m().timeCode.isPaused, c.pausedAfter) << c.health << " at speed " << c.speed;
  }
}

TEST(YearlyCoin, OneCoinPerCalendarYearWhateverTheNumberOfNewYearEvents) {
  PlayerGame t;
  Player& p = t.p();
  auto& tc = t.m().timeCode;
  // The coin depends on this field differing from the calendar year, so setting it to the current
  // year keeps the first day from paying one.
  p.lastCoinedYear = tc.year;  // a life begun this year
  t.Days(1);                   // the launch raises no new year
  EXPECT_EQ(t.m().events.OnNewYear.RaisedCount(), 0u);
  EXPECT_EQ(p.LifeCoins, 0);

  tc.date = 31;
  tc.month = 12;
  t.Days(1);
  // Fatal on failure, because the coin checks that follow mean nothing unless the day really
  // crossed into 2031.
  ASSERT_EQ(tc.year, 2031);
  EXPECT_EQ(p.LifeCoins, 1);
  EXPECT_EQ(p.lastCoinedYear, 2031);
  // Makes the calendar see the year as changed once more. The event is raised a second time, while
  // lastCoinedYear, already 2031, holds back a second coin.
  tc.lastYear = 0;  // another new-year event in 2031
  t.Days(1);
  EXPECT_EQ(t.m().events.OnNewYear.RaisedCount(), 2u);
  EXPECT_EQ(p.LifeCoins, 1);
  EXPECT_EQ(t.Shown("New Life-Coin Earned"), 1);
}

TEST(Targets, RecomputedOnTheFrameAfterTheRequestFromThePlans) {
  PlayerGame t;
  Player& p = t.p();
  ActionManager& a = t.plans();
  a.gymFit = 25;
  a.FoodFit = 35;
  a.FoodHappy = 5;
  a.LibraryIntelligence = 15;
  a.SalonLooks = 20;
  p.BornLooks = 10;
  p.BornSmart = 40;
  p.Fitness = 51;
  t.Frames(1);  // nobody asked
  EXPECT_EQ(p.GymFitnessThrushhold, 0);

  // Only sets the request flag; the next frame does the work and clears it.
  a.UpdateNowTrigger();
  EXPECT_TRUE(p.UpdateNow);
  EXPECT_EQ(p.GymFitnessThrushhold, 0);  // not before the next frame
  t.Frames(1);
  EXPECT_FALSE(p.UpdateNow);
  EXPECT_EQ(p.GymFitnessThrushhold, 60);
  EXPECT_EQ(p.MinHappinessThrushhold, 5);
  // Half of fitness 51, rounded down, is the 25 in the middle. The gym target above is simply 25
  // from the gym plus 35 from food.
  EXPECT_EQ(p.MinLooksThrushhold, 10 + 25 + 20);
  EXPECT_EQ(p.MinSmartnessThrushhold, 40 + 0 + 15);  // no degree can be earned yet
  EXPECT_EQ(p.SmartFromEducation, 0);

  // A recomputation would now give 85, so a target still at 60 after three frames shows that none
  // ran.
  a.gymFit = 50;
  t.Frames(3);
  EXPECT_EQ(p.GymFitnessThrushhold, 60);  // once per request
}

TEST(Targets, LooksTakeHalfTheFitness) {
  struct Case {
    int fitness, salon, expected;
  };
  // Integer division drops the odd point: fitness 1 adds 0, 3 adds 1 and 51 adds 25.
  const Case cases[] = {{0, 0, 10}, {1, 0, 10}, {2, 0, 11}, {3, 0, 11}, {51, 0, 35}, {51, 30, 65}};
  for (const Case& c : cases) {
    PlayerGame t;
    t.p().BornLooks = 10;
    t.p().Fitness = c.fitness;
    t.plans().SalonLooks = c.salon;
    t.p().RecomputeTargets();
    EXPECT_EQ(t.p().MinLooksThrushhold, c.expected) << c.fitness << " " << c.salon;
  }
}

// From 70 on the minimum is the 60 a life reaches at 50, also for a life loaded that old.
TEST(Targets, MinimumFitnessByAgeOnlyWhenTheAgeChanged) {
  struct Case {
    int age, before, expected;
  };
  // The starting minimum differs from the expected one in each row, so a pass proves the value was
  // written. The ages sit on both sides of the steps at 30, 50 and 70.
  const Case cases[] = {
      {18, 99, 30}, {29, 99, 30}, {30, 99, 45}, {49, 99, 45},
      {50, 99, 60}, {69, 99, 60}, {70, 45, 60}, {85, 30, 60},
  };
  for (const Case& c : cases) {
    PlayerGame t;
    Player& p = t.p();
    p.age = c.age;
    p.MinimumFitnesByAge = c.before;
    p.RecomputeTargets();
    EXPECT_EQ(p.MinimumFitnesByAge, c.expected) << c.age;
    EXPECT_EQ(p.lastAge, c.age);
    // No age band yields 7, so any rewrite would show. It survives because lastAge already equals
    // the age.
    p.MinimumFitnesByAge = 7;
    p.RecomputeTargets();  // same age: left alone
    EXPECT_EQ(p.MinimumFitnesByAge, 7) << c.age;
  }
}

TEST(Targets, TheThirtiethBirthdayRaisesTheMinimumAtTheNextRecomputation) {
  PlayerGame t;
  Player& p = t.p();
  p.age = 29;
  p.UpdateNow = true;
  t.Frames(1);
  EXPECT_EQ(p.MinimumFitnesByAge, 30);
  p.age = 30;
  // The birthday alone changes nothing; without a request these frames leave the old minimum in
  // place.
  t.Frames(5);
  EXPECT_EQ(p.MinimumFitnesByAge, 30);
  p.UpdateNow = true;
  t.Frames(1);
  EXPECT_EQ(p.MinimumFitnesByAge, 45);
  EXPECT_EQ(t.Label("MainScreen/MinimumFitness"),
            "Minimum fitness\nRecommendation as per age\nFitness : 45%");
}

TEST(Targets, TheMonthlyStepAsksForARecomputation) {
  PlayerGame t;
  Calm(t.p());
  t.plans().gymFit = 40;
  // The step leaves the request behind for the next frame, which replaces Calm's gym target of 60
  // with the plan's 40.
  t.p().StatsController();
  EXPECT_TRUE(t.p().UpdateNow);
  t.Frames(1);
  EXPECT_EQ(t.p().GymFitnessThrushhold, 40);
}

TEST(IdleMonth, MovesTheFourStatsTowardFreshTargetsAndNothingElse) {
  PlayerGame t;
  Player& p = t.p();
  ActionManager& a = t.plans();
  a.gymFit = 25;
  a.FoodFit = 35;
  a.FoodHappy = 40;
  a.LibraryIntelligence = 30;
  p.BornSmart = 30;
  p.BornLooks = 5;
  // Stale targets that would move every stat the other way.
  p.Fitness = 21;
  p.GymFitnessThrushhold = 0;
  p.Happy = 20;
  p.MinHappinessThrushhold = 0;
  p.Smart = 50;
  p.MinSmartnessThrushhold = 0;
  p.Looks = 10;
  p.MinLooksThrushhold = 0;
  // In a regular month these values would cost 50 health for lack of food, bring depression at
  // happiness 22 and cause an illness roll at fitness 23, so each check below would notice if one
  // of those rules ran.
  p.Health = 50;
  p.IsFoodless = true;
  p.MinimumFitnesByAge = 30;
  t.random.Push(20);

  p.IdleStateUpdates();
  EXPECT_EQ(p.GymFitnessThrushhold, 60);
  EXPECT_EQ(p.Fitness, 23);
  EXPECT_EQ(p.MinHappinessThrushhold, 40);
  EXPECT_EQ(p.Happy, 22);
  EXPECT_EQ(p.MinSmartnessThrushhold, 60);
  EXPECT_EQ(p.Smart, 52);
  // The 10 is half of the old fitness, 21. Half of the moved value, 23, would be 11, so targets
  // have to be computed before the stats drift.
  EXPECT_EQ(p.MinLooksThrushhold, 5 + 10);
  EXPECT_EQ(p.Looks, 12);
  // Health, conditions and illness stay as they were while the game was closed.
  EXPECT_EQ(p.Health, 50);
  EXPECT_FALSE(p.depression);
  EXPECT_FALSE(p.Obesity);
  EXPECT_FALSE(p.IsIll());
  EXPECT_EQ(t.random.Queued(), 1u);
  EXPECT_EQ(t.Shown(kHealthDown) + t.Shown(kDepressed) + t.Shown(kNotWell), 0);
}

TEST(NewLife, DisableAllSicknessClearsIllnessConditionsAndTheDiagnosis) {
  PlayerGame t;
  Player& p = t.p();
  p.Fever = p.Viral = p.Bacterial = true;
  p.depression = p.Obesity = true;
  p.IsDiagnosed = true;
  p.TreatmentCost = 580.0f;
  p.UpdateNow = true;
  p.Health = 40;
  p.DisableAllSickness();
  EXPECT_FALSE(p.Fever || p.Viral || p.Bacterial);
  EXPECT_FALSE(p.depression || p.Obesity);
  EXPECT_FALSE(p.IsDiagnosed);
  EXPECT_EQ(p.TreatmentCost, 0.0f);
  // A pending recomputation request is dropped too, while health keeps its value: clearing an
  // illness does not heal.
  EXPECT_FALSE(p.UpdateNow);
  EXPECT_EQ(p.Health, 40);
}

TEST(Calendar, WithoutFoodFiftyAMonthUntilTheBalanceCoversTheFoodAgain) {
  PlayerGame t;
  Player& p = t.p();
  auto& tc = t.m().timeCode;
  // Jumps to the last day of the current month so that a single day crosses into the next one and
  // runs the monthly work once.
  auto nextMonth = [&] {
    tc.date = tc.NumberOfDays(tc.month);
    t.Days(1);
  };
  Calm(p);
  t.plans().FoodCost = 400.0f;
  nextMonth();  // the stat step runs before the ledger finds no money
  EXPECT_EQ(p.Health, 100);
  EXPECT_TRUE(p.IsFoodless);
  nextMonth();
  EXPECT_EQ(p.Health, 50);
  t.m().finance.BankBalance = 1000.0f;
  p.Health = 100;
  nextMonth();  // still foodless at the stat step; the booking then clears it
  EXPECT_EQ(p.Health, 50);
  EXPECT_FALSE(p.IsFoodless);
  // One month of food at 400 came out of the 1000, and that booking is what lifted the foodless
  // flag, too late for this month's health step.
  EXPECT_EQ(t.m().finance.BankBalance, 600.0f);
  nextMonth();
  EXPECT_EQ(p.Health, 60);
}

}  // namespace
}  // namespace orv
