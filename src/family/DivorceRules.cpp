/*
 * Works out what share of the balance a divorce takes and carries the divorce out on the roster.
 */
#include "family/DivorceRules.h"

#include "money/MoneyFormat.h"

namespace orv {

SettlementRange SettlementRangeOf(int s) {
  if (s >= 90) return {10, 19};
  if (s >= 80) return {15, 24};
  if (s >= 70) return {20, 29};
  if (s >= 60) return {25, 34};
  if (s >= 50) return {30, 39};
  if (s >= 40) return {35, 44};
  if (s >= 30) return {40, 47};
  return {40, 49};
}

bool SettlesNothing(const CharacterHolder& r, float balance) {
  return r.PartnerFoundedCheatedOnYou || balance <= 0.0f;
}

void Divorce(SocialDesk& d, int slot) {
  CharacterHolder& r = d.roster;
  if (slot < 0 || static_cast<std::size_t>(slot) >= r.Strength.size()) return;
  const auto at = static_cast<std::size_t>(slot);
  r.GetinRelationship(false, slot, false);
  r.CharacterHour[at] = 0;
  r.relationType[at] = RelationType::ExLifePartner;
  r.TotalcharacterHourCalc();
  if (SettlesNothing(r, d.balance)) {
    d.sink.ShowLowInfoBox("Divorce Settlement : $0.00");
  } else {
    // The strength must be read before it is set to 15 below, or every settlement would fall in
    // the lowest band, 40 to 49.
    const SettlementRange range = SettlementRangeOf(r.Strength[at]);
    // The upper bound of the draw is excluded, hence the + 1. Strength 85 draws 15 to 24; a draw
    // of 20 on a balance of 1000 takes 200.
    const int p = d.random.Int(range.lo, range.hi + 1);
    const float amount = d.balance * static_cast<float>(p) / 100.0f;
    d.deduct(amount);
    d.sink.ShowLowInfoBox("Divorce Settlement : " + MoneyForamt(amount));
  }
  r.SetStrengthValue(slot, 15);
  d.sink.ShowMiniDialog("You Are No longer Married To " + r.CharacterNames[at]);
}

}  // namespace orv
