/*
 * Shows the person drawn by the search rules and passes the player's choices back to them. The
 * drawn profile lives in state, and ScreenUpdate is the one place that copies it to the widgets,
 * so each action runs its rule first and redraws afterwards. Opening the screen replaces the
 * profile but keeps the sorted bands and the last avatar.
 */
#include "family/SearchScreen.h"

#include "family/PersonCard.h"
#include "game/Managers.h"
#include "money/MoneyFormat.h"
#include "player/StatScreens.h"
#include "ui/CaptionedRows.h"

namespace orv {

CharacterSearchCase::CharacterSearchCase(ui::Screen& s, Managers& m) : m_(m) {
  PersonCard person(s, "Profile");
  auto& card = *person.card;
  Portrait = person.portrait;
  NameText = person.name;
  GenderText = &person.who->Add<ui::Label>("GenderText");
  AgeText = person.Fact("AgeText", "Age");
  JobText = person.Fact("JobText", "Occupation");
  SalaryText = person.Fact("SalaryText", "Income");
  OrientationText = person.Fact("OrientationText", "Orientation");
  card.Add<ui::Label>("MinimumsCaption", "Expects at least", ui::TextStyle::Caption);
  // Captures card by reference, which is fine because the helper is used only inside this
  // constructor.
  const auto bar = [&card](const char* name, const char* caption, ui::StatKind stat) {
    return &CaptionedStatBar(card, name, caption, stat);
  };
  IQBar = bar("minIQ", "IQ", ui::StatKind::IQ);
  LooksBar = bar("minLooks", "Looks", ui::StatKind::Looks);

  auto& actions = s.Add<ui::Group>("Actions", ui::Layout::Row);
  actions.Add<ui::Button>("NextProfileButton", "Next profile", [this] { NextProfileButton(); })
      .role = ui::ButtonRole::Secondary;
  actions
      .Add<ui::Button>("FriendRequestSentNew", "Send friend request",
                       [this] { FriendRequestSentNew(); })
      .icon = "heart";
  BackButton(s, m.buttonMap, Panel::FamilyHub);
}

void CharacterSearchCase::OnShow() {
  // Opening the screen draws a profile without using up a browse.
  SocialDesk d = SocialDeskOf(m_);
  state.profile = RandomProfileGenerator(d, state);
  ScreenUpdate();
}

void CharacterSearchCase::ScreenUpdate() {
  const SearchProfile& p = state.profile;
  // The same stages as a contact's portrait.
  Portrait->sprite = "avatar/" + std::to_string(p.profileImageID) + "/" +
                     std::to_string(FaceStage(p.currentAge, p.currentGender == "Female"));
  NameText->text = p.currentName;
  AgeText->text = std::to_string(p.currentAge);
  GenderText->text = p.currentGender;
  // A negative id turns into a huge unsigned number and fails this test too. Job 0, the fallback
  // for an empty band, also fails it when the catalogue is empty.
  const bool known = static_cast<std::size_t>(p.currentJob) < m_.jobs.JobList.size();
  JobText->text = known ? m_.jobs.JobAt(p.currentJob).JobTitle : "";
  SalaryText->text = MoneyForamt(known ? m_.jobs.JobAt(p.currentJob).Salary : 0.0f) + "/ Month";
  OrientationText->text = PreferenceText(p.currentSxOrient);
  IQBar->SetValue(static_cast<float>(p.minIQ));
  LooksBar->SetValue(static_cast<float>(p.minLooks));
}

void CharacterSearchCase::NextProfileButton() {
  SocialDesk d = SocialDeskOf(m_);
  // When no browse is left the state is unchanged, so there is nothing to redraw.
  if (NextProfile(d, state)) ScreenUpdate();
}

void CharacterSearchCase::FriendRequestSentNew() {
  SocialDesk d = SocialDeskOf(m_);
  // The orv:: reaches the rule instead of calling this method again. Its result is not needed:
  // after a refusal state normally holds the next person, after acceptance the same one.
  orv::FriendRequestSentNew(d, state);
  ScreenUpdate();
}

// Works like FriendRequestSentNew but is judged by the player's appeal, not by the profile's
// minimums.
void CharacterSearchCase::SendFriendRequest() {
  SocialDesk d = SocialDeskOf(m_);
  orv::SendFriendRequest(d, state);
  ScreenUpdate();
}

}  // namespace orv
