/*
 * Applies the rules behind the actions on a person's profile, working on a SocialDesk instead of
 * the screens. SenseOf sorts a relation into a class and ButtonsOf turns that class into button
 * names. The actions check the slot, change the roster and may report through the sink.
 * GetInRelationship and ProposeMarriage test their conditions in a fixed order and end in
 * AcceptTest or Refuse, so a refusal costs strength. One slot number indexes several parallel
 * roster lists, and the length of Strength is the bound that is checked.
 */
#include "family/ProfileRules.h"

#include <cstdlib>

#include "game/Managers.h"
#include "player/Player.h"

namespace orv {

namespace {

std::size_t At(int slot) { return static_cast<std::size_t>(slot); }

bool InRoster(const SocialDesk& d, int slot) {
  return slot >= 0 && At(slot) < d.roster.Strength.size();
}

// Tests one person's side only, so SenseOf asks once for each of the two. A preference other than
// the three named here matches nobody.
bool Attracted(bool sameSex, int pref) {
  const auto p = static_cast<PartnerPrefrence>(pref);
  if (p == PartnerPrefrence::Bisexual) return true;
  return sameSex ? p == PartnerPrefrence::Homosexual : p == PartnerPrefrence::Heterosexual;
}

// The slot must already be known to be in the roster. The loss follows the strength before the
// drop: 85 loses 20, 15 loses 2.
void Refuse(SocialDesk& d, int slot) {
  d.roster.DecreaseRelationshipStrength(slot, RefusalLoss(d.roster.Strength[At(slot)]));
}

// Some slot is a girlfriend, boyfriend or spouse, out of contacts included.
bool Taken(const CharacterHolder& r) {
  for (RelationType t : r.relationType)
    if (t == RelationType::InRelationShip || t == RelationType::LifePartner) return true;
  return false;
}

}  // namespace

// The desk holds references and callbacks into the managers, so it must not outlive them. Its
// balance is the bank's own field, not a copy: a rule that needs the old amount has to read it
// before deducting.
SocialDesk SocialDeskOf(Managers& m) {
  return SocialDesk{m.characters,
                    m.player,
                    m.data.AllCharacterAvatars,
                    m.jobs.JobList,
                    m.random,
                    m.dialogs,
                    m.finance.BankBalance,
                    [&m](float amount) { m.finance.DeductThisAmount(amount); },
                    [&m] { m.dialogs.ShowGameOverPanel(); }};
}

// Preferences matter only for a friend, and both sides must match. A heterosexual player and a
// bisexual friend give RomanticPosible when their sexes differ and NonRomantic when they are the
// same.
std::optional<RelationSense> SenseOf(RelationType relation, bool playMale, int PlayerSxPrefer,
                                     bool comMale, int ComSxPrefer) {
  switch (relation) {
    case RelationType::Friend: {
      const bool same = playMale == comMale;
      return Attracted(same, PlayerSxPrefer) && Attracted(same, ComSxPrefer)
                 ? RelationSense::RomanticPosible
                 : RelationSense::NonRomantic;
    }
    case RelationType::InRelationShip:
      return RelationSense::InRelationship;
    case RelationType::Ex:
    case RelationType::ExLifePartner:
      return RelationSense::XRelation;
    case RelationType::LifePartner:
      return RelationSense::Spouse;
    case RelationType::Chiild:
      return RelationSense::Child;
    default:
      return std::nullopt;
  }
}

// Built on the first call and kept, so the returned reference stays valid.
const std::vector<std::string>& AllProfileButtons() {
  static const std::vector<std::string> all = {"SpendTime",
                                               "GiftBtn",
                                               "ExpensiveGiftBtn",
                                               "Insult",
                                               "UnfriendBtn",
                                               "GetInRelationShipBtn",
                                               "GetBackInRelation",
                                               "ProposeForMarriageBtn",
                                               "BreakUpBtn",
                                               "MakeBabyBtn",
                                               "TryForChildBtn",
                                               "DivorceBtn",
                                               "Abandon"};
  return all;
}

// The names must stay spelled as in AllProfileButtons. The sexes matter only for a spouse and the
// age only for a child.
std::vector<std::string> ButtonsOf(RelationSense sense, bool oppositeSexes, int age) {
  // Every class that offers a gift offers the expensive one beside it.
  switch (sense) {
    case RelationSense::NonRomantic:
      return {"SpendTime", "GiftBtn", "ExpensiveGiftBtn", "Insult", "UnfriendBtn"};
    case RelationSense::RomanticPosible:
      return {"SpendTime",
              "GiftBtn",
              "ExpensiveGiftBtn",
              "Insult",
              "UnfriendBtn",
              "GetInRelationShipBtn",
              "ProposeForMarriageBtn"};
    case RelationSense::InRelationship:
      return {"SpendTime",  "GiftBtn",    "ExpensiveGiftBtn", "Insult", "ProposeForMarriageBtn",
              "BreakUpBtn", "MakeBabyBtn"};
    case RelationSense::XRelation:
      return {"GiftBtn", "ExpensiveGiftBtn", "Insult", "UnfriendBtn", "GetBackInRelation"};
    case RelationSense::Spouse: {
      std::vector<std::string> b = {"SpendTime", "GiftBtn",     "ExpensiveGiftBtn",
                                    "Insult",    "MakeBabyBtn", "DivorceBtn"};
      // Inserted before the last entry, so DivorceBtn stays at the end.
      if (oppositeSexes) b.insert(b.end() - 1, "TryForChildBtn");
      return b;
    }
    case RelationSense::Child: {
      std::vector<std::string> b = {"SpendTime", "GiftBtn", "ExpensiveGiftBtn", "Insult"};
      if (age <= 3) b.push_back("Abandon");
      return b;
    }
  }
  return {};
}

// The first matching band wins and a limit belongs to the higher band: 60 loses 15, 59 loses 10.
int RefusalLoss(int strength) {
  if (strength >= 80) return 20;
  if (strength >= 60) return 15;
  if (strength >= 40) return 10;
  if (strength >= 20) return 5;
  return 2;
}

// Goes from the slot to an avatar number and from there to the avatar, checking each index. When
// either lookup fails the answer is false, so Pronoun says "He ".
bool SlotIsFemale(const SocialDesk& d, int slot) {
  if (!InRoster(d, slot) || At(slot) >= d.roster.AvatarList.size()) return false;
  const int id = d.roster.AvatarList[At(slot)];
  return id >= 0 && static_cast<std::size_t>(id) < d.avatars.size() &&
         d.avatars[static_cast<std::size_t>(id)].IsFemale;
}

// MainCharcter is an avatar number, not a slot, so it indexes the avatars directly.
bool PlayerIsFemale(const SocialDesk& d) {
  const int id = d.roster.MainCharcter;
  return id >= 0 && static_cast<std::size_t>(id) < d.avatars.size() &&
         d.avatars[static_cast<std::size_t>(id)].IsFemale;
}

std::string Pronoun(const SocialDesk& d, int slot) {
  return SlotIsFemale(d, slot) ? "She " : "He ";
}

// Years are m / 12 and the remainder m % 12 is left out when it is 0: 24 gives "2 Years", 25 gives
// "2 Years & 1 Month". From 12 to 23 the year stays singular.
std::string RelationAgeText(int m) {
  if (m < 12) return std::to_string(m) + (m == 0 || m == 1 ? " Month" : " Months");
  std::string s = std::to_string(m / 12) + (m < 24 ? " Year" : " Years");
  const int r = m % 12;
  if (r != 0) s += " & " + std::to_string(r) + (r == 1 ? " Month" : " Months");
  return s;
}

std::string RelationText(RelationType relation) {
  // Both kinds of ex read as "Ex" on the profile.
  if (relation == RelationType::ExLifePartner) return "Ex";
  // A relation with no name is shown as its number, so the label is not left blank.
  const std::string name = RelationTypeName(relation);
  return name.empty() ? std::to_string(static_cast<int>(relation)) : name;
}

std::string PreferenceText(int preference) {
  const std::string name = PartnerPrefrenceName(static_cast<PartnerPrefrence>(preference));
  return name.empty() ? std::to_string(preference) : name;
}

// The slot is not checked here. The draw is at least 1 and below 100, so chance 0 is a sure
// refusal and chance 100 a sure acceptance; callers use both as fixed outcomes. Even those use up
// one draw, which moves the random sequence on.
bool AcceptTest(SocialDesk& d, int slot, int chance, bool itsSpouse) {
  const int r = d.random.Int(1, 100);
  if (chance >= r) {
    d.roster.GetinRelationship(true, slot, itsSpouse);
    if (itsSpouse) {
      d.sink.ShowLowInfoBox(Pronoun(d, slot) +
                            "Said Yes!\nNow you are living together\nSo you have access to part "
                            "of their monthly income as \n(Spouse Contribution)");
    }
    return true;
  }
  Refuse(d, slot);
  return false;
}

// The first obstacle that applies gives the reason: strength of 60 or less, an existing partner,
// then 12 months or less. Past those, looks of 34 or more succeed outright, a balance of at least
// 1000000 gets a draw at chance 80, and anything else is refused.
bool GetInRelationship(SocialDesk& d, int slot) {
  if (!InRoster(d, slot)) return false;
  CharacterHolder& r = d.roster;
  const std::string he = Pronoun(d, slot);
  const int s = r.Strength[At(slot)];
  // Chance 0 sends the refusal through AcceptTest, which also takes the strength loss. Returning
  // false lets each caller return the result directly.
  const auto no = [&](const std::string& reason) {
    d.sink.ShowLowInfoBox(he + " Says No!\nReason : " + reason);
    AcceptTest(d, slot, 0, false);
    return false;
  };
  if (s <= 60) return no("Lack Of Relationship Strength");
  if (Taken(r))
    return no(r.PlayerIsMarried ? "You Are Already Married" : "You Are Already In Relationship");
  if (r.MonthInRelation[At(slot)] <= 12) return no("Need More Time");
  if (d.player.Looks >= 34) {
    AcceptTest(d, slot, 100, false);
    d.sink.ShowLowInfoBox(he + " Says Yes!");
    return true;
  }
  if (d.balance >= 1000000.0f) {
    // A failed draw has already cost strength inside AcceptTest, so nothing more is taken here.
    if (!AcceptTest(d, slot, 80, false)) return false;
    d.sink.ShowLowInfoBox(he + " Says Yes!");
    return true;
  }
  // Neither looks nor money: a refusal without a word.
  Refuse(d, slot);
  return false;
}

// Starts from the terms for someone who is not the partner: strength above 95 and chance 60. The
// loop then either eases them or finds who stands in the way.
bool ProposeMarriage(SocialDesk& d, int slot) {
  if (!InRoster(d, slot)) return false;
  CharacterHolder& r = d.roster;
  int threshold = 95;
  int chance = 60;
  int takenBy = -1;
  const bool shownIsPartner = r.relationType[At(slot)] == RelationType::InRelationShip;
  for (std::size_t i = 0; i < r.relationType.size(); ++i) {
    const RelationType t = r.relationType[i];
    if (t == RelationType::InRelationShip) {
      if (!shownIsPartner) {
        takenBy = static_cast<int>(i);
        break;
      }
      // The proposal goes to the current partner, so strength above 60 is enough and acceptance is
      // sure. The loop goes on, because a spouse in a later slot still blocks it.
      threshold = 60;
      chance = 100;
    } else if (t == RelationType::LifePartner) {
      takenBy = static_cast<int>(i);
      break;
    }
  }
  const std::string he = Pronoun(d, slot);
  // Strength is tested before an existing partner, so a weak proposal hears about strength even
  // when someone else is in the way. The limit itself fails: a partner at 60 is refused, at 61
  // goes on.
  if (r.Strength[At(slot)] <= threshold) {
    Refuse(d, slot);
    d.sink.ShowLowInfoBox(he + " Says No!\nReason : Lack Of Relationship Strength");
    return false;
  }
  if (takenBy >= 0) {
    Refuse(d, slot);
    d.sink.ShowLowInfoBox(r.PlayerIsMarried ? he + "You Are Already Married"
                                            : he + "You Are Already In Relationship With " +
                                                  r.CharacterNames[At(takenBy)]);
    return false;
  }
  // Marriage needs at least 25 months, against 13 for a relationship.
  if (r.MonthInRelation[At(slot)] <= 24) {
    Refuse(d, slot);
    d.sink.ShowLowInfoBox(he + " Says No!\nReason : Need More Time");
    return false;
  }
  return AcceptTest(d, slot, chance, true);
}

// Expects the current partner's slot, since the link is cleared without comparing the two. A
// marriage ends through Divorce instead, which marks the slot ExLifePartner and handles the
// settlement.
void BreakUp(SocialDesk& d, int slot) {
  if (!InRoster(d, slot)) return;
  CharacterHolder& r = d.roster;
  r.PlayerIsMarried = false;
  r.partnerID = -1;
  r.relationType[At(slot)] = RelationType::Ex;
  r.SetStrengthValue(slot, 15);
  d.sink.ShowMiniDialog("You Are No Longer In Relationship With " + r.CharacterNames[At(slot)]);
}

void Insult(SocialDesk& d, int slot) {
  if (!InRoster(d, slot)) return;
  // Worked out before the drop, so the message can show the same number.
  const int loss = RefusalLoss(d.roster.Strength[At(slot)]);
  d.roster.DecreaseRelationshipStrength(slot, loss);
  d.sink.ShowMiniDialog(d.roster.CharacterNames[At(slot)] + "Relation Strength : -" +
                        std::to_string(loss));
}

void Unfriend(SocialDesk& d, int slot) {
  if (!InRoster(d, slot)) return;
  CharacterHolder& r = d.roster;
  // Read before LeaveContact, because the hours end with the contact and the test below still
  // needs to know whether there were some.
  const bool hadHours = r.CharacterHour[At(slot)] > 0;
  r.LeaveContact(slot);
  d.sink.ShowMiniDialog(r.CharacterNames[At(slot)] + " is no longer your friend");
  r.RecheckChildCare();
  r.ContributionCalc();
  // Parting with someone the week was shared with also ends any partner link.
  if (hadHours && r.partnerID >= 0) {
    r.PlayerIsMarried = false;
    r.partnerID = -1;
  }
}

// Fitness 35 gives 1, 36 to 50 gives 2, and 81 or more gives 5.
int IntimacyLimit(int fitness) {
  if (fitness < 36) return 1;
  if (fitness <= 50) return 2;
  if (fitness <= 65) return 3;
  if (fitness <= 80) return 4;
  return 5;
}

void Intimacy(SocialDesk& d, int slot) {
  if (!InRoster(d, slot)) return;
  CharacterHolder& r = d.roster;
  // A reference into the roster, so raising k changes the stored count for the month.
  int& k = r.MakeLovePerMonth[At(slot)];
  // Taken before the count rises, so each time gives less: 5, then 4, then 3. With fitness 40 the
  // limit is 2, so the third time still adds 3 happiness but costs 3 strength and 25 health.
  const int g = 5 - k;
  const std::string gs = std::to_string(g);
  if (k < IntimacyLimit(d.player.Fitness)) {
    d.player.Happy += g;
    r.IncrementRelationshipStrength(slot, g);
    k += 1;
    d.sink.ShowLowInfoBox("Your Happiness : +" + gs + "\nRelation Strength : +" + gs);
    return;
  }
  d.player.Happy += g;
  // From a count of 6 on g is negative, and the absolute value keeps this a loss. At 7, g is -2:
  // happiness and strength are both lowered by 2.
  r.DecreaseRelationshipStrength(slot, std::abs(g));
  r.MakeLovePerMonth[At(slot)] += 1;
  d.sink.ShowLowInfoBox("Your Happiness : +" + gs + "\nRelation Strength : -" + gs +
                        "\nAlert Health Decreasing!");
  d.player.Health -= 25;
  d.sink.ShowMiniDialog("Health Decreasing");
  // A desk may come without this callback, and calling an empty std::function would throw.
  if (d.player.Health <= 0 && d.gameOver) d.gameOver();
}

// The share is 16, 8, 4, 2 and finally 1 percent, so a balance of 1000 costs 160. The price drops
// where a band ends: 10000000 costs 1600000, while slightly more costs about 800000.
float ExpensiveGiftCost(float b) {
  float factor = 1.0f;
  if (b <= 500.0f) return 0.0f;
  if (b <= 10000000.0f) {
    factor = 16.0f;
  } else if (b <= 1000000000.0f) {
    factor = 8.0f;
  } else if (b <= 10000000000.0f) {
    factor = 4.0f;
  } else if (b <= 100000000000.0f) {
    factor = 2.0f;
  }
  return b / 100.0f * factor;
}

void ExpensiveGift(SocialDesk& d, int slot) {
  if (!InRoster(d, slot)) return;
  const float price = ExpensiveGiftCost(d.balance);
  // An exact comparison works, because a balance of 500 or less returns a literal 0 and a larger
  // one gives a price above it.
  if (price == 0.0f) {
    d.sink.ShowLowInfoBox("Insufficient Balance");
    return;
  }
  if (price >= d.balance) return;
  d.deduct(price);
  // Already at the top: the money is spent for nothing.
  if (d.roster.Strength[At(slot)] >= 100) return;
  // The gain is a fixed 50, whatever the price was.
  d.roster.IncrementRelationshipStrength(slot, 50);
}

}  // namespace orv
