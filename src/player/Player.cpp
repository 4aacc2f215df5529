/*
 * Moves the player's stats month by month toward targets derived from the self-care plans,
 * completed courses and innate values. A full monthly step drifts the four stats, applies the body
 * rules and then moves health, which can end the life. Drifting raises UpdateNow, and the next
 * Update answers it by recomputing the targets, so the stats and their targets feed each other
 * through that flag.
 */
#include "player/Player.h"

#include <algorithm>

#include "career/CareerRules.h"
#include "core/FieldVisitors.h"
#include "core/PlayLimits.h"
#include "core/Saturate.h"
#include "engine/registry/Registry.h"
#include "game/Managers.h"
#include "player/StatRules.h"
#include "ui/DialogConstatants.h"

namespace orv {

void Player::Start() {
  HealthThrushhold = m_.data.player.HealthThrushhold;
  MinimumFitnesByAge = m_.data.player.MinimumFitnesByAge;
  AdTimeBoost = false;
}

void Player::Update() {
  if (!UpdateNow) return;
  UpdateNow = false;
  RecomputeTargets();
}

// The fitness minimum is looked up only when the age differs from lastAge; turning 50, for
// example, lifts it from 45 to 60.
void Player::RecomputeTargets() {
  StatTargets();
  if (age != lastAge) {
    lastAge = age;
    if (age <= 29) {
      MinimumFitnesByAge = 30;
    } else if (age <= 49) {
      MinimumFitnesByAge = 45;
    } else {
      // From 70 on a life played through keeps the 60 it reached at 50; a life loaded at 70
      // or more gets the same, not the launch value.
      MinimumFitnesByAge = 60;
    }
  }
}

// Looks count half of the current fitness, not of its target, so this target shifts as fitness
// drifts: born 10, fitness 35 and a salon boost of 20 give 10 + 17 + 20 = 47.
void Player::StatTargets() {
  const ActionManager& plans = m_.actions;
  GymFitnessThrushhold = plans.GetFitnessOffset();
  MinHappinessThrushhold = plans.GetHappinessOffset();
  MinLooksThrushhold = BornLooks;
  if (Fitness >= 2) MinLooksThrushhold += Fitness / 2;
  if (plans.SalonLooks > 0) MinLooksThrushhold += plans.SalonLooks;
  SmartFromEducation = EducationIQ();
  MinSmartnessThrushhold = BornSmart + SmartFromEducation;
  if (plans.LibraryIntelligence > 0) MinSmartnessThrushhold += plans.LibraryIntelligence;
}

// Runs the target sums backwards. With no courses and a library boost of 30, a Smart of 40 gives
// 10, while 60 would give 30 and is held at 14.
void Player::EstimateInnate() {
  const ActionManager& plans = m_.actions;
  const int learnt = EducationIQ() + std::max(plans.LibraryIntelligence, 0);
  const int kept = (Fitness >= 2 ? Fitness / 2 : 0) + std::max(plans.SalonLooks, 0);
  BornSmart = std::clamp(Smart - learnt, kBornSmartMin, kBornSmartMax);
  BornLooks = std::clamp(Looks - kept, kBornLooksMin, kBornLooksMax);
}

// The IQ of every course completed.
int Player::EducationIQ() const {
  const EducationHolder& eh = m_.education;
  int sum = 0;
  // Bounded by both lists, since their lengths may differ; a flag without a course adds nothing.
  for (std::size_t id = 0; id < eh.itsGraduated.size() && id < eh.courseList.size(); ++id) {
    if (eh.itsGraduated[id]) sum += DegreeIQBonus(eh.courseList[id].Category);
  }
  return sum;
}

void Player::DriftStats() {
  namespace dc = DialogConstatants;
  MessageSink& sink = m_.dialogs;
  const int happyTarget = MinHappinessThrushhold + std::max(HappinessFromFriends, 0);
  stats::Drift(Happy, happyTarget, LowHappines, 35, sink, dc::kPlayerLowHappiness);
  stats::Drift(Fitness, GymFitnessThrushhold, LowFitness, 35, sink, dc::kPlayerLowFitness);
  // Fitness has just moved and the looks target depends on it. The looks drift below still uses
  // the target computed earlier; the new one serves the next drift.
  UpdateNow = true;
  stats::Drift(Smart, MinSmartnessThrushhold, LowIntelligence, 25, sink, nullptr);
  stats::Drift(Looks, MinLooksThrushhold, LowLooks, 25, sink, nullptr);
}

// The order matters: the body rules see this month's fitness and happiness, and health then reacts
// to an illness caught in the same step.
void Player::StatsController() {
  DriftStats();
  BodyAndMind();
  HealthStep();
}

void Player::BodyAndMind() { stats::BodyAndMind(stats::BodyOf(*this), m_.random, m_.dialogs); }

void Player::HealthStep() {
  if (stats::HealthStep(stats::BodyOf(*this), m_.dialogs)) EndOfLife();
}

// Only a running clock gets the call, so a life that ends while paused leaves the clock alone.
void Player::EndOfLife() {
  if (m_.timeCode.speed > 0.0f) m_.timeCode.PausedResume();
  m_.dialogs.ShowGameOverPanel();
}

// Leaves out the body rules and the health step, so nobody falls ill or dies here.
void Player::IdleStateUpdates() {
  StatTargets();
  DriftStats();
}

void Player::thirdYearLSPoints() {
  // One coin per calendar year however often this is called; the year is saved, so reloading does
  // not pay it again.
  if (lastCoinedYear == m_.timeCode.year) return;
  lastCoinedYear = m_.timeCode.year;
  LifeCoins = SaturatingAdd(LifeCoins, 1);
  m_.dialogs.ShowMiniDialog("New Life-Coin Earned");
}

void Player::DisableAllSickness() {
  TreatmentCost = 0.0f;
  IsDiagnosed = false;
  UpdateNow = false;
  depression = false;
  Obesity = false;
  Fever = false;
  Viral = false;
  Bacterial = false;
}

void Player::Register(Registry& r) {
  BindFields(r, *this);
  // A birthday adds a year: a written age stays where that cannot overflow.
  r.Range("Player.age", limits::kMinAge, limits::kMaxAge);
  // The stats move a few points a month; held where play keeps them, no step overflows.
  r.Range("Player.Health", limits::kMinHealth, limits::kMaxHealth);
  for (const char* stat : {"Player.Fitness", "Player.Happy", "Player.Smart", "Player.Looks",
                           "Player.BornSmart", "Player.BornLooks"}) {
    r.Range(stat, limits::kMinStat, limits::kMaxStat);
  }
  r.Range("Player.WeekTime", -limits::kWeekHours, limits::kWeekHours);
  r.Op("Player.StatsController", [this] { StatsController(); });
  r.Op("Player.IdleStateUpdates", [this] { IdleStateUpdates(); });
  r.Op("Player.thirdYearLSPoints", [this] { thirdYearLSPoints(); });
  r.Op("Player.DisableAllSickness", [this] { DisableAllSickness(); });
}

}  // namespace orv
