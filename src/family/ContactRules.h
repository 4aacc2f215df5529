#pragma once

#include <string>

#include "family/ProfileRules.h"

namespace orv {

// A contact row's label: the name, "(Pregnant)" while expecting, then the relation.
std::string ContactRowText(const CharacterHolder& r, int slot);
// The name with the relation as the player would say it: girlfriend or boyfriend, wife or
// husband by the player's gender, daughter or son by the child's.
std::string GenderedContactText(const SocialDesk& d, int slot);
// The happiness line.
std::string HappinessShareText(int HappinessFromFriends);

// The hours a player can book with one contact: the free week hours, at most 10.
int MaxTimeWith(int freeHours);
// The time dialog's steps: up wraps from the most to 1, down from 1 (or 0) to the most; with
// no free hours both give 0.
int IncreaseTime(int selected, int maxTime, int freeHours);
int DecreaseTime(int selected, int maxTime, int freeHours);
// Books the chosen weekly hours with a contact in contact (0 books nothing); the change of
// hours comes out of the week's free hours at once, so a second booking before the next
// frame cannot overbook the week. More than the free hours is refused with a message.
Verdict BookTime(CharacterHolder& r, int& weekTime, int slot, int hours);
// Ends the time with a contact from the week schedule: its hours go, and any partner link is
// cleared, whichever contact the row belongs to.
void EndTimeWith(CharacterHolder& r, int slot);

}  // namespace orv
