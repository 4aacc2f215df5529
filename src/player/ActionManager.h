#pragma once

#include "core/FieldList.h"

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
  // The fields: registry name, new-life value, save member.
  template <class V>
  void Fields(V& v) {
    v("ActionManager.gymCost", gymCost, Reset(0.0f), Saved("gymCost"));
    v("ActionManager.gymHour", gymHour, Reset(0), Saved("gymHour"));
    v("ActionManager.gymFit", gymFit, Reset(0), Saved("gymFit"));
    v("ActionManager.FoodCost", FoodCost, Reset(400.0f), Saved("FoodCost"));
    v("ActionManager.FoodFit", FoodFit, Reset(35), Saved("FoodFit"));
    v("ActionManager.FoodHappy", FoodHappy, Reset(5), Saved("FoodHappy"));
    v("ActionManager.LibraryCost", LibraryCost, Reset(0.0f), Saved("LibraryCost"));
    v("ActionManager.LibraryHour", LibraryHour, Reset(0), Saved("LibraryHour"));
    v("ActionManager.LibraryIntelligence", LibraryIntelligence, Reset(0),
      Saved("LibraryIntelligence"));
    v("ActionManager.SalonCost", SalonCost, Reset(0.0f), Saved("SalonCost"));
    v("ActionManager.SalonHour", SalonHour, Reset(0), Saved("SalonHour"));
    v("ActionManager.SalonLooks", SalonLooks, Reset(0), Saved("SalonLooks"));
  }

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
