#pragma once

#include <array>
#include <string>

#include "engine/random/Random.h"
#include "ui/MessageSink.h"

namespace orv {

class ActionManager;
class Player;

namespace stats {

// What a drifting stat moves by in a month.
inline constexpr int kDriftStep = 2;
// Happiness at or below this is depression.
inline constexpr int kDepressedAt = 24;

// Moves a stat 2 points toward its target: up while below it, down at or above it. The
// low flag changes only on a crossing, so its message (when there is one) is said once per
// fall.
void Drift(int& stat, int target, bool& lowFlag, int lowAt, MessageSink& sink, const char* message);

// The part of the player's record the monthly body rules read and change.
struct Body {
  int& Health;
  int& Fitness;
  int& Happy;
  bool& depression;
  bool& Obesity;
  bool& Fever;
  bool& Viral;
  bool& Bacterial;
  int HealthThrushhold;
  int MinimumFitnesByAge;
  bool IsHomeLess;
  bool IsFoodless;

  bool IsIll() const { return Fever || Viral || Bacterial; }
};
Body BodyOf(Player& p);

// Depression, obesity and, below the age's fitness, the chance of falling ill.
void BodyAndMind(Body b, Random& random, MessageSink& sink);
// A healthy player may fall ill: a fever in 20 of 100, otherwise in 5 of 100 a virus or a
// bacterium (14 and 10 of 100 of those).
void IllnessRoll(Body b, Random& random, MessageSink& sink);
// Health moves toward its target, faster when ill, unfit, depressed, homeless or hungry.
// True when it reached 0.
bool HealthStep(Body b, MessageSink& sink);

// Where health is pulled and how fast, by the same causes as HealthStep.
struct HealthPull {
  int target;
  int rate;
};
HealthPull HealthPullOf(const Body& b);

// The four stats the stat details dialog explains, numbered as its tabs.
enum Drifting { kFitness = 1, kHappiness = 2, kIQ = 3, kLooks = 4 };

// What a drifting stat's target is made of (the first `count` components add up to it)
// and where the stat stands.
struct Makeup {
  std::array<int, 3> components{};
  int count = 0;
  int target = 0;
  int current = 0;
};
Makeup MakeupOf(int stat, const Player& p, const ActionManager& a);

// Where a stat is heading: the target it moves toward, the change the next month brings,
// and whether that course leads where the body rules make the player ill (or, for health,
// toward the end of the life).
struct Trend {
  int target = 0;
  int perMonth = 0;
  bool warning = false;
  friend bool operator==(const Trend&, const Trend&) = default;
};

// A drifting stat climbs below its target and falls above it (the dialog's "+2/Month" and
// "-2/Month"); at its target it is steady, swinging a step down and back. The warning looks
// at the low point of that swing: under the age's minimum fitness (the chance of falling
// ill, obesity further down) or at depression's mark. IQ and looks make no one ill.
Trend DriftTrend(int stat, int current, int target, int minimumFitness);
Trend DriftTrendOf(int stat, const Player& p, const ActionManager& a);
// Health by the monthly health rule: a step toward its pull, steady at the pull or when full
// and held there; heading for 0 is the warning.
Trend HealthTrend(const Body& b);

// A month's change in words: "+2/month", "−3/month", "steady".
std::string PerMonthText(int perMonth);

}  // namespace stats
}  // namespace orv
