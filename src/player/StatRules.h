#pragma once

#include "engine/random/Random.h"
#include "ui/MessageSink.h"

namespace orv {

class Player;

namespace stats {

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

}  // namespace stats
}  // namespace orv
