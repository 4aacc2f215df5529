/*
 * Checks whether the player has the hours or the money for something, switches the gym, library
 * and salon plans off, and offers all this to the registry. Player::StatTargets reads the boosts
 * kept here, so a changed plan affects the stat targets only when they are next computed.
 */
#include "player/ActionManager.h"

#include "core/FieldVisitors.h"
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

// Only raises a flag; the targets are recomputed in the next Player::Update.
void ActionManager::UpdateNowTrigger() { m_.player.UpdateNow = true; }

void ActionManager::ResetPlans() {
  // The plans' new-life values are declared with the fields.
  ResetForNewLife(*this);
}

// Cost, hours and boost are cleared together. With only the cost at 0, GetFitnessOffset would go
// on adding gymFit.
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
  BindFields(r, *this);
  r.Op("ActionManager.CheckWeekTimeAvail", [this](int hour) { return CheckWeekTimeAvail(hour); });
  r.Op("ActionManager.CheckMoneyAvailbility",
       [this](float cost) { return CheckMoneyAvailbility(cost); });
  r.Op("ActionManager.GetFitnessOffset", [this] { return GetFitnessOffset(); });
  r.Op("ActionManager.GetHappinessOffset", [this] { return GetHappinessOffset(); });
  r.Op("ActionManager.UpdateNowTrigger", [this] { UpdateNowTrigger(); });
  // Food has no entry because that plan takes no hours.
  for (const char* hours :
       {"ActionManager.gymHour", "ActionManager.LibraryHour", "ActionManager.SalonHour"}) {
    r.Range(hours, 0, limits::kWeekHours);
  }
}

}  // namespace orv
