/*
 * Works out how the player's stats and health change, and forecasts the same changes for display.
 * Drift, BodyAndMind, IllnessRoll and HealthStep write through references to the player's record,
 * while the trend functions only read. HealthPullOf serves both HealthStep and HealthTrend, and
 * MakeupOf supplies the targets for DriftTrendOf, so a changed cause or component reaches the
 * forecast too.
 */
#include "player/StatRules.h"

#include <algorithm>

#include "player/ActionManager.h"
#include "player/Player.h"
#include "ui/DialogConstatants.h"

namespace orv::stats {

namespace dc = DialogConstatants;

// The step is fixed, so a stat can pass its target: 49 with a target of 50 goes to 51, then back
// to 49. Nothing here limits the stat to 0 or 100.
void Drift(int& stat, int target, bool& lowFlag, int lowAt, MessageSink& sink,
           const char* message) {
  if (stat < target) {
    stat += kDriftStep;
    // The flag clears only above lowAt. With lowAt 24, climbing from 22 to 24 keeps it set and 26
    // clears it.
    if (stat > lowAt) lowFlag = false;
  } else {
    stat -= kDriftStep;
    if (stat <= lowAt && !lowFlag) {
      lowFlag = true;
      if (message) sink.ShowMiniDialog(message);
    }
  }
}

Body BodyOf(Player& p) {
  // Filled by position, so the order must match Body. The first eight members refer to the player
  // and can be changed through the Body; the last four are copies taken now.
  return Body{p.Health,     p.Fitness,   p.Happy,     p.depression,       p.Obesity,
              p.Fever,      p.Viral,     p.Bacterial, p.HealthThrushhold, p.MinimumFitnesByAge,
              p.IsHomeLess, p.IsFoodless};
}

void BodyAndMind(Body b, Random& random, MessageSink& sink) {
  if (b.Happy <= kDepressedAt) {
    if (!b.depression) {
      b.depression = true;
      sink.ShowMiniDialog(dc::kPlayerDepresion);
    }
  } else {
    b.depression = false;
  }
  // Obesity starts below 20 but ends only once fitness reaches the age's minimum. With a minimum
  // of 40, a player at 19 becomes obese, at 30 is still obese and risks illness, and at 40 is
  // cleared.
  if (b.Fitness < 20) {
    if (!b.Obesity) {
      b.Obesity = true;
      sink.ShowMiniDialog(dc::kPlayerObesity);
    }
  } else if (b.Fitness < b.MinimumFitnesByAge) {
    IllnessRoll(b, random, sink);
  } else if (b.Obesity) {
    b.Obesity = false;
    sink.ShowMiniDialog(dc::kPlayerGettingFit);
  }
}

void IllnessRoll(Body b, Random& random, MessageSink& sink) {
  if (b.IsIll()) return;
  const int r1 = random.Int(1, 100);
  if (r1 <= 20) {
    b.Fever = true;
  } else if (r1 <= 25) {
    // Reached by 5 rolls in 100. The second roll then makes a virus 0.7% and a bacterium 0.5%
    // overall, next to 20% for a fever.
    const int r2 = random.Int(1, 100);
    if (r2 <= 14) {
      b.Viral = true;
    } else if (r2 <= 24) {
      b.Bacterial = true;
    } else {
      return;
    }
  } else {
    return;
  }
  sink.ShowMiniDialog(dc::kPlayerNotFeelingWell);
}

HealthPull HealthPullOf(const Body& b) {
  int rate = 10;
  int target = b.HealthThrushhold;
  if (b.IsIll()) {
    target = 0;
    rate = b.HealthThrushhold > 50 ? 20 : b.HealthThrushhold >= 26 ? 10 : 5;
  }
  if (b.Fitness < 5) {
    if (rate == 10) {
      rate = 2;
      target = 0;
    } else {
      rate += 2;
    }
  }
  // From here on a cause replaces the rate instead of adding to it, so the last one that applies
  // wins. A depressed, homeless and foodless player loses 50, not 84.
  if (b.depression) {
    rate = 4;
    target = 0;
  }
  if (b.IsHomeLess) {
    rate = 30;
    target = 0;
  }
  if (b.IsFoodless) {
    rate = 50;
    target = 0;
  }
  return {target, rate};
}

namespace {
// Full health that its pull holds at full does not move.
bool HeldFull(const HealthPull& pull, int health) { return pull.target >= 100 && health >= 100; }
}  // namespace

bool HealthStep(Body b, MessageSink& sink) {
  const HealthPull pull = HealthPullOf(b);
  // Without this, health of 100 pulled toward 100 would take the falling branch, lose 10 and
  // report a decrease.
  if (HeldFull(pull, b.Health)) return false;
  if (b.Health < pull.target) {
    // Capped at 100, not at the target: 65 pulled toward 70 at rate 10 becomes 75 and falls back
    // to 65 the next time.
    b.Health = std::min(b.Health + pull.rate, 100);
  } else {
    b.Health -= pull.rate;
    sink.ShowMiniDialog("Health Decreasing");
  }
  // Health has no floor, so 20 at rate 50 ends at -30; the test is therefore <= 0 rather than ==
  // 0.
  return b.Health <= 0;
}

Makeup MakeupOf(int stat, const Player& p, const ActionManager& a) {
  Makeup out;
  switch (stat) {
    case kHappiness:
      out = {{a.FoodHappy, p.HappinessFromFriends, 0}, 2, 0, p.Happy};
      break;
    case kIQ:
      out = {{p.BornSmart, p.SmartFromEducation, a.LibraryIntelligence}, 3, 0, p.Smart};
      break;
    case kLooks:
      // Integer division drops the half: a fitness of 45 adds 22 to looks.
      out = {{p.BornLooks, p.Fitness / 2, a.SalonLooks}, 3, 0, p.Looks};
      break;
    default:
      out = {{a.FoodFit, a.gymFit, 0}, 2, 0, p.Fitness};
      break;
  }
  // Only the first count components are summed, and the total is not capped at 100.
  for (int i = 0; i < out.count; ++i) out.target += out.components[static_cast<std::size_t>(i)];
  return out;
}

Trend DriftTrend(int stat, int current, int target, int minimumFitness) {
  // At its target a stat swings a step down and back: steady, as the dialog has it rising.
  Trend t{target, current < target ? kDriftStep : current > target ? -kDriftStep : 0, false};
  // The low point of the swing around the target. A fitness target of 41 with a minimum of 40
  // gives 39 and warns; a happiness target of 26 gives 24, which is already depression.
  const int low = target - kDriftStep;
  if (stat == kFitness) t.warning = low < minimumFitness;
  if (stat == kHappiness) t.warning = low <= kDepressedAt;
  return t;
}

Trend DriftTrendOf(int stat, const Player& p, const ActionManager& a) {
  const Makeup m = MakeupOf(stat, p, a);
  return DriftTrend(stat, m.current, m.target, p.MinimumFitnesByAge);
}

Trend HealthTrend(const Body& b) {
  const HealthPull pull = HealthPullOf(b);
  Trend t{pull.target, 0, false};
  // Full and held there, or at its pull, where it swings a step down and back.
  if (HeldFull(pull, b.Health) || b.Health == pull.target) return t;
  // The rise is limited to the room left below 100, matching the cap in HealthStep: health 95 at
  // rate 10 shows +5.
  t.perMonth = b.Health < pull.target ? std::min(pull.rate, 100 - b.Health) : -pull.rate;
  t.warning = pull.target == 0 && t.perMonth < 0;
  return t;
}

// A negative change is negated before printing because the text supplies its own minus sign.
std::string PerMonthText(int perMonth) {
  if (perMonth == 0) return "steady";
  // A true minus sign, the width of the plus.
  return (perMonth > 0 ? "+" + std::to_string(perMonth) : "−" + std::to_string(-perMonth)) +
         "/month";
}

}  // namespace orv::stats
