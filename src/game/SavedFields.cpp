#include "game/Managers.h"
#include "save/SaveFieldVisitors.h"

namespace orv {

namespace {
// The managers whose fields the save holds, in the record's group order.
template <class V>
void VisitSaved(Managers& m, V& v) {
  m.player.Fields(v);
  m.characters.Fields(v);
  m.actions.Fields(v);
  m.timeCode.Fields(v);
  m.property.Fields(v);
  m.vehicles.Fields(v);
  m.finance.Fields(v);
  m.loans.Fields(v);
  m.education.Fields(v);
  m.jobs.Fields(v);
  m.business.Fields(v);
  m.crime.Fields(v);
  m.idle.Fields(v);
}
}  // namespace

void Managers::Visit(SaveBuild& v) { VisitSaved(*this, v); }
void Managers::Visit(SaveRestore& v) {
  VisitSaved(*this, v);
  business.Restored();
}
void Managers::Visit(SaveOwners& v) { VisitSaved(*this, v); }

// The week's business hours follow from what is owned and upgraded, and nobody out of contacts
// keeps any; a save made by another version may hold other hours. The innate IQ and looks have
// no member in the save: the record of the life kept beside it has them, and a life it does not
// name (a save from before they were kept, or whose record was lost) has them worked out from
// its stats.
void Managers::Loaded() {
  const auto& so = lives.Current();
  if (so && so->life == player.NumberofLifes && so->name == player.PlayerName && so->innateKnown) {
    player.BornSmart = so->bornSmart;
    player.BornLooks = so->bornLooks;
  } else {
    player.EstimateInnate();
  }
  player.UpdateNow = true;
  lifeLog.Restored();
  // The finance report's chart of the months booked so far, which the save does not hold.
  finance.balanceHistory = lifeLog.PayDayBalances(FinanceManager::kHistoryMonths);
  business.BusinessWeekTimeCalculation();
  characters.FreeHoursOfThoseGone();
  idle.RestoreDataFromSaveGame();
}

}  // namespace orv
