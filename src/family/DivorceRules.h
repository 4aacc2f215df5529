#pragma once

#include "family/ProfileRules.h"

namespace orv {

// The settlement's share of the balance, in percent, drawn from [lo, hi] by the spouse's
// strength: the fonder the spouse, the smaller the share.
struct SettlementRange {
  int lo;
  int hi;  // included
};
SettlementRange SettlementRangeOf(int strength);

// Nothing is settled when the spouse found the player cheating, or when the bank holds
// nothing (a share of a debt is not paid to the player).
bool SettlesNothing(const CharacterHolder& r, float balance);

// Ends the marriage: the partner link and the hours go, the spouse becomes an ex-spouse, the
// settlement (a share of the balance; nothing when there is nothing in the bank) is paid,
// and the strength is set to 15.
void Divorce(SocialDesk& d, int slot);

}  // namespace orv
