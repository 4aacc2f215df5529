/*
 * Words the labels of contact rows and books or ends the weekly hours spent with a contact. The
 * text functions only read the roster, while BookTime and EndTimeWith write the hours and then
 * have the roster recalculate its total. The stepping functions keep no state: the caller passes
 * the selected hours in and stores what comes back.
 */
#include "family/ContactRules.h"

#include <algorithm>

#include "ui/DialogConstatants.h"

namespace orv {

namespace {
// Strength sets the valid range, so the names, relations and hours read by slot must be at least
// as long. The pregnancy list gets its own bounds test in ContactRowText.
bool Valid(const CharacterHolder& r, int slot) {
  return slot >= 0 && static_cast<std::size_t>(slot) < r.Strength.size();
}
}  // namespace

std::string ContactRowText(const CharacterHolder& r, int slot) {
  if (!Valid(r, slot)) return {};
  const auto at = static_cast<std::size_t>(slot);
  std::string s = r.CharacterNames[at];
  if (at < r.PregnentCountDown.size() && r.PregnentCountDown[at] > 0) s += "(Pregnant)";
  return s + "(" + RelationText(r.relationType[at]) + ")";
}

std::string GenderedContactText(const SocialDesk& d, int slot) {
  const CharacterHolder& r = d.roster;
  if (!Valid(r, slot)) return {};
  const auto at = static_cast<std::size_t>(slot);
  const bool male = !PlayerIsFemale(d);
  const char* label = "";
  switch (r.relationType[at]) {
    case RelationType::Friend:
      label = "(Friend)";
      break;
    case RelationType::InRelationShip:
      label = male ? "(Girlfriend)" : "(Boyfriend)";
      break;
    case RelationType::InOpenRelationShip:
      label = "(In Open Relationship)";
      break;
    case RelationType::Ex:
      label = male ? "(Ex-Girlfriend)" : "(Ex-Boyfriend)";
      break;
    case RelationType::LifePartner:
      label = male ? "(Wife)" : "(Husband)";
      break;
    case RelationType::ExLifePartner:
      label = male ? "(Ex-Wife)" : "(Ex-Husband)";
      break;
    case RelationType::Chiild:
      label = SlotIsFemale(d, slot) ? "(Daughter)" : "(Son)";
      break;
  }
  return r.CharacterNames[at] + label;
}

std::string HappinessShareText(int share) {
  return std::to_string(share) + "% of your happiness comes from relationships";
}

// A negative number of free hours gives 0.
int MaxTimeWith(int freeHours) { return std::clamp(freeHours, 0, 10); }

// With a maximum of 3, 3 steps to 1. Hours already above the maximum, such as 8 booked with 3
// free, also go to 1.
int IncreaseTime(int selected, int maxTime, int freeHours) {
  if (freeHours <= 0) return 0;
  return selected + 1 > maxTime ? 1 : selected + 1;
}

// From 8 with a maximum of 3 this gives 7: only a step below 1 jumps to the maximum.
int DecreaseTime(int selected, int maxTime, int freeHours) {
  if (freeHours <= 0) return 0;
  return selected - 1 < 1 ? maxTime : selected - 1;
}

Verdict BookTime(CharacterHolder& r, int& weekTime, int slot, int hours) {
  if (!Valid(r, slot) || !r.InContact(slot) || hours == 0) return Verdict::No();
  int& booked = r.CharacterHour[static_cast<std::size_t>(slot)];
  // Only the difference is charged. Going from 2 to 6 hours needs 4 free and is refused with 3;
  // going from 5 to 3 gives -2, which adds 2 hours back to weekTime.
  const int more = hours - booked;
  if (more > weekTime) return Verdict::No(DialogConstatants::kInsufficiendWeekTime);
  booked = hours;
  weekTime -= more;
  r.TotalcharacterHourCalc();
  return Verdict::Yes();
}

void EndTimeWith(CharacterHolder& r, int slot) {
  if (!Valid(r, slot)) return;
  r.CharacterHour[static_cast<std::size_t>(slot)] = 0;
  if (r.partnerID >= 0 || r.PlayerIsMarried) r.GetinRelationship(false, slot, false);
  // Comes last, so the recalculation sees the cleared hours.
  r.TotalcharacterHourCalc();
}

}  // namespace orv
