/*
 * Runs the contact list, its happiness line and the dialog for booking weekly hours. ContactList
 * collects every contact in touch who is not a child and binds a ContactPadButton to each; a row
 * that changes also makes the happiness line rewrite itself. The dialog loads a contact's hours
 * once, lets the player step them, and writes them through BookTime only on OK. Rows and line
 * compare against remembered values, and setting those to -1 forces a redraw.
 */
#include "family/ContactScreens.h"

#include "family/ContactRules.h"
#include "game/Managers.h"

namespace orv {

FriendsPartInHappy::FriendsPartInHappy(ui::Label& l, Managers& m) : label(&l), m_(m) {}

// Both calculations run before the mark is cleared, so the next Update writes a share worked out
// for the present contacts.
void FriendsPartInHappy::OnShow() {
  m_.characters.UpdateContactList();
  m_.characters.ContributionCalc();
  lastContribution = -1;
}

void FriendsPartInHappy::Update() {
  const int share = m_.player.HappinessFromFriends;
  if (share == lastContribution) return;
  lastContribution = share;
  label->text = HappinessShareText(share);
}

ContactPadButton::ContactPadButton(ui::Widget& row, Managers& m) : m_(m) {
  ContactPad = &row.Add<ui::Label>("ContactPad");
  auto& line = row.Add<ui::Group>("Line", ui::Layout::Row);
  NameRelation = &line.Add<ui::Label>("NameRelation", "", ui::TextStyle::Caption);
  slider = &line.Add<ui::Slider>("slider", 0.0f, 100.0f);
  slider->interactable = false;
  slider->wholeNumbers = true;
  slider->stat = ui::StatKind::Happiness;
  auto& open =
      row.Add<ui::Button>("OnSelectThisContact", "Profile", [this] { OnSelectThisContact(); });
  open.role = ui::ButtonRole::Secondary;
  open.icon = "person";
}

// A reused row may get a contact with the same relation and strength as the last one; clearing the
// marks makes Update redraw the name anyway.
void ContactPadButton::Bind(int slot) {
  characterID = slot;
  lastRelation = -1;
  lastStrength = -1;
  lastPregnant = -1;
  Update();
}

void ContactPadButton::Update() {
  const CharacterHolder& r = m_.characters;
  if (characterID < 0 || static_cast<std::size_t>(characterID) >= r.Strength.size()) return;
  const auto at = static_cast<std::size_t>(characterID);
  const int relation = static_cast<int>(r.relationType[at]);
  // Reduced to yes or no, so the monthly countdown does not redraw the row; only its start and end
  // do.
  const int pregnant = r.PregnentCountDown[at] > 0 ? 1 : 0;
  if (relation == lastRelation && r.Strength[at] == lastStrength && pregnant == lastPregnant)
    return;
  // The gendered label depends on the relation, not on strength or pregnancy, so it is rebuilt
  // only here.
  if (relation != lastRelation)
    ContactPad->text = GenderedContactText(SocialDeskOf(m_), characterID);
  lastRelation = relation;
  lastStrength = r.Strength[at];
  lastPregnant = pregnant;
  NameRelation->text = ContactRowText(r, characterID);
  slider->SetValue(static_cast<float>(lastStrength));
  // Clearing the mark makes the shared line write its text again at its next Update.
  if (happyLine) happyLine->lastContribution = -1;
}

void ContactPadButton::OnSelectThisContact() {
  // Set before the panel opens, so the profile finds the chosen contact in place.
  m_.characters.ChacterInteractID = characterID;
  m_.buttonMap.ActivatePanel(Panel::Profile);
}

ContactList::ContactList(ui::Screen& s, Managers& m) : m_(m) {
  auto& line = s.Add<ui::Label>("FriendsPartInHappy", "", ui::TextStyle::Caption);
  // Attached before the list is made, since each row the factory builds is given this pointer.
  happyLine = &line.Attach<FriendsPartInHappy>(line, m);
  auto row = [&m, this] {
    auto card = std::make_unique<ui::Group>("ContactPadButton", ui::Layout::Card);
    card->Attach<ContactPadButton>(*card, m).happyLine = happyLine;
    return card;
  };
  contacts = &s.Add<ui::List>("contacts", row, 0, [this](ui::Widget& card, std::size_t i) {
    static_cast<ContactPadButton*>(card.GetBehaviour())->Bind(shown_[i]);
  });
  PanelButton(s, "OpenMeetPeople", "Meet people", "heart", m.buttonMap, Panel::MeetPeople).role =
      ui::ButtonRole::Secondary;
  BackButton(s, m.buttonMap, Panel::FamilyHub);
}

void ContactList::OnShow() { Refill(); }

void ContactList::Update() { Refill(); }

// Runs on each Update, so the slots are gathered into a kept buffer and the list is touched only
// when they differ from those shown. A slot past the end of OutOfContacts counts as in contact.
void ContactList::Refill() {
  const CharacterHolder& r = m_.characters;
  scratch_.clear();
  const std::size_t n = r.Strength.size();
  for (std::size_t i = 0; i < n; ++i) {
    const bool out = i < r.OutOfContacts.size() && r.OutOfContacts[i];
    if (!out && r.relationType[i] != RelationType::Chiild) scratch_.push_back(static_cast<int>(i));
  }
  if (scratch_ == shown_) return;
  // Swapped before the count is set, because the bind callback reads shown_[i]. The old slots
  // become the next buffer, which saves an allocation.
  shown_.swap(scratch_);
  contacts->SetCount(shown_.size());
}

SpendTimeWithCharacterDialog::SpendTimeWithCharacterDialog(ui::Screen& d, Managers& m)
    : dialog_(d), m_(m) {
  Question = &d.Add<ui::Label>("Question");
  auto& row = d.Add<ui::Group>("Hours", ui::Layout::Row);
  row.Add<ui::Button>("DecreaseTime", "-", [this] { DecreaseTime(); }).role =
      ui::ButtonRole::Secondary;
  TimeShowText = &row.Add<ui::Label>("TimeShowText", "", ui::TextStyle::Title);
  row.Add<ui::Button>("IncreaseTime", "+", [this] { IncreaseTime(); }).role =
      ui::ButtonRole::Secondary;
  auto& answer = d.Add<ui::Group>("Answer", ui::Layout::Row);
  d.cancel = &answer.Add<ui::Button>("CancelButton", "Cancel", [this] { CancelButton(); });
  d.cancel->role = ui::ButtonRole::Cancel;
  answer.Add<ui::Button>("OkButton", "OK", [this] { OkButton(); });
}

void SpendTimeWithCharacterDialog::ShowTime() {
  TimeShowText->text = std::to_string(selectedTime) + " Hour/Week";
}

void SpendTimeWithCharacterDialog::OnShow() {
  TimeShowText->text = "1 Hour/Week";
  // Opened again for the same person, the dialog shows that person's hours, not a stale 1.
  lastCharacterID = -1;
  Update();
}

// Loads hours only when the contact changes. Reloading every time would undo the player's presses
// of + and - before OK.
void SpendTimeWithCharacterDialog::Update() {
  const CharacterHolder& r = m_.characters;
  if (CharacterID == lastCharacterID) return;
  if (CharacterID < 0 || static_cast<std::size_t>(CharacterID) >= r.Strength.size()) return;
  lastCharacterID = CharacterID;
  const auto at = static_cast<std::size_t>(CharacterID);
  Question->text = "How much time you want spend with " + r.CharacterNames[at] + " ?";
  const int free = m_.player.WeekTime;
  maxTime = MaxTimeWith(free);
  // Starts from the hours already booked, which can be above maxTime: 8 booked with 3 free shows
  // 8. With no free hours it is 0, which BookTime turns down without a message.
  selectedTime = free > 0 ? r.CharacterHour[at] : 0;
  ShowTime();
}

void SpendTimeWithCharacterDialog::IncreaseTime() {
  // The qualifier picks the stepping rule over this method of the same name. Free hours are read
  // anew, while maxTime stays as it was when the contact was loaded.
  selectedTime = orv::IncreaseTime(selectedTime, maxTime, m_.player.WeekTime);
  ShowTime();
}

void SpendTimeWithCharacterDialog::DecreaseTime() {
  selectedTime = orv::DecreaseTime(selectedTime, maxTime, m_.player.WeekTime);
  ShowTime();
}

// The dialog closes whether the booking is accepted or refused; a refusal is passed on through
// Tell.
void SpendTimeWithCharacterDialog::OkButton() {
  Tell(m_.dialogs, BookTime(m_.characters, m_.player.WeekTime, CharacterID, selectedTime));
  dialog_.Hide();
}

void SpendTimeWithCharacterDialog::CancelButton() { dialog_.Hide(); }

// The contact is stored first, because OnShow loads that person's hours. A dialog already open has
// OnShow called directly, so switching to another contact reloads it too.
void SpendTimeWithCharacterDialog::Open(int id) {
  CharacterID = id;
  if (dialog_.IsShown()) {
    OnShow();
  } else {
    dialog_.Show();
  }
}

void ShowSpendTimeWithCharacterDialog(Managers& m, int id) {
  // Does nothing while no dialog has been registered.
  if (m.timeDialog) m.timeDialog->Open(id);
}

}  // namespace orv
