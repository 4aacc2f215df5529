/*
 * Holds the rules of raising, adopting and giving up children, as free functions that work on the
 * roster handed to them. The yes-or-no helpers are asked by the screens to enable buttons, and the
 * acting functions change the roster. Actions that add or remove a child finish by calling
 * RecheckChildCare, which refreshes the child count and, when its totals have moved, the monthly
 * costs. The tables for cost, conception and insults are plain functions of one number, so they
 * can be changed without touching roster state.
 */
#include "family/ChildRules.h"

#include "engine/random/Random.h"
#include "family/NameList.h"

namespace orv {

namespace {

// A negative id becomes a very large index here, so a test of the form At(id) < size() turns it
// away as well.
std::size_t At(int id) { return static_cast<std::size_t>(id); }

void Mini(const CharacterHolder& roster, const std::string& text) {
  if (roster.Links().messages) roster.Links().messages->ShowMiniDialog(text);
}
void Info(const CharacterHolder& roster, const std::string& text) {
  if (roster.Links().messages) roster.Links().messages->ShowLowInfoBox(text);
}
void Show(const CharacterHolder& roster, int panel) {
  if (roster.Links().activatePanel) roster.Links().activatePanel(panel);
}

// The relation list is measured separately from Has, so a slot without an entry there counts as no
// child.
bool IsChild(const CharacterHolder& roster, int id) {
  return roster.Has(id) && At(id) < roster.relationType.size() &&
         roster.relationType[At(id)] == RelationType::Chiild;
}
// A slot with no stored age reads as 0, and GetMonthlyCost charges 0 as an infant, so callers test
// IsChild first.
int AgeOf(const CharacterHolder& roster, int id) {
  return roster.Has(id) && At(id) < roster.Age.size() ? roster.Age[At(id)] : 0;
}
std::string NameOf(const CharacterHolder& roster, int id) {
  return roster.Has(id) && At(id) < roster.CharacterNames.size() ? roster.CharacterNames[At(id)]
                                                                 : "";
}

}  // namespace

// Each bound is inclusive: a child of 3 costs 200 and one of 4 costs 400. Ages below 0 or above 17
// fall through to 0.
int GetMonthlyCost(int age) {
  if (age < 0) return 0;
  if (age <= 3) return 200;
  if (age <= 6) return 400;
  if (age <= 9) return 600;
  if (age <= 12) return 800;
  if (age <= 15) return 1000;
  if (age <= 17) return 1200;
  return 0;
}

int GetChanceOfPregnent(int coupleAge) {
  if (coupleAge <= 17) return 0;
  if (coupleAge <= 24) return 90;
  if (coupleAge <= 29) return 65;
  if (coupleAge <= 39) return 40;
  if (coupleAge <= 49) return 20;
  if (coupleAge <= 60) return 5;
  return 0;
}

// Ages 20 and 25 give 20 + 12 = 32, which GetChanceOfPregnent places in the band up to 39, a
// chance of 40.
int CoupleAge(int playerAge, int partnerAge) { return playerAge + partnerAge / 2; }

// The second draw is made only when the first passes the mark, so the number of values taken from
// the random source varies. Two bisexual parents with a first draw of 95 and a second of 30 give
// Homosexual; a second of 50 or more gives Heterosexual.
PartnerPrefrence NewbornOrientation(PartnerPrefrence player, PartnerPrefrence partner,
                                    Random& random) {
  using P = PartnerPrefrence;
  const int a = random.Int(1, 100);
  if (player == P::Bisexual) {
    if (partner == P::Bisexual) {
      if (a <= 90) return P::Bisexual;
      return random.Int(1, 100) < 50 ? P::Homosexual : P::Heterosexual;
    }
    // Reached for a bisexual player with a partner of either other orientation; both share this
    // row.
    if (a <= 68) return P::Heterosexual;
    return random.Int(1, 100) >= 80 ? P::Bisexual : P::Homosexual;
  }
  // A homosexual player has no child by birth; any other takes the heterosexual rows.
  if (partner == P::Heterosexual) {
    if (a <= 90) return P::Heterosexual;
    return random.Int(1, 100) < 50 ? P::Homosexual : P::Bisexual;
  }
  if (a <= 75) return P::Bisexual;
  return random.Int(1, 100) < 50 ? P::Homosexual : P::Heterosexual;
}

// The summed ages and the two counts act as a fingerprint of the last recount. While all three
// match, the costs are left alone and false is returned. Children of 3 and 7 in contact sum to 10
// and cost 200 + 600; when the younger turns 4 the sum is 11, so the costs are rewritten as 400 +
// 600.
bool RecheckChildCare(CharacterHolder& r) {
  const int n = r.Count();
  int totalAge = 0;
  int outOfContact = 0;
  int inContact = 0;
  for (int i = 0; i < n; ++i) {
    if (!IsChild(r, i)) continue;
    if (r.InContact(i)) {
      totalAge += AgeOf(r, i);
      ++inContact;
    } else {
      ++outOfContact;
    }
  }
  // Set ahead of the early return, so the count is fresh even when the costs are not rewritten.
  r.ChildCount = inContact;
  ChildCare& c = r.childCare;
  if (totalAge == c.LastTotalAge && outOfContact == c.LastOutofContactChilds &&
      inContact == c.lastTotalChildCount) {
    return false;
  }
  c.LastTotalAge = totalAge;
  c.LastOutofContactChilds = outOfContact;
  c.lastTotalChildCount = inContact;
  // One entry per slot, so the slot loop below stays in bounds and the total covers exactly the
  // current roster. Slots that are not children in contact are set to 0, which clears the cost of
  // a child who has left.
  r.MonthlyExpCost.resize(At(n), 0.0f);
  for (int i = 0; i < n; ++i) {
    const bool paid = IsChild(r, i) && r.InContact(i);
    r.MonthlyExpCost[At(i)] = paid ? static_cast<float>(GetMonthlyCost(AgeOf(r, i))) : 0.0f;
  }
  float total = 0.0f;
  for (float cost : r.MonthlyExpCost) total += cost;
  r.TotalCharacterExpenses = total;
  return true;
}

// The flag belongs to the whole roster, not to id: stopping ignores id, and only starting looks at
// that contact's strength.
bool TryForChildren(CharacterHolder& r, int id) {
  if (r.TryingForChild) {
    r.TryingForChild = false;
  } else if (r.GetStrength(id) >= 40) {
    r.TryingForChild = true;
  } else {
    Mini(r, "Relation Strength : Too Low ");
  }
  return r.TryingForChild;
}

bool CanAbandon(const CharacterHolder& r, int id) {
  return IsChild(r, id) && r.InContact(id) && AgeOf(r, id) <= 3;
}

// The age limit is kept by CanAbandon, not tested here, so a caller has to ask that first. The
// child leaves contact before the recount, because RecheckChildCare counts and charges by contact.
void AbandonChild(CharacterHolder& r, int id) {
  if (!r.Has(id)) return;
  Info(r, "");
  r.LeaveContact(id);
  RecheckChildCare(r);
  r.ContributionCalc();
  Show(r, 36);
}

bool CanAdoptOut(const CharacterHolder& r, int id) {
  return IsChild(r, id) && r.InContact(id) && AgeOf(r, id) <= 5;
}

// Asks CanAdoptOut itself, so a press from an outdated row changes nothing and gets a No without a
// message.
Verdict AdoptOut(CharacterHolder& r, int id) {
  if (!CanAdoptOut(r, id)) return Verdict::No();
  r.LeaveContact(id);
  if (r.partnerID >= 0) r.GetinRelationship(false, id, false);
  RecheckChildCare(r);
  r.ContributionCalc();
  return Verdict::Yes();
}

// The stronger the relation, the more an insult costs: 80 loses 20, 79 loses 15, and anything
// under 20 loses 2.
int InsultLoss(int strength) {
  if (strength >= 80) return 20;
  if (strength >= 60) return 15;
  if (strength >= 40) return 10;
  if (strength >= 20) return 5;
  return 2;
}

void InsultChild(CharacterHolder& r, int id) {
  if (!r.Has(id)) return;
  // Read before the decrease, since the loss depends on the strength the child had when insulted.
  // The message repeats this same figure.
  const int loss = InsultLoss(r.GetStrength(id));
  r.DecreaseRelationshipStrength(id, loss);
  Mini(r, NameOf(r, id) + "Relation Strength : -" + std::to_string(loss));
}

std::string ChildTitle(const CharacterHolder& r, int id) {
  return NameOf(r, id) + (r.IsFemale(id) ? "(Daughter)" : "(Son)");
}

std::string BirthdayText(const CharacterHolder& r, int id) {
  if (!r.Has(id) || At(id) >= r.BirthDates.size() || At(id) >= r.BirthMonths.size()) return "";
  return std::to_string(r.BirthDates[At(id)]) + "-" + birthMonthShow(r.BirthMonths[At(id)]);
}

// The month's allowance is spent before anything is drawn, and p is written only past the check,
// so a refusal leaves the shown profile whole. Without a random source the draws fall back to
// avatar 0, name 0, orientation draw 0 and age 1.
Verdict NextAdoptionProfile(CharacterHolder& r, AdoptionProfile& p) {
  if (r.MaxAdoptBabyCountPerMonth <= 0) {
    Show(r, 4);
    return Verdict::No("Come Back Next Month");
  }
  r.MaxAdoptBabyCountPerMonth -= 1;
  Random* random = r.Links().random;
  const std::vector<Character>* avatars = r.Links().avatars;
  const int avatarCount = avatars ? static_cast<int>(avatars->size()) : 0;
  p.profileImageID = random ? random->Int(0, avatarCount) : 0;
  // With no avatars the drawn id fails the bounds test and the profile is male.
  const bool female =
      avatars && p.profileImageID < avatarCount && (*avatars)[At(p.profileImageID)].IsFemale;
  p.RandGender = female ? "Female" : "Male";
  int index = random ? static_cast<int>(random->Float(0.0f, 20.0f)) : 0;
  // Keeps the truncated draw inside the name tables, even if kDrawnNames is smaller than the drawn
  // range.
  index = std::clamp(index, 0, NameList::kDrawnNames - 1);
  p.RandName =
      std::string(female ? NameList::FemaleName[At(index)] : NameList::maleName[At(index)]);
  const int o = random ? random->Int(0, 100) : 0;
  // Draws below 46 are heterosexual, 46 to 69 bisexual and the rest homosexual; a draw of 50 gives
  // Bisexual.
  p.currentSxOrient = static_cast<int>(o < 46   ? PartnerPrefrence::Heterosexual
                                       : o < 70 ? PartnerPrefrence::Bisexual
                                                : PartnerPrefrence::Homosexual);
  p.RandAge = random ? random->Int(1, 7) : 1;
  return Verdict::Yes();
}

AdoptionBar AdoptionBarOf(const AdoptionDesk& d) {
  if (d.playerAge < kMinAdoptionAge) return AdoptionBar::Age;
  // Both comparisons are strict. With an income of 5000, an expense of 5000 bars the player, and
  // so does a balance of 5000.
  if (!(d.totalIncome > d.totalExpense && d.totalIncome < d.BankBalance)) return AdoptionBar::Money;
  return AdoptionBar::None;
}

// The bar is worked out again from the desk passed in, so the answer does not depend on what the
// screen last displayed.
Verdict AdoptNow(CharacterHolder& r, const AdoptionDesk& d, const AdoptionProfile& p) {
  switch (AdoptionBarOf(d)) {
    case AdoptionBar::Age:
      // The age is written out in this text, while the screen builds its line from
      // kMinAdoptionAge; a change to the constant has to be made here too.
      return Verdict::No("Application Rejected\nMinimum age requirement is 24");
    case AdoptionBar::Money:
      return Verdict::No("Application Rejected\nFinancial Instability");
    case AdoptionBar::None:
      break;
  }
  r.AddNewChild(p.profileImageID, p.RandName, p.currentSxOrient, p.RandAge, 35,
                CharacterHolder::kChildOccupation, static_cast<int>(CharacterNature::Happy));
  // Runs after the child is added, so the child list shown next already has the new count and
  // cost.
  RecheckChildCare(r);
  Show(r, 7);
  return Verdict::Yes();
}

}  // namespace orv
