#include "player/Player.h"

#include <algorithm>

#include "career/CareerRules.h"
#include "core/PlayLimits.h"
#include "engine/registry/Registry.h"
#include "game/Managers.h"
#include "ui/DialogConstatants.h"

namespace orv {

namespace {
// Moves a stat 2 points toward its target: up while below it, down at or above it. The
// low flag changes only on a crossing, so its message is shown once per fall.
void Drift(int& stat, int target, bool& lowFlag, int lowAt, DialogManager* dialogs,
           const char* message) {
  if (stat < target) {
    stat += 2;
    if (stat > lowAt) lowFlag = false;
  } else {
    stat -= 2;
    if (stat <= lowAt && !lowFlag) {
      lowFlag = true;
      if (dialogs && message) dialogs->ShowMiniDialog(message);
    }
  }
}
}  // namespace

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

// The IQ of every course completed.
int Player::EducationIQ() const {
  const EducationHolder& eh = m_.education;
  int sum = 0;
  for (std::size_t id = 0; id < eh.itsGraduated.size() && id < eh.courseList.size(); ++id) {
    if (eh.itsGraduated[id]) sum += DegreeIQBonus(eh.courseList[id].Category);
  }
  return sum;
}

void Player::DriftStats() {
  namespace dc = DialogConstatants;
  const int happyTarget = MinHappinessThrushhold + std::max(HappinessFromFriends, 0);
  Drift(Happy, happyTarget, LowHappines, 35, &m_.dialogs, dc::kPlayerLowHappiness);
  Drift(Fitness, GymFitnessThrushhold, LowFitness, 35, &m_.dialogs, dc::kPlayerLowFitness);
  UpdateNow = true;
  Drift(Smart, MinSmartnessThrushhold, LowIntelligence, 25, nullptr, nullptr);
  Drift(Looks, MinLooksThrushhold, LowLooks, 25, nullptr, nullptr);
}

void Player::StatsController() {
  DriftStats();
  BodyAndMind();
  HealthStep();
}

void Player::BodyAndMind() {
  namespace dc = DialogConstatants;
  if (Happy <= 24) {
    if (!depression) {
      depression = true;
      m_.dialogs.ShowMiniDialog(dc::kPlayerDepresion);
    }
  } else {
    depression = false;
  }
  if (Fitness < 20) {
    if (!Obesity) {
      Obesity = true;
      m_.dialogs.ShowMiniDialog(dc::kPlayerObesity);
    }
  } else if (Fitness < MinimumFitnesByAge) {
    IllnessRoll();
  } else if (Obesity) {
    Obesity = false;
    m_.dialogs.ShowMiniDialog(dc::kPlayerGettingFit);
  }
}

void Player::IllnessRoll() {
  if (IsIll()) return;
  const int r1 = m_.random.Int(1, 100);
  if (r1 <= 20) {
    Fever = true;
  } else if (r1 <= 25) {
    const int r2 = m_.random.Int(1, 100);
    if (r2 <= 14) {
      Viral = true;
    } else if (r2 <= 24) {
      Bacterial = true;
    } else {
      return;
    }
  } else {
    return;
  }
  m_.dialogs.ShowMiniDialog(DialogConstatants::kPlayerNotFeelingWell);
}

void Player::HealthStep() {
  int rate = 10;
  int target = HealthThrushhold;
  if (IsIll()) {
    target = 0;
    rate = HealthThrushhold > 50 ? 20 : HealthThrushhold >= 26 ? 10 : 5;
  }
  if (Fitness < 5) {
    if (rate == 10) {
      rate = 2;
      target = 0;
    } else {
      rate += 2;
    }
  }
  if (depression) {
    rate = 4;
    target = 0;
  }
  if (IsHomeLess) {
    rate = 30;
    target = 0;
  }
  if (IsFoodless) {
    rate = 50;
    target = 0;
  }
  if (target >= 100 && Health >= 100) return;
  if (Health < target) {
    Health = std::min(Health + rate, 100);
  } else {
    Health -= rate;
    m_.dialogs.ShowMiniDialog("Health Decreasing");
  }
  if (Health <= 0) EndOfLife();
}

void Player::EndOfLife() {
  if (m_.timeCode.speed > 0.0f) m_.timeCode.PausedResume();
  m_.dialogs.ShowGameOverPanel();
}

void Player::IdleStateUpdates() {
  StatTargets();
  DriftStats();
}

void Player::thirdYearLSPoints() {
  if (lastCoinedYear == m_.timeCode.year) return;
  lastCoinedYear = m_.timeCode.year;
  LifeCoins += 1;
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
  r.Bind("Player.PlayerName", PlayerName);
  r.Bind("Player.AgeVerified", AgeVerified);
  r.Bind("Player.age", age);
  r.Bind("Player.LifeCoins", LifeCoins);
  r.Bind("Player.StartCash", StartCash);
  r.Bind("Player.lastCoinedYear", lastCoinedYear);
  r.Bind("Player.RoomLess", RoomLess);
  r.Bind("Player.Birthdate", Birthdate);
  r.Bind("Player.BirthMonth", BirthMonth);
  r.Bind("Player.BirthYear", BirthYear);
  r.Bind("Player.PrivacyPolicyAccepted", PrivacyPolicyAccepted);
  r.Bind("Player.ShowGuideAtStart", ShowGuideAtStart);
  r.Bind("Player.NumberofLifes", NumberofLifes);
  r.Bind("Player.AskedForReview", AskedForReview);
  r.Bind("Player.HealthThrushhold", HealthThrushhold);
  r.Bind("Player.Health", Health);
  r.Bind("Player.GymFitnessThrushhold", GymFitnessThrushhold);
  r.Bind("Player.Fitness", Fitness);
  r.Bind("Player.MinimumFitnesByAge", MinimumFitnesByAge);
  r.Bind("Player.HappinessFromFriends", HappinessFromFriends);
  r.Bind("Player.MinHappinessThrushhold", MinHappinessThrushhold);
  r.Bind("Player.Happy", Happy);
  r.Bind("Player.BornSmart", BornSmart);
  r.Bind("Player.MinSmartnessThrushhold", MinSmartnessThrushhold);
  r.Bind("Player.Smart", Smart);
  r.Bind("Player.BornLooks", BornLooks);
  r.Bind("Player.MinLooksThrushhold", MinLooksThrushhold);
  r.Bind("Player.Looks", Looks);
  r.Bind("Player.StartTimeSpeed", StartTimeSpeed);
  r.Bind("Player.drivingLicense", drivingLicense);
  r.Bind("Player.IsFoodless", IsFoodless);
  r.Bind("Player.IsHomeLess", IsHomeLess);
  r.Bind("Player.AdTimeBoost", AdTimeBoost);
  r.Bind("Player.depression", depression);
  r.Bind("Player.Obesity", Obesity);
  r.Bind("Player.Fever", Fever);
  r.Bind("Player.Viral", Viral);
  r.Bind("Player.Bacterial", Bacterial);
  r.Bind("Player.AllProblems", AllProblems);
  r.Bind("Player.TreatmentCost", TreatmentCost);
  r.Bind("Player.IsDiagnosed", IsDiagnosed);
  r.Bind("Player.LowHappines", LowHappines);
  r.Bind("Player.LowFitness", LowFitness);
  r.Bind("Player.LowIntelligence", LowIntelligence);
  r.Bind("Player.LowLooks", LowLooks);
  r.Bind("Player.WeekTime", WeekTime);
  r.Bind("Player.lastAge", lastAge);
  r.Bind("Player.UpdateNow", UpdateNow);
  r.Bind("Player.SmartFromEducation", SmartFromEducation);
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
