#pragma once

namespace orv {

struct Managers;
class Registry;

// The four self-care plans the player pays for every month. A plan that is off has cost,
// hours and boost all 0.
class ActionManager {
 public:
  explicit ActionManager(Managers& m) : m_(m) {}

  bool CheckWeekTimeAvail(int hour) const;
  bool CheckMoneyAvailbility(float Cost) const;
  int GetFitnessOffset() const { return gymFit + FoodFit; }
  int GetHappinessOffset() const { return FoodHappy; }
  void UpdateNowTrigger();

  // Plans as a new life (and jail) leaves them: cheap food, nothing else.
  void ResetPlans();
  void StopGym();
  void StopLibrary();
  void StopSalon();

  void Register(Registry& r);

  float gymCost = 0.0f;
  int gymHour = 0;
  int gymFit = 0;
  float FoodCost = 0.0f;
  int FoodFit = 0;
  int FoodHappy = 0;
  float LibraryCost = 0.0f;
  int LibraryHour = 0;
  int LibraryIntelligence = 0;
  float SalonCost = 0.0f;
  int SalonHour = 0;
  int SalonLooks = 0;

 private:
  Managers& m_;
};

}  // namespace orv
