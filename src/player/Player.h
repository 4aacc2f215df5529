#pragma once

#include <string>

#include "core/FieldList.h"

namespace orv {

struct Managers;
class Registry;

// The record of the person whose life is played, and the stat model that moves it month
// by month.
class Player {
 public:
  // Only stores the reference; the game data is first read in Start.
  explicit Player(Managers& m) : m_(m) {}

  void Start();
  // Every frame: the stat targets are recomputed when asked for.
  void Update();

  void RecomputeTargets();
  // The innate values a birth draws: IQ 5..14, looks 5..19.
  static constexpr int kBornSmartMin = 5, kBornSmartMax = 14;
  static constexpr int kBornLooksMin = 5, kBornLooksMax = 19;
  // For a life whose innate IQ and looks were not kept beside its save (the save has no
  // member for them): what of each stat the rest of its target does not give, within what a
  // birth draws. Stats drift toward their targets, so a stat that has settled gives back the
  // value it was born with, and the targets do not fall under the stats at the next month.
  void EstimateInnate();
  void StatsController();
  void IdleStateUpdates();
  void thirdYearLSPoints();
  void DisableAllSickness();
  bool IsIll() const { return Fever || Viral || Bacterial; }

  void Register(Registry& r);
  // A life never starts with less than the first one did.
  static float AtLeastStartCash(float cash) { return cash < 20000.0f ? 20000.0f : cash; }
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    // An entry without Reset, like this one, declares no new-life value, and one without Saved
    // names no save member. A new field needs a decision on both.
    v("Player.PlayerName", PlayerName, Saved("playerName"));
    v("Player.AgeVerified", AgeVerified, Saved("AgeVerified"));
    v("Player.age", age, Reset(18), Saved("age"));
    v("Player.LifeCoins", LifeCoins, Saved("LifeCoins"));
    // A saved 5000 loads as 20000, while 35000 stays as it is.
    v("Player.StartCash", StartCash, Saved("StartCash").Loaded(AtLeastStartCash));
    v("Player.lastCoinedYear", lastCoinedYear, Saved("lastCoinedYear"));
    v("Player.RoomLess", RoomLess, Reset(false), Saved("RoomLess"));
    v("Player.Birthdate", Birthdate, Saved("Birthdate"));
    v("Player.BirthMonth", BirthMonth, Saved("BirthMonth"));
    v("Player.BirthYear", BirthYear, Saved("BirthYear"));
    v("Player.PrivacyPolicyAccepted", PrivacyPolicyAccepted, Saved("PrivacyPolicyAccepted"));
    v("Player.ShowGuideAtStart", ShowGuideAtStart);
    v("Player.NumberofLifes", NumberofLifes, Saved("NumberofLifes"));
    v("Player.AskedForReview", AskedForReview, Saved("AskedForReview"));
    v("Player.HealthThrushhold", HealthThrushhold);
    v("Player.Health", Health, Reset(100), Saved("Health"));
    // The targets have no save member because StatTargets works them out from the plans, the
    // courses and the birth values.
    v("Player.GymFitnessThrushhold", GymFitnessThrushhold);
    v("Player.Fitness", Fitness, Saved("Fitness"));
    v("Player.MinimumFitnesByAge", MinimumFitnesByAge);
    v("Player.HappinessFromFriends", HappinessFromFriends, Reset(0));
    v("Player.MinHappinessThrushhold", MinHappinessThrushhold);
    v("Player.Happy", Happy, Saved("Happy"));
    v("Player.BornSmart", BornSmart);
    v("Player.MinSmartnessThrushhold", MinSmartnessThrushhold);
    v("Player.Smart", Smart, Saved("Smart"));
    v("Player.BornLooks", BornLooks);
    v("Player.MinLooksThrushhold", MinLooksThrushhold);
    v("Player.Looks", Looks, Saved("Looks"));
    v("Player.StartTimeSpeed", StartTimeSpeed, Reset(1.0f), Saved("StartTimeSpeed"));
    v("Player.drivingLicense", drivingLicense, Reset(false), Saved("drivingLicense"));
    v("Player.IsFoodless", IsFoodless, Reset(false), Saved("IsFoodless"));
    v("Player.IsHomeLess", IsHomeLess, Reset(false), Saved("IsHomeLess"));
    v("Player.AdTimeBoost", AdTimeBoost, Reset(false));
    v("Player.depression", depression, Saved("depression"));
    v("Player.Obesity", Obesity, Saved("Obesity"));
    v("Player.Fever", Fever, Saved("Fever"));
    v("Player.Viral", Viral, Saved("Viral"));
    v("Player.Bacterial", Bacterial, Saved("Bacterial"));
    // Text, price and diagnosis have no save member, although the illness flags above do. A fresh
    // run therefore starts undiagnosed, and an ill player needs another check-up to have the
    // treatment priced.
    v("Player.AllProblems", AllProblems);
    v("Player.TreatmentCost", TreatmentCost);
    v("Player.IsDiagnosed", IsDiagnosed);
    v("Player.LowHappines", LowHappines);
    v("Player.LowFitness", LowFitness);
    v("Player.LowIntelligence", LowIntelligence);
    v("Player.LowLooks", LowLooks);
    v("Player.WeekTime", WeekTime);
    v("Player.lastAge", lastAge);
    v("Player.UpdateNow", UpdateNow);
    v("Player.SmartFromEducation", SmartFromEducation);
  }

  std::string PlayerName;
  bool AgeVerified = false;
  int age = 18;
  int LifeCoins = 0;
  float StartCash = 20000.0f;
  // The year the last coin was given. It is saved, so loading a game does not earn a second coin
  // for the same year.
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
  // What Fitness drifts toward: the gym boost plus the food boost.
  int GymFitnessThrushhold = 0;
  int Fitness = 0;
  int MinimumFitnesByAge = 30;
  // Added to the happiness target in DriftStats only when above 0, and not included in
  // MinHappinessThrushhold.
  int HappinessFromFriends = 0;
  int MinHappinessThrushhold = 0;
  int Happy = 0;
  int BornSmart = 0;
  // The sum of BornSmart, SmartFromEducation and the library boost when that is positive.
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
  // The summed price of the illnesses found; a check-up that finds none sets it to 0.
  float TreatmentCost = 0.0f;
  // Decides whether the next press at the doctor's is a check-up or the treatment.
  bool IsDiagnosed = false;
  // These four go to stats::Drift with their stats, one flag for each.
  bool LowHappines = false;
  bool LowFitness = false;
  bool LowIntelligence = false;
  bool LowLooks = false;
  // The hours CheckWeekTimeAvail tests a request against.
  int WeekTime = 80;
  // The age the minimum fitness was last set for. It starts at 0, which no playable age should
  // equal, so the first recompute sets the band.
  int lastAge = 0;
  // A request flag: any code may raise it, and several requests before the next Update cost a
  // single recompute.
  bool UpdateNow = false;
  int SmartFromEducation = 0;

 private:
  void StatTargets();
  int EducationIQ() const;
  void BodyAndMind();
  void HealthStep();
  // Reached only from HealthStep, when the health rules report that the life is over.
  void EndOfLife();
  void DriftStats();

  Managers& m_;
};

}  // namespace orv
