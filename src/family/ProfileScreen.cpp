/*
 * Shows one character's details and offers the interactions that fit the relation, redrawn only
 * when the roster's values move. The constructor builds the widgets once, with the interaction
 * buttons hidden; OnShow then picks the character and forgets the values last shown. From then on
 * Update drives the screen: RefreshDetails compares the roster with the last* fields, rewrites the
 * labels and calls SetButtons, or switches to another panel and returns false. The button handlers
 * pass characterID on and touch no widget here, so their effect on the details appears through a
 * later Update.
 */
#include "family/ProfileScreen.h"

#include <algorithm>

#include "family/ChildRules.h"
#include "family/ContactScreens.h"
#include "family/DivorceDialog.h"
#include "family/GiftPanel.h"
#include "family/PersonCard.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"

namespace orv {

namespace {

// One row of the button table. The member function pointer lets a single loop wire every handler.
struct ProfileButton {
  const char* name;
  const char* text;
  ui::ButtonRole role;
  void (CharacterShowProfile::*op)();
};

}  // namespace

CharacterShowProfile::CharacterShowProfile(ui::Screen& s, Managers& m) : m_(m) {
  PersonCard person(s, "Details");
  auto& card = *person.card;
  Portrait = person.portrait;
  NameText = person.name;
  RelationText = &person.who->Add<ui::Label>("RelationText");
  RelationAgeText = &person.who->Add<ui::Label>("RelationAgeText", "", ui::TextStyle::Caption);
  AgeText = person.Fact("AgeText", "Age");
  BirthdayText = person.Fact("BirthdayText", "Birthday");
  OccupationText = person.Fact("OccupationText", "Occupation");
  IncomeText = person.Fact("IncomeText", "Monthly income");
  OrientationText = person.Fact("OrientationText", "Orientation");
  auto& bar = card.Add<ui::Group>("StrengthRow", ui::Layout::Row);
  bar.Add<ui::Label>("StrengthCaption", "Relation", ui::TextStyle::Caption);
  StrengthBar = &bar.Add<ui::Slider>("StrengthBar", 0.0f, 100.0f);
  StrengthBar->interactable = false;
  StrengthBar->wholeNumbers = true;
  StrengthBar->stat = ui::StatKind::Happiness;

  using R = ui::ButtonRole;
  using P = CharacterShowProfile;
  // The names become the keys of the buttons map, and SetButtons looks up the names ButtonsOf
  // returns. Each of those names needs a row here, because operator[] would insert a null pointer
  // for an unknown one.
  const ProfileButton offered[] = {
      {"SpendTime", "Spend time", R::Primary, &P::Code_SpendTime},
      {"GiftBtn", "Gift", R::Primary, &P::Code_Gift},
      {"ExpensiveGiftBtn", "Expensive gift", R::Secondary, &P::Code_ExpensiveGift},
      {"GetInRelationShipBtn", "Ask out", R::Primary, &P::Code_GetInrelationShip},
      {"GetBackInRelation", "Get back together", R::Primary, &P::Code_GetBackInRelationship},
      {"ProposeForMarriageBtn", "Propose", R::Primary, &P::Code_GetMarriedPurpose},
      {"MakeBabyBtn", "Be intimate", R::Secondary, &P::Code_TryForBaby},
      {"TryForChildBtn", "Try For Baby", R::Secondary, &P::TryForChildren},
      {"Insult", "Insult", R::Danger, &P::Code_Insult},
      {"UnfriendBtn", "Unfriend", R::Danger, &P::Code_Unfriend},
      {"BreakUpBtn", "Break up", R::Danger, &P::Code_BreakUp},
      {"DivorceBtn", "Divorce", R::Danger, &P::Code_Divorce},
      {"Abandon", "Abandon", R::Danger, &P::Code_AbandonChild},
  };
  auto& grid = s.Add<ui::Group>("Interactions", ui::Layout::Grid);
  grid.columns = 2;
  for (const ProfileButton& b : offered) {
    // Copied so that the lambda holds the pointer by value; the offered array is gone once the
    // constructor returns.
    auto op = b.op;
    auto& button = grid.Add<ui::Button>(b.name, b.text, [this, op] { (this->*op)(); });
    button.role = b.role;
    button.Hide();
    buttons[b.name] = &button;
  }
  // Must follow the loop, which fills the map; looked up earlier, this would store null.
  TryForBabyBtn = buttons["TryForChildBtn"];
  Back = &BackButton(s, m.buttonMap, Panel::ContactList);
}

SocialDesk CharacterShowProfile::Desk() { return SocialDeskOf(m_); }

// A negative ChacterInteractID keeps the character shown before. Resetting lastCharacterId to -1,
// which is no valid index, makes the next RefreshDetails rewrite everything even when the same
// character is opened again.
void CharacterShowProfile::OnShow() {
  if (m_.characters.ChacterInteractID >= 0) characterID = m_.characters.ChacterInteractID;
  lastCharacterId = -1;
  lastGiftCost_ = -1.0f;
  // Shown with the right buttons from the first press on; leaving waits for the first frame,
  // so that no panel switch happens inside this one.
  const CharacterHolder& r = m_.characters;
  // Strength 1 is where RefreshDetails makes a character leave, so 2 is the lowest value refreshed
  // here.
  if (r.Has(characterID) && r.Strength[static_cast<std::size_t>(characterID)] > 1) Update();
}

// False means another panel was activated, and the caller must stop there. After true, characterID
// is a valid index into Strength.
bool CharacterShowProfile::RefreshDetails() {
  CharacterHolder& r = m_.characters;
  // Tested before the index: with an empty roster every index is out of range, and the check below
  // would lead to the contact list instead of the main screen.
  if (r.Strength.empty()) {
    m_.buttonMap.ActivatePanel(Panel::MainScreen);
    return false;
  }
  if (characterID < 0 || static_cast<std::size_t>(characterID) >= r.Strength.size()) {
    m_.buttonMap.ActivatePanel(Panel::ContactList);
    return false;
  }
  const auto at = static_cast<std::size_t>(characterID);
  const int relation = static_cast<int>(r.relationType[at]);
  // These five values decide whether anything is redrawn; the name, job, birthday and orientation
  // are rewritten along with them.
  if (characterID == lastCharacterId && r.Age[at] == lastAge && r.Strength[at] == lastStrength &&
      relation == lastRelation && r.MonthInRelation[at] == lastRelationAge) {
    return true;
  }
  lastCharacterId = characterID;
  lastAge = r.Age[at];
  lastStrength = r.Strength[at];
  lastRelation = relation;
  lastRelationAge = r.MonthInRelation[at];

  Portrait->sprite = r.GetCurrentAvatar(characterID);
  NameText->text = r.CharacterNames[at];
  RelationText->text = orv::RelationText(r.relationType[at]);
  AgeText->text = std::to_string(lastAge);
  BirthdayText->text = std::to_string(r.BirthDates[at]) + "-" + birthMonthShow(r.BirthMonths[at]);
  const int job = r.Occupation[at];
  // A job id outside the catalogue, such as -1, or 40 in a list of 40, shows an empty title and an
  // income of zero.
  const bool known = job >= 0 && static_cast<std::size_t>(job) < m_.jobs.JobList.size();
  OccupationText->text = known ? m_.jobs.JobAt(job).JobTitle : "";
  IncomeText->text = MoneyForamt(known ? m_.jobs.JobAt(job).Salary : 0.0f);
  OrientationText->text = PreferenceText(static_cast<int>(r.partnerPrefrence[at]));
  RelationAgeText->text = orv::RelationAgeText(lastRelationAge);
  const Panel list =
      r.relationType[at] == RelationType::Chiild ? Panel::ChildrenList : Panel::ContactList;
  // Bound again at each rewrite, because one panel serves children and contacts alike and the
  // relation may have changed since.
  Back->onClick = [&map = m_.buttonMap, list] { map.ActivatePanel(list); };
  StrengthBar->SetValue(static_cast<float>(lastStrength));

  // Insulted to nothing: the character leaves.
  if (lastStrength <= 1) {
    r.LeaveContact(characterID);
    m_.buttonMap.ActivatePanel(Panel::ContactList);
    return false;
  }
  SetButtons();
  return true;
}

// Relies on RefreshDetails having checked characterID. When SenseOf yields nothing it returns
// before hiding anything, so the buttons stay as they were; otherwise all are hidden first, so
// that none remains from the previous relation.
void CharacterShowProfile::SetButtons() {
  const SocialDesk d = Desk();
  const CharacterHolder& r = m_.characters;
  const auto at = static_cast<std::size_t>(characterID);
  PlayerSxPrefer = r.MainSxPrefer;
  ComSxPrefer = static_cast<int>(r.partnerPrefrence[at]);
  playMale = !PlayerIsFemale(d);
  comMale = !SlotIsFemale(d, characterID);
  const auto sense = SenseOf(r.relationType[at], playMale, PlayerSxPrefer, comMale, ComSxPrefer);
  if (!sense) return;
  for (auto& [name, button] : buttons) button->Hide();
  for (const std::string& name : ButtonsOf(*sense, playMale != comMale, r.Age[at]))
    buttons[name]->Show();
}

// RefreshDetails goes first because the indexing below needs the range check it makes.
void CharacterShowProfile::Update() {
  if (!RefreshDetails()) return;
  CharacterHolder& r = m_.characters;
  const auto at = static_cast<std::size_t>(characterID);
  ExpensiveGiftCost = orv::ExpensiveGiftCost(m_.finance.BankBalance);
  // The cost follows the bank balance, which RefreshDetails does not compare, so it has its own
  // remembered value and the caption is rebuilt only when the cost moves.
  if (ExpensiveGiftCost != lastGiftCost_) {
    lastGiftCost_ = ExpensiveGiftCost;
    buttons["ExpensiveGiftBtn"]->text = "Expensive gift (" + MoneyForamt(ExpensiveGiftCost) + ")";
  }
  // Set on every pass, since neither TryingForChild nor the pregnancy countdown is among the
  // values RefreshDetails compares. A countdown above zero disables the button.
  TryForBabyBtn->text = r.TryingForChild ? "Stop Trying For Baby" : "Try For Baby";
  TryForBabyBtn->enabled = r.PregnentCountDown[at] <= 0;
  const RelationType t = r.relationType[at];
  // Viewing someone whose relation is a partnership makes them the roster's partner; if several
  // qualify, the one viewed last holds partnerID.
  if ((t == RelationType::InRelationShip || t == RelationType::LifePartner) &&
      r.partnerID != characterID) {
    r.partnerID = characterID;
  }
}

void CharacterShowProfile::Code_Gift() { ShowGiftSelectionPanel(m_, characterID); }
void CharacterShowProfile::Code_SpendTime() { ShowSpendTimeWithCharacterDialog(m_, characterID); }
void CharacterShowProfile::Code_Divorce() { showDivorceDialogBox(m_, characterID); }

void CharacterShowProfile::Code_ExpensiveGift() {
  SocialDesk d = Desk();
  ExpensiveGift(d, characterID);
}

void CharacterShowProfile::Code_GetInrelationShip() {
  SocialDesk d = Desk();
  GetInRelationship(d, characterID);
}

// The same rule as asking out; only the button that leads here differs.
void CharacterShowProfile::Code_GetBackInRelationship() {
  SocialDesk d = Desk();
  GetInRelationship(d, characterID);
}

void CharacterShowProfile::Code_BreakUp() {
  SocialDesk d = Desk();
  BreakUp(d, characterID);
}

void CharacterShowProfile::Code_GetMarriedPurpose() {
  SocialDesk d = Desk();
  ProposeMarriage(d, characterID);
}

void CharacterShowProfile::Code_Unfriend() {
  SocialDesk d = Desk();
  Unfriend(d, characterID);
  m_.buttonMap.ActivatePanel(Panel::ContactList);
}

// No panel switch is needed: if the strength falls to 1 or less, the next RefreshDetails removes
// the character and closes the profile.
void CharacterShowProfile::Code_Insult() {
  SocialDesk d = Desk();
  Insult(d, characterID);
}

// Wired to "Be intimate", despite the name; the "Try For Baby" button calls TryForChildren.
void CharacterShowProfile::Code_TryForBaby() {
  SocialDesk d = Desk();
  Intimacy(d, characterID);
}

void CharacterShowProfile::TryForChildren() { orv::TryForChildren(m_.characters, characterID); }

void CharacterShowProfile::Code_AbandonChild() { AbandonChild(m_.characters, characterID); }

}  // namespace orv
