#pragma once

#include <string>

namespace orv {

struct Managers;
class Registry;

// The record of the person whose life is played, and the stat model that moves it month
// by month.
class Player {
 public:
  explicit Player(Managers& m) : m_(m) {}

  void Start();
  // Every frame: the stat targets are recomputed when asked for.
  void Update();

  void RecomputeTargets();
  void StatsController();
  void IdleStateUpdates();
  void thirdYearLSPoints();
  void DisableAllSickness();
  bool IsIll() const { return Fever || Viral || Bacterial; }

  void Register(Registry& r);

  std::string PlayerName;
  bool AgeVerified = false;
  int age = 18;
  int LifeCoins = 0;
  float StartCash = 20000.0f;
  int lastCoinedYear = 0;
  bool RoomLess = false;
  int Birthdate = 0;
  int BirthMonth = 0;
  int BirthYear = 0;
  bool PrivacyPolicyAccepted = false;
  bool ShowGuideAtStart = true;
  int NumberofLifes = 0;
  bool AskedForReview = false;
  int HealthThrushhold = 100;
  int Health = 100;
  int GymFitnessThrushhold = 0;
  int Fitness = 0;
  int MinimumFitnesByAge = 30;
  int HappinessFromFriends = 0;
  int MinHappinessThrushhold = 0;
  int Happy = 0;
  int BornSmart = 0;
  int MinSmartnessThrushhold = 0;
  int Smart = 0;
  int BornLooks = 0;
  int MinLooksThrushhold = 0;
  int Looks = 0;
  float StartTimeSpeed = 1.0f;
  bool drivingLicense = false;
  bool IsFoodless = false;
  bool IsHomeLess = false;
  bool AdTimeBoost = false;
  bool depression = false;
  bool Obesity = false;
  bool Fever = false;
  bool Viral = false;
  bool Bacterial = false;
  std::string AllProblems;
  float TreatmentCost = 0.0f;
  bool IsDiagnosed = false;
  bool LowHappines = false;
  bool LowFitness = false;
  bool LowIntelligence = false;
  bool LowLooks = false;
  int WeekTime = 80;
  int lastAge = 0;
  bool UpdateNow = false;
  int SmartFromEducation = 0;

 private:
  void StatTargets();
  int EducationIQ() const;
  void BodyAndMind();
  void IllnessRoll();
  void HealthStep();
  void EndOfLife();
  void DriftStats();

  Managers& m_;
};

}  // namespace orv
