#include "player/ActionManager.h"

#include "core/PlayLimits.h"
#include "engine/registry/Registry.h"
#include "game/Managers.h"
#include "player/SelfCareRules.h"

namespace orv {

bool ActionManager::CheckWeekTimeAvail(int hour) const {
  return HasWeekHours(m_.player.WeekTime, hour);
}

bool ActionManager::CheckMoneyAvailbility(float Cost) const {
  return CanPay(m_.finance.BankBalance, Cost);
}

void ActionManager::UpdateNowTrigger() { m_.player.UpdateNow = true; }

void ActionManager::ResetPlans() {
  gymCost = 0.0f;
  gymHour = 0;
  gymFit = 0;
  FoodCost = 400.0f;
  FoodFit = 35;
  FoodHappy = 5;
  LibraryCost = 0.0f;
  LibraryHour = 0;
  LibraryIntelligence = 0;
  SalonCost = 0.0f;
  SalonHour = 0;
  SalonLooks = 0;
}

void ActionManager::StopGym() {
  gymCost = 0.0f;
  gymHour = 0;
  gymFit = 0;
}

void ActionManager::StopLibrary() {
  LibraryCost = 0.0f;
  LibraryHour = 0;
  LibraryIntelligence = 0;
}

void ActionManager::StopSalon() {
  SalonCost = 0.0f;
  SalonHour = 0;
  SalonLooks = 0;
}

void ActionManager::Register(Registry& r) {
  r.Bind("ActionManager.gymCost", gymCost);
  r.Bind("ActionManager.gymHour", gymHour);
  r.Bind("ActionManager.gymFit", gymFit);
  r.Bind("ActionManager.FoodCost", FoodCost);
  r.Bind("ActionManager.FoodFit", FoodFit);
  r.Bind("ActionManager.FoodHappy", FoodHappy);
  r.Bind("ActionManager.LibraryCost", LibraryCost);
  r.Bind("ActionManager.LibraryHour", LibraryHour);
  r.Bind("ActionManager.LibraryIntelligence", LibraryIntelligence);
  r.Bind("ActionManager.SalonCost", SalonCost);
  r.Bind("ActionManager.SalonHour", SalonHour);
  r.Bind("ActionManager.SalonLooks", SalonLooks);
  r.Op("ActionManager.CheckWeekTimeAvail", [this](int hour) { return CheckWeekTimeAvail(hour); });
  r.Op("ActionManager.CheckMoneyAvailbility",
       [this](float cost) { return CheckMoneyAvailbility(cost); });
  r.Op("ActionManager.GetFitnessOffset", [this] { return GetFitnessOffset(); });
  r.Op("ActionManager.GetHappinessOffset", [this] { return GetHappinessOffset(); });
  r.Op("ActionManager.UpdateNowTrigger", [this] { UpdateNowTrigger(); });
  for (const char* hours :
       {"ActionManager.gymHour", "ActionManager.LibraryHour", "ActionManager.SalonHour"}) {
    r.Range(hours, 0, limits::kWeekHours);
  }
}

}  // namespace orv
