#pragma once

#include <string>

#include "family/CharacterHolder.h"
#include "ui/MessageSink.h"

namespace orv {

class Random;

// Monthly child-care cost of a child of `age`, in dollars; nothing from 18.
int GetMonthlyCost(int age);
// Chance in 100 that a couple of this age conceives in a month.
int GetChanceOfPregnent(int coupleAge);
// The player's age plus half the partner's, the half truncated.
int CoupleAge(int playerAge, int partnerAge);

// A newborn's orientation from both parents': a first draw 1..99 and, where it falls past
// the row's mark, a second.
PartnerPrefrence NewbornOrientation(PartnerPrefrence player, PartnerPrefrence partner,
                                    Random& random);

// The recount of child care: who is a child in contact, their ages and costs, and the total
// the ledger books. Returns whether the costs were rewritten.
bool RecheckChildCare(CharacterHolder& roster);

// The profile's try-for-baby toggle. Stops trying when trying; otherwise starts only at a
// strength of 40 or more, else says so and nothing changes. Returns TryingForChild.
bool TryForChildren(CharacterHolder& roster, int id);
// The profile offers to abandon a child of 3 or younger.
bool CanAbandon(const CharacterHolder& roster, int id);
// Abandoning a child from the profile: it leaves the player's life and the contact list is
// shown. Its weekly hours go too, or they would stay booked with no row left to end them.
void AbandonChild(CharacterHolder& roster, int id);

// A child row's adopt-out: only for a child of 5 or younger.
bool CanAdoptOut(const CharacterHolder& roster, int id);
Verdict AdoptOut(CharacterHolder& roster, int id);
// A child row's insult: the loss by strength, the decrease's message, then the row's own.
int InsultLoss(int strength);
void InsultChild(CharacterHolder& roster, int id);
// A child row's "Name(Daughter)" or "Name(Son)".
std::string ChildTitle(const CharacterHolder& roster, int id);
// "14-March".
std::string BirthdayText(const CharacterHolder& roster, int id);

// One adoption profile on the screen.
struct AdoptionProfile {
  std::string RandName;
  int RandAge = 0;
  std::string RandGender;  // "Female" or "Male"
  int profileImageID = 0;
  int currentSxOrient = 1;
};
// Draws a profile when one is left this month (the count goes down); otherwise "Come Back
// Next Month", the profile stays and the family hub is shown.
Verdict NextAdoptionProfile(CharacterHolder& roster, AdoptionProfile& profile);

// What adopting reads of the player and the ledger.
struct AdoptionDesk {
  int playerAge;
  float totalIncome;  // a month
  float totalExpense;
  float BankBalance;
};
inline constexpr int kMinAdoptionAge = 24;
// What stands in the way of adopting, first thing first: the player's age, then the month's
// money. The adoption screen says it before Adopt is pressed; AdoptNow refuses by it.
enum class AdoptionBar { None, Age, Money };
AdoptionBar AdoptionBarOf(const AdoptionDesk& d);
// Adopting the profile on screen: refused under 24, or when the month's income does not
// exceed its expense or does not stay under the balance. Adopted, the child list is shown.
Verdict AdoptNow(CharacterHolder& roster, const AdoptionDesk& d, const AdoptionProfile& profile);

}  // namespace orv
