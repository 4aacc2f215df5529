#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "career/Catalogue.h"
#include "data/DesignData.h"
#include "engine/random/Random.h"
#include "family/CharacterHolder.h"
#include "ui/MessageSink.h"

namespace orv {

struct Managers;
class Player;

// What the relationship rules read and change of one life, by reference, so that a rule runs
// the same from a screen, a test or a run without screens.
struct SocialDesk {
  CharacterHolder& roster;
  Player& player;
  const std::vector<Character>& avatars;
  const std::vector<Job>& jobs;
  Random& random;
  MessageSink& sink;
  const float& balance;
  std::function<void(float)> deduct;  // takes money only when the balance covers it, and saves
  std::function<void()> gameOver;     // opens the game-over panel
};

// The desk of the game in play.
SocialDesk SocialDeskOf(Managers& m);

// The class of a relation; a friend is romantic when both can be attracted to each other. An
// open relationship has no class (the screen leaves its buttons as they were).
std::optional<RelationSense> SenseOf(RelationType relation, bool playMale, int PlayerSxPrefer,
                                     bool comMale, int ComSxPrefer);

// The names of the interaction buttons a class shows, in the screen's order. Trying for a
// child needs a couple of opposite sexes; a child can be abandoned up to the age of 3.
std::vector<std::string> ButtonsOf(RelationSense sense, bool oppositeSexes, int age);
// Every interaction button, in the screen's order.
const std::vector<std::string>& AllProfileButtons();

// The strength lost on a refused proposal or an insult, by the current strength.
int RefusalLoss(int strength);
// "She " or "He ", by the slot's avatar.
std::string Pronoun(const SocialDesk& d, int slot);
bool SlotIsFemale(const SocialDesk& d, int slot);
bool PlayerIsFemale(const SocialDesk& d);

// How long a relation has lasted: "0 Month", "5 Months", "1 Year", "2 Years & 1 Month".
std::string RelationAgeText(int months);
// "Ex" for both kinds of ex, otherwise the relation's own name.
std::string RelationText(RelationType relation);
std::string PreferenceText(int preference);

// A proposal: accepted when chance >= a draw of 1..99. Accepting sets the partner (a spouse
// with its info box); refusing costs the refusal loss.
bool AcceptTest(SocialDesk& d, int slot, int chance, bool itsSpouse);

// Asking a friend (or an ex) into a relationship.
bool GetInRelationship(SocialDesk& d, int slot);
// Proposing marriage: the partner needs more than 60, anyone else more than 95.
bool ProposeMarriage(SocialDesk& d, int slot);
void BreakUp(SocialDesk& d, int slot);
void Insult(SocialDesk& d, int slot);
// Takes the slot out of contacts; ends its hours (and any partner link with them).
void Unfriend(SocialDesk& d, int slot);
// Intimacy within the month's limit, which the player's fitness sets; beyond it costs health.
void Intimacy(SocialDesk& d, int slot);
int IntimacyLimit(int fitness);

// The expensive gift's price: a share of the balance that shrinks as the balance grows.
float ExpensiveGiftCost(float balance);
void ExpensiveGift(SocialDesk& d, int slot);

}  // namespace orv
